// scramble.h - the stored form of the screen-saver password.
//
// The password is never stored, nor compared, as it was typed. Its stored form
// is the value of "Password" in section "ScreenSaver" of control.ini. The
// change-password dialog encodes a new password before it writes it; the unlock
// dialog encodes what the user typed and compares the result with the stored
// value. Both use EncodePassword, so writer and checker always agree.
//
// Contract:
//   - A text is a writable NUL-terminated string in the Windows ANSI character
//     set, changed in place. Callers hold at most 20 characters in a 21-byte
//     buffer; the procedures take any length.
//   - The stored form has exactly the length of the text: no step writes the
//     byte 0, so no byte can become the terminator.
//   - Texts that differ only in letter case have the same stored form.
//   - A byte that a step changes becomes a byte of the accepted set, which holds
//     no control character, no blank and none of "=", "[" and "]"; a byte that no
//     step changes stays as typed (upper-cased).
//   - The stored form of a text never begins or ends with a blank, a tab, a line
//     break or a quotation mark, which the profile functions would drop when the
//     value is read back.
//   - The length and the positions take part in the mixing by their low 8 bits.
// The accepted set and the value EndMixByte are fixed in scramble.cpp: changing
// either changes every stored password.
#ifndef TESSALY_SCRAMBLE_H
#define TESSALY_SCRAMBLE_H

#include <windows.h>

// Upper-cases text in place with AnsiUpper, then scrambles it with
// ScramblePassword. The one password operation that the dialogs call.
void EncodePassword(LPSTR text);

// Scrambles text in place: one pass forward over its bytes, and for a text of
// two bytes or more a second pass backward, mixing each byte with the length,
// its position and the byte mixed just before it in the same pass.
void ScramblePassword(LPSTR text);

// One mixing step on a working byte c: c becomes c XOR the low 8 bits of value
// if that result is in the accepted set; otherwise c keeps its value.
void ScrambleStep(BYTE& c, WORD value);

#endif

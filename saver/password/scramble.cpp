// scramble.cpp - the stored form of the screen-saver password (scramble.h).
#include <windows.h>

#include "scramble.h"

// The two fixed values of the stored form. They are chosen once: a change to
// either changes the stored form of every password, and every user who has one
// could no longer unlock the screen saver.
//
// The accepted set: the printable ASCII characters in five runs,
//     # $ % &     ( ) * + , - . / 0-9 :     > ? @ A-Z     ^ _ `     { | } ~
// because
//   - a stored byte must not be a control character, the blank, or one of
//     "=", "[" and "]", which delimit keys, values and sections of an INI file;
//   - the profile functions strip a pair of quotation marks around a value: no
//     " and no ';
//   - ';' marks a comment in an INI file: left out to be safe with any reader;
//   - no lower-case letter: the unlock dialog compares with lstrcmpi, which
//     ignores case, so two stored forms that differ only in the case of a
//     changed byte would match. The typed text is upper-cased first, so an
//     unchanged byte is not a lower-case letter A to Z either;
//   - nothing above 0x7E: these bytes are the same characters in every ANSI code
//     page and survive every conversion of the profile functions;
//   - the lone characters between excluded ones ('!', '<', '\') are left out, to
//     keep the set to five runs.
//
// EndMixByte, mixed in at the first position of each pass, is 0x5C. XOR 0x5C
// takes the blank to '|', the quotation marks " and ' to '~' and '{', and the
// tab, the line breaks (0x0A to 0x0D) and Ctrl+Z to letters: all in the set.
// The first positions of the two passes are the first and the last byte of the
// stored form, and a byte that is in the set stays in it through every later
// step. So the stored form never begins or ends with a character that the
// profile functions trim or strip when they read a value back; a password
// stored with one there could never again be typed to match.
static const BYTE EndMixByte = 0x5C;

static const struct {
    BYTE first;
    BYTE last;
} AcceptedRuns[] = {{'#', '&'}, {'(', ':'}, {'>', 'Z'}, {'^', '`'}, {'{', '~'}};

static BOOL IsAccepted(BYTE c) {
    int i;
    for (i = 0; i < (int)(sizeof AcceptedRuns / sizeof AcceptedRuns[0]); i++) {
        if (c >= AcceptedRuns[i].first && c <= AcceptedRuns[i].last)
            return TRUE;
    }
    return FALSE;
}

void ScrambleStep(BYTE& c, WORD value) {
    BYTE t = (BYTE)(c ^ (value & 0xFF));
    if (IsAccepted(t))
        c = t;
}

// One pass over the n bytes of text, starting at position first and moving by
// step (+1 forward, -1 backward). Each byte is mixed with the length, then, at
// the first position, with EndMixByte, and elsewhere with its position and
// with the byte that this pass wrote just before it.
static void ScramblePass(LPSTR text, int n, int first, int step) {
    int i, p;
    BYTE c;
    for (i = 0; i < n; i++) {
        p = first + i * step;
        c = (BYTE)text[p];
        ScrambleStep(c, (WORD)n);
        if (i == 0) {
            ScrambleStep(c, EndMixByte);
        } else {
            ScrambleStep(c, (WORD)p);
            ScrambleStep(c, (BYTE)text[p - step]);
        }
        text[p] = (char)c;
    }
}

void ScramblePassword(LPSTR text) {
    int n = lstrlen(text); // measured once, before anything changes
    if (n >= 1)
        ScramblePass(text, n, 0, 1);
    if (n >= 2)
        ScramblePass(text, n, n - 1, -1);
}

void EncodePassword(LPSTR text) {
    AnsiUpper(text);
    ScramblePassword(text);
}

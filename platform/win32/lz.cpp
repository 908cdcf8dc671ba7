// CopyLZFile and LZCopy as Windows 3.1's (see win16.h): a source that does not
// expand whole fails.
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

#include <string.h>

// Here the mapped names are the platform's own calls again: the mapping is for
// the system code.
#undef CopyLZFile
#undef LZCopy

extern "C" LONG WINAPI Win16CopyLZFile(INT source, INT dest) {
    // The expanded length that the source announces (its size, for a file that
    // is not compressed).
    LONG length = LZSeek(source, 0, 2);
    if (length < 0 || LZSeek(source, 0, 0) != 0)
        return LZERROR_READ;
    // A source that still begins with the compressed format's magic once
    // opened was not taken as compressed: its header is cut short or names a
    // method that does not expand. (A file whose expanded content begins so
    // would be refused too; the compress tool makes no such file of ours.)
    static const char magic[8] = {'S', 'Z', 'D', 'D', (char)0x88, (char)0xF0, 0x27, 0x33};
    char head[8];
    if (LZRead(source, head, sizeof head) == (INT)sizeof head &&
        memcmp(head, magic, sizeof magic) == 0)
        return LZERROR_READ;
    if (LZSeek(source, 0, 0) != 0)
        return LZERROR_READ;
    LONG copied = CopyLZFile(source, dest);
    if (copied >= 0 && copied != length)
        return LZERROR_READ; // cut short, or longer than announced
    return copied;
}

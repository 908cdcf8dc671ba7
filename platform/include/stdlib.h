/* stdlib.h - the host's stdlib.h, plus the run-time library's path functions
 * that the platform's run-time declares here (_fullpath, _splitpath, _makepath).
 * The stand-in implements them on its simulated DOS drives (platform/crt), with
 * the DOS run-time's rules:
 *
 * _fullpath: a path without a drive is on the current drive; one without a
 *   leading backslash is relative to its drive's current directory; an empty
 *   text (or a null one) gives the current directory of the current drive. "."
 *   is dropped, ".." removes the name before it, a slash is a backslash, and
 *   the result has no trailing backslash except a root ("C:\"). It returns
 *   NULL with errno ERANGE when the result and its terminator do not fit in
 *   maxLength bytes, and with errno ENOENT when the drive does not exist, ".."
 *   climbs above the root, or two separators stand in a row. A null absPath
 *   gets a buffer of _MAX_PATH bytes from malloc.
 * _splitpath: the drive is the first two characters when the second is a
 *   colon; the directory runs through the last backslash or slash; the name
 *   runs to the last dot after it (or to the end); the extension is the rest,
 *   dot included. Each part is cut to its buffer's size (_MAX_DRIVE, _MAX_DIR,
 *   _MAX_FNAME, _MAX_EXT, terminator included). A null part is not written.
 * _makepath: the drive's letter and a colon, the directory with a backslash
 *   added when it does not end in one, the name, the extension with a dot added
 *   when it has none. It writes all of that: the buffer must hold it.
 */
#ifndef STANDIN_STDLIB_H
#define STANDIN_STDLIB_H

#include_next <stdlib.h>

#define _MAX_PATH  260
#define _MAX_DRIVE 3
#define _MAX_DIR   256
#define _MAX_FNAME 256
#define _MAX_EXT   256

#ifdef __cplusplus
extern "C" {
#endif

char* _fullpath(char* absPath, const char* relPath, size_t maxLength);
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

#ifdef __cplusplus
}
#endif

#endif

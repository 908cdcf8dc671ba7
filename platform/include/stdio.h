/* stdio.h - the host's stdio.h, plus the run-time library's file functions
 * that work on the simulated DOS drives.
 *
 * remove(path): 0, or -1 with errno ENOENT (no such file) or EACCES (a folder,
 *   or a read-only file).
 * rename(old, new): 0, or -1 with errno ENOENT (old does not exist, or the
 *   folder of new does not) or EACCES (new exists: DOS never replaces a file
 *   by renaming, or the two are on different drives).
 *
 * The host's remove and rename keep their names for the stand-in itself and
 * the tests; only the system's code (built with TESSALY_SYSTEM_CODE) has these
 * names mapped onto the DOS drives' functions.
 */
#ifndef STANDIN_STDIO_H
#define STANDIN_STDIO_H

#include_next <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

int DosRemove(const char* path);
int DosRename(const char* oldPath, const char* newPath);

#ifdef __cplusplus
}
#endif

#ifdef TESSALY_SYSTEM_CODE
#define remove DosRemove
#define rename DosRename
#endif

#endif

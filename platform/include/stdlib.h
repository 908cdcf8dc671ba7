/* stdlib.h - the host's stdlib.h, plus the run-time library's path functions
 * that the platform's run-time declares here (_fullpath, _splitpath, _makepath).
 * The stand-in implements them on its simulated DOS drives (platform/crt).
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

/* direct.h - the run-time library's drive and directory functions, with the
 * meanings of the DOS run-time: drives are numbered 1 (A) to 26 (Z), and each
 * drive has a current directory of its own. The stand-in implements them on
 * its simulated DOS drives (platform/crt); nothing is made or removed outside a
 * drive's folder. An empty path names no folder (errno ENOENT).
 *
 * _mkdir: 0, or -1 with errno ENOENT (a folder above it is missing, or the
 *   drive is not valid) or EACCES (a folder or a file of that name exists; a
 *   root exists).
 * _rmdir: 0, or -1 with errno ENOENT (not found) or EACCES (not a folder, a
 *   root, the current directory of its drive, or not empty).
 * _chdir: sets the current directory of the path's drive, not the current
 *   drive; -1 with errno ENOENT when the path is not an existing folder.
 * _getcwd: the current directory of the current drive ("C:\WINDOWS"); NULL
 *   with errno ERANGE when it does not fit in maxlen bytes; a null buffer gets
 *   one of at least maxlen bytes from malloc.
 * _chdrive: 0, or -1 for a drive that does not exist (errno unchanged).
 * _getdrive: the current drive.
 */
#ifndef STANDIN_DIRECT_H
#define STANDIN_DIRECT_H

#ifdef __cplusplus
extern "C" {
#endif

int _mkdir(const char* dirname);
int _rmdir(const char* dirname);
int _chdir(const char* dirname);
char* _getcwd(char* buffer, int maxlen);
int _chdrive(int drive);
int _getdrive(void);

#ifdef __cplusplus
}
#endif

#endif

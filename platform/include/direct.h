/* direct.h - the run-time library's drive and directory functions, with the
 * meanings of the DOS run-time: drives are numbered 1 (A) to 26 (Z).
 * The stand-in implements them on its simulated DOS drives (platform/crt).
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

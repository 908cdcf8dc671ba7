/* string.h - the host's string.h, plus the run-time library's case functions
 * that the platform's run-time declares here. Like the DOS run-time, they change
 * the letters A to Z only.
 */
#ifndef STANDIN_STRING_H
#define STANDIN_STRING_H

#include_next <string.h>

#ifdef __cplusplus
extern "C" {
#endif

char* _strlwr(char* str);
char* _strupr(char* str);

#ifdef __cplusplus
}
#endif

#endif

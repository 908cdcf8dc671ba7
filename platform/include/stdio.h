/* stdio.h - the host's stdio.h, with the DOS run-time's remove and rename in
 * place of the host's: they work on the simulated DOS drives (platform/crt),
 * with the DOS meanings:
 *
 * remove: deletes a file; 0, or -1 with errno ENOENT (no such file, or its
 *   path is not valid) or EACCES (a folder, a read-only file, or a file in
 *   use by another program).
 * rename: renames a file or moves it to another folder of the same drive; it
 *   never replaces a file. 0, or -1 with errno EACCES (something of the new
 *   name exists, or it cannot be made, or either name is of a file in use by
 *   another program), ENOENT (no such file, or a folder of either path is
 *   missing) or EXDEV (another drive).
 *
 * Programs and tests built on the stand-in call these under the names remove
 * and rename (their symbols are standin_dos_remove and standin_dos_rename);
 * the stand-in itself, built with STANDIN_HOST_RUNTIME, keeps the host's.
 */
#ifndef STANDIN_STDIO_H
#define STANDIN_STDIO_H

#ifndef STANDIN_HOST_RUNTIME
#include <sys/cdefs.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Declared before the host's own declarations, which then name these. */
int remove(const char* path) __THROW __asm__("standin_dos_remove");
int rename(const char* oldName, const char* newName) __THROW __asm__("standin_dos_rename");

#ifdef __cplusplus
}
#endif
#endif

#include_next <stdio.h>

#endif

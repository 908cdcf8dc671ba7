/* validate.h - the check of the destination folder that the user types.
 *
 * ValidateDestPath judges the text in a 260-byte path buffer (szDestDir):
 * it makes the text an absolute path on its drive, in lower case, and judges
 * the last name of it by the rules of DOS 8.3 names (at most 8 characters and
 * an extension of at most 3, none of the characters that DOS forbids in a
 * name); the folders above it must exist. It refuses the floppy drives A: and
 * B:, and a folder of more than MAX_DEST_DIR (114) characters, in which the
 * paths of the file list would be longer than the platform opens
 * (filelist.h).
 *
 * Returns 1 when the folder can be used: the buffer then holds its normal form
 * (for example c:\tsly: absolute, lower case, backslashes only, no "." or ".."
 * names, no trailing backslash except a root's), and the folder exists, made
 * by this call or there before. A text that names an existing file is also
 * accepted (the copying of the files into it fails later).
 *
 * Returns 0 when it cannot: the buffer's content is then of no use, and
 * nothing was made.
 */
#ifndef TESSALY_VALIDATE_H
#define TESSALY_VALIDATE_H

#include <windows.h>

BOOL ValidateDestPath(LPSTR lpszPath);

#endif

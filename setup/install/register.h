/* register.h - the installer's registration with the platform: the profile
 * entries that make Tessaly the active screen saver and set its program, and
 * the Program Manager group with its item.
 *
 * Both need a complete file list (filelist.h): after a complete copy its
 * paths are uppercase.
 */
#ifndef SETUP_REGISTER_H
#define SETUP_REGISTER_H

#include <windows.h>

/* Writes, in this order: CONTROL.INI [Screen Saver.Tessaly] Program Path =
   the list's entry 1 (the first program, or the saver's copy when there is
   none), and PWProtected = 0; then SYSTEM.INI [BOOT] SCRNSAVE.EXE = the
   saver's copy in the Windows directory (the list's last destination), which
   makes Tessaly the active screen saver. 1 when all three were written. When
   one fails (a full disk, a read-only file), the entries written before it
   are put back as they were (an entry that was not there is removed, and so
   is the section when this run made it), as far as the disk takes it, and
   the result is 0: the person's active screen saver is the one they had. */
BOOL WriteIniEntries(void);

/* Asks Program Manager for the group "Tessaly", then for its item that starts
   the installed TSLY.EXE. The item's paths are quoted when the destination
   folder holds a character of the command language, and joined with one
   backslash also in a drive's root (c:\TSLY.EXE). Every folder that the
   destination check takes (filelist.h's MAX_DEST_DIR) gets its item; a
   longer one sends none. Returns the item's result. */
BOOL CreateProgmanItems(void);

/* Sends one command to Program Manager ("PROGMAN"), in a conversation of its
   own. 1 when Program Manager accepted it; 0 when no conversation could be
   opened, or it refused or did not answer within a second. */
BOOL ProgmanExecute(DWORD idInst, LPCSTR lpszCommand);

#endif

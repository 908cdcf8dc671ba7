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

/* Writes, in this order: SYSTEM.INI [BOOT] SCRNSAVE.EXE = the saver's copy in
   the Windows directory (the list's last destination); CONTROL.INI
   [Screen Saver.Tessaly] PWProtected = 0, and Program Path = the list's
   entry 1 (the first program, or the saver's copy when there is none). Stops
   at the first write that fails (a full disk, a read-only file) and returns
   0, the entries before it written; 1 when all three were written. */
BOOL WriteIniEntries(void);

/* Asks Program Manager for the group "Tessaly", then for its item that starts
   the installed TSLY.EXE. The item's paths are quoted when the destination
   folder holds a character of the command language; a folder too long for
   the 256-byte command sends no item. Returns the item's result. */
BOOL CreateProgmanItems(void);

/* Sends one command to Program Manager ("PROGMAN"), in a conversation of its
   own. 1 when Program Manager accepted it; 0 when no conversation could be
   opened, or it refused or did not answer within a second. */
BOOL ProgmanExecute(DWORD idInst, LPCSTR lpszCommand);

#endif

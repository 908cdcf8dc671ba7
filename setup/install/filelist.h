/* filelist.h - the list of files to install, and its copying.
 *
 * BuildFileList turns the distribution folder (szSetupDir), the validated
 * destination folder (szDestDir) and the Windows directory (szWinDir) into the
 * list, in copying order:
 *   0        szSetupDir TSLY.EX_         ->  szDestDir \TSLY.EXE
 *   1 to n   szSetupDir NAME.PJ_         ->  szDestDir \NAME.exe   (n <= 10)
 *   n + 1    szDestDir \TSLY.EXE         ->  szWinDir \TSLY.scr
 * The programs are the files matching *.PJ_ in the distribution folder, the
 * first ten in the order of the listing. The listing also makes the
 * distribution folder the current drive and directory.
 *
 * CopyFiles copies the list in order, expanding compressed files, while the
 * modeless STATUS dialog shows each pair and offers Cancel. Cancel is looked
 * at between two files. Each file is written beside its destination, under a
 * name that nothing had, and takes its place only once whole; a file that
 * stood there is replaced only when it may be (not read-only, not in use),
 * and goes only once the new one stands in its place. No file that the copy
 * did not make is removed or emptied. Files completed before a failure stay.
 */
#ifndef SETUP_FILELIST_H
#define SETUP_FILELIST_H

#include <windows.h>

#define MAX_FILES 12

/* The longest path of the list: what LZOpenFile can open, whose file
   structure holds a path of 127 characters and its terminator. */
#define MAX_LIST_PATH (OFS_MAXPATHNAME - 1)
/* The longest destination folder: one in which the longest name that a
   program may have, \ABCDEFGH.exe (13 characters), still fits a list path:
   114 characters. */
#define MAX_DEST_DIR (MAX_LIST_PATH - 13)

extern char aszSource[MAX_FILES][260];
extern char aszDest[MAX_FILES][260];
extern short nFiles;
/* Set by Cancel in the STATUS dialog, or when the copying is to stop; never
   cleared. */
extern BOOL fCancel;
/* A file that a failed copy had to leave beside its destination: the file
   that stood there, moved aside, which could not be put back. Else empty. */
extern char szSideFile[260];

/* The distribution folder with its trailing backslash (A:\), the destination
   folder in normal form (c:\tsly), the Windows directory (C:\WINDOWS). */
extern char szSetupDir[260];
extern char szDestDir[260];
extern char szWinDir[260];

/* Builds the list, listing the distribution folder with the list box 1002 of
   hDlg (unsorted). Every path of the list must be one that LZOpenFile can
   open: at most 127 characters. A folder and a name are joined by one
   backslash, also after a drive's root (C:\TSLY.scr). Returns 0, and leaves
   the list empty, when a path in the destination folder would be longer
   (never for a folder of MAX_DEST_DIR characters or fewer). When a path in
   the distribution folder or the Windows directory would be longer, the list
   is left empty too (nFiles 0) but the result is 1: CopyFiles then copies
   nothing and fails. */
BOOL BuildFileList(HWND hDlg);

/* Copies the list; 1 when every file was copied, 0 after a failure, after a
   Cancel (fCancel), or for an empty list. A failure that left a file beside
   its destination names it in szSideFile. */
BOOL CopyFiles(void);

/* Asks the copying to stop after the file under way, as Cancel does (the
   background window's close comes here while the installation runs). */
void StopCopy(void);

/* The STATUS dialog's procedure. */
INT_PTR CALLBACK StatusDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

/* Handles every message that waits in the program's queue, then returns. A
   quit message (the program is ending) is put back for the program's own loop
   and stops the copying, as Cancel does. */
void PumpMessages(void);

#endif

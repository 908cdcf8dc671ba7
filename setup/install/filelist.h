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
 * at between two files. A destination that already exists is replaced only
 * once its new content is whole; files completed before a failure stay.
 */
#ifndef SETUP_FILELIST_H
#define SETUP_FILELIST_H

#include <windows.h>

#define MAX_FILES 12

extern char aszSource[MAX_FILES][260];
extern char aszDest[MAX_FILES][260];
extern short nFiles;
/* Set by Cancel in the STATUS dialog; never cleared. */
extern BOOL fCancel;

/* The distribution folder with its trailing backslash (A:\), the destination
   folder in normal form (c:\tsly), the Windows directory (C:\WINDOWS). */
extern char szSetupDir[260];
extern char szDestDir[260];
extern char szWinDir[260];

/* Builds the list, listing the distribution folder with the list box 1002 of
   hDlg (unsorted). Every path of the list must be one that LZOpenFile can
   open: at most 127 characters. Returns 0, and leaves the list empty, when a
   path in the destination folder would be longer (with an eight-letter
   program, a folder of more than 114 characters): the folder is then to be
   refused as invalid. When a path in the distribution folder or the Windows
   directory would be longer, the list is left empty too (nFiles 0) but the
   result is 1: CopyFiles then copies nothing and fails. */
BOOL BuildFileList(HWND hDlg);

/* Copies the list; 1 when every file was copied, 0 after a failure, after a
   Cancel, or for an empty list. */
BOOL CopyFiles(void);

/* The STATUS dialog's procedure. */
INT_PTR CALLBACK StatusDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

/* Handles every message that waits in the program's queue, then returns. */
void PumpMessages(void);

#endif

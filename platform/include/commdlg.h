/* commdlg.h - COMMDLG: the file-open dialog. */
#ifndef STANDIN_COMMDLG_H
#define STANDIN_COMMDLG_H

#include "windows.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Declares the Windows interface of the file-open dialog: a program fills in one structure with
   its filters, buffers and flags, passes it to GetOpenFileName and finds the chosen path in its
   own buffer. A zero result covers both a cancelled dialog and a failure, and CommDlgExtendedError
   tells them apart. */
typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagOFN {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    /* The caller owns this buffer. It holds the suggested name on entry and the chosen path on
       return, within nMaxFile characters. */
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    /* Offsets into lpstrFile, counted from zero: for "C:\DIR\FILE.TXT" the name starts at 7 and
       the extension at 12. */
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
} OPENFILENAME, OPENFILENAMEA, *LPOPENFILENAME;

/* Each option is a bit of its own, so that they can be combined with OR in Flags. */
#define OFN_READONLY             0x00000001
#define OFN_OVERWRITEPROMPT      0x00000002
#define OFN_HIDEREADONLY         0x00000004
#define OFN_NOCHANGEDIR          0x00000008
#define OFN_SHOWHELP             0x00000010
#define OFN_ENABLEHOOK           0x00000020
#define OFN_ENABLETEMPLATE       0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE           0x00000100
#define OFN_ALLOWMULTISELECT     0x00000200
#define OFN_EXTENSIONDIFFERENT   0x00000400
#define OFN_PATHMUSTEXIST        0x00000800
#define OFN_FILEMUSTEXIST        0x00001000
#define OFN_CREATEPROMPT         0x00002000
#define OFN_SHAREAWARE           0x00004000
#define OFN_NOREADONLYRETURN     0x00008000
#define OFN_NOTESTFILECREATE     0x00010000

/* CommDlgExtendedError codes. */
#define CDERR_STRUCTSIZE      0x0001
#define CDERR_INITIALIZATION  0x0002
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL  0x3003

BOOL WINAPI GetOpenFileName(LPOPENFILENAME lpofn);
DWORD WINAPI CommDlgExtendedError(void);

#ifdef __cplusplus
}
#endif

#endif

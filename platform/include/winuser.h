/* winuser.h - USER: windows, messages, dialogs, controls, input, hooks.
 *
 * Contract: the Win32 names and values of the platform's winuser.h, with the
 * Windows 3.1 calls the system relies on (SetWindowsHook, DefHookProc,
 * GetWindowWord with its GWW_ indexes, AnsiUpper). What the stand-in does
 * behind each call is documented where it is implemented, under platform/user.
 */
#ifndef STANDIN_WINUSER_H
#define STANDIN_WINUSER_H

#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
/* A dialog procedure returns whether it handled the message, not the message's result. For most
   messages the result is stored separately at DWLP_MSGRESULT before returning TRUE. */
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LRESULT(CALLBACK* HOOKPROC)(int, WPARAM, LPARAM);
/* Returning FALSE ends the enumeration early, so a callback that forgets to return TRUE sees just
   the first window. */
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

/* Window messages. */
#define WM_NULL              0x0000
/* A window procedure that returns -1 here makes CreateWindowEx fail. Zero lets creation go on, the
   opposite sense of WM_NCCREATE. */
#define WM_CREATE            0x0001
#define WM_DESTROY           0x0002
#define WM_MOVE              0x0003
#define WM_SIZE              0x0005
#define WM_ACTIVATE          0x0006
#define WM_SETFOCUS          0x0007
#define WM_KILLFOCUS         0x0008
#define WM_ENABLE            0x000A
#define WM_SETREDRAW         0x000B
#define WM_SETTEXT           0x000C
#define WM_GETTEXT           0x000D
#define WM_GETTEXTLENGTH     0x000E
#define WM_PAINT             0x000F
#define WM_CLOSE             0x0010
#define WM_QUIT              0x0012
#define WM_ERASEBKGND        0x0014
#define WM_SYSCOLORCHANGE    0x0015
#define WM_SHOWWINDOW        0x0018
#define WM_ACTIVATEAPP       0x001C
#define WM_CANCELMODE        0x001F
#define WM_SETCURSOR         0x0020
#define WM_MOUSEACTIVATE     0x0021
#define WM_GETMINMAXINFO     0x0024
#define WM_NEXTDLGCTL        0x0028
#define WM_DRAWITEM          0x002B
#define WM_MEASUREITEM       0x002C
#define WM_VKEYTOITEM        0x002E
#define WM_CHARTOITEM        0x002F
#define WM_SETFONT           0x0030
#define WM_GETFONT           0x0031
#define WM_QUERYDRAGICON     0x0037
#define WM_COMPAREITEM       0x0039
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED  0x0047
#define WM_HELP              0x0053
/* Arrives before WM_CREATE, and a zero result aborts creation, so a procedure that intercepts it
   normally passes it on to DefWindowProc. */
#define WM_NCCREATE          0x0081
/* Comes after WM_DESTROY and is the last message a window normally receives, which makes it the
   place to free data attached to the window. */
#define WM_NCDESTROY         0x0082
#define WM_NCCALCSIZE        0x0083
#define WM_NCHITTEST         0x0084
#define WM_NCPAINT           0x0085
#define WM_NCACTIVATE        0x0086
#define WM_GETDLGCODE        0x0087
#define WM_NCMOUSEMOVE       0x00A0
#define WM_NCLBUTTONDOWN     0x00A1
/* WM_KEYFIRST and WM_KEYLAST bound the keyboard range for the filter arguments of GetMessage and
   PeekMessage. WM_KEYFIRST equals WM_KEYDOWN, so using both as case labels in one switch does not
   compile. */
#define WM_KEYFIRST          0x0100
#define WM_KEYDOWN           0x0100
#define WM_KEYUP             0x0101
#define WM_CHAR              0x0102
#define WM_DEADCHAR          0x0103
#define WM_SYSKEYDOWN        0x0104
#define WM_SYSKEYUP          0x0105
#define WM_SYSCHAR           0x0106
#define WM_SYSDEADCHAR       0x0107
#define WM_KEYLAST           0x0108
#define WM_INITDIALOG        0x0110
#define WM_COMMAND           0x0111
#define WM_SYSCOMMAND        0x0112
#define WM_TIMER             0x0113
#define WM_HSCROLL           0x0114
#define WM_VSCROLL           0x0115
#define WM_INITMENU          0x0116
#define WM_INITMENUPOPUP     0x0117
#define WM_MENUSELECT        0x011F
#define WM_ENTERIDLE         0x0121
/* The seven colour messages are numbered consecutively from 0x0132 to 0x0138. The handler's result
   is a background brush, returned as an LRESULT. */
#define WM_CTLCOLORMSGBOX    0x0132
#define WM_CTLCOLOREDIT      0x0133
#define WM_CTLCOLORLISTBOX   0x0134
#define WM_CTLCOLORBTN       0x0135
#define WM_CTLCOLORDLG       0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC    0x0138
#define WM_MOUSEFIRST        0x0200
#define WM_MOUSEMOVE         0x0200
#define WM_LBUTTONDOWN       0x0201
#define WM_LBUTTONUP         0x0202
#define WM_LBUTTONDBLCLK     0x0203
#define WM_RBUTTONDOWN       0x0204
#define WM_RBUTTONUP         0x0205
#define WM_RBUTTONDBLCLK     0x0206
#define WM_MBUTTONDOWN       0x0207
#define WM_MBUTTONUP         0x0208
#define WM_MBUTTONDBLCLK     0x0209
/* Equal to WM_MBUTTONDBLCLK; a mouse message added above 0x0209 would fall outside filters that
   use this bound. */
#define WM_MOUSELAST         0x0209
#define WM_PARENTNOTIFY      0x0210
#define WM_ENTERMENULOOP     0x0211
#define WM_EXITMENULOOP      0x0212
#define WM_CUT               0x0300
#define WM_COPY              0x0301
#define WM_PASTE             0x0302
#define WM_CLEAR             0x0303
#define WM_UNDO              0x0304
/* Numbers from here up are private to a window class, so the same number means different things to
   different windows. For dialogs the first two are taken by DM_GETDEFID and DM_SETDEFID. */
#define WM_USER              0x0400
#define WM_APP               0x8000

/* WM_ACTIVATE states. */
#define WA_INACTIVE    0
/* Both active states are non-zero, so code that asks whether a window is gaining activation should
   compare with WA_INACTIVE rather than test for WA_ACTIVE alone. */
#define WA_ACTIVE      1
#define WA_CLICKACTIVE 2

/* WM_SIZE kinds. */
#define SIZE_RESTORED  0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

/* WM_SYSCOMMAND commands. */
#define SC_SIZE       0xF000
/* The system uses the low four bits of wParam in WM_SYSCOMMAND for itself, so mask before
   comparing: 0xF012 & 0xFFF0 is 0xF010, SC_MOVE. */
#define SC_MOVE       0xF010
#define SC_MINIMIZE   0xF020
#define SC_MAXIMIZE   0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE      0xF060
#define SC_VSCROLL    0xF070
#define SC_HSCROLL    0xF080
#define SC_MOUSEMENU  0xF090
#define SC_KEYMENU    0xF100
#define SC_RESTORE    0xF120
#define SC_TASKLIST   0xF130
#define SC_SCREENSAVE 0xF140
#define SC_HOTKEY     0xF150

/* Menu items: how they are named, and their states. */
#define MF_BYCOMMAND  0x0000
/* MF_BYCOMMAND and MF_ENABLED are zero and cannot be tested with AND; they are implied when
   MF_BYPOSITION, or MF_GRAYED and MF_DISABLED, are absent. */
#define MF_BYPOSITION 0x0400
#define MF_ENABLED    0x0000
#define MF_GRAYED     0x0001
#define MF_DISABLED   0x0002
#define MF_CHECKED    0x0008
#define MF_SEPARATOR  0x0800

/* Window styles. */
#define WS_OVERLAPPED   0x00000000L
/* GetWindowLong returns a signed 32-bit LONG, so a popup's style is negative. Where long is 64
   bits this constant is positive, so test it with AND or convert the style to DWORD before an
   equality comparison. */
#define WS_POPUP        0x80000000L
#define WS_CHILD        0x40000000L
#define WS_MINIMIZE     0x20000000L
#define WS_VISIBLE      0x10000000L
#define WS_DISABLED     0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE     0x01000000L
/* This is WS_BORDER and WS_DLGFRAME together. A plain AND is non-zero for a window that merely has
   a border; compare the masked value with WS_CAPTION to detect a title bar. */
#define WS_CAPTION      0x00C00000L
#define WS_BORDER       0x00800000L
#define WS_DLGFRAME     0x00400000L
#define WS_VSCROLL      0x00200000L
#define WS_HSCROLL      0x00100000L
#define WS_SYSMENU      0x00080000L
#define WS_THICKFRAME   0x00040000L
/* WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX. Which meaning
   applies depends on whether the window is a dialog control or a framed window. */
#define WS_GROUP        0x00020000L
#define WS_TABSTOP      0x00010000L
#define WS_MINIMIZEBOX  0x00020000L
#define WS_MAXIMIZEBOX  0x00010000L
/* The parts combine to 0x00CF0000. WS_VISIBLE is not among them, so the window stays hidden until
   it is shown. */
#define WS_OVERLAPPEDWINDOW                                                                        \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define WS_EX_DLGMODALFRAME  0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST        0x00000008L
#define WS_EX_ACCEPTFILES    0x00000010L
#define WS_EX_TRANSPARENT    0x00000020L

/* Class styles. */
#define CS_VREDRAW         0x0001
#define CS_HREDRAW         0x0002
#define CS_DBLCLKS         0x0008
#define CS_OWNDC           0x0020
#define CS_CLASSDC         0x0040
#define CS_PARENTDC        0x0080
#define CS_NOCLOSE         0x0200
#define CS_SAVEBITS        0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS     0x4000

/* The smallest int serves as a marker, not a coordinate. Code that does arithmetic on a position
   must check for it first, since adding a negative offset would overflow. */
#define CW_USEDEFAULT ((int)0x80000000)

/* ShowWindow commands. */
#define SW_HIDE            0
#define SW_SHOWNORMAL      1
/* SW_NORMAL and SW_SHOWNORMAL are the same number, as are SW_MAXIMIZE and SW_SHOWMAXIMIZED, so one
   switch can hold just one name of each pair. */
#define SW_NORMAL          1
#define SW_SHOWMINIMIZED   2
#define SW_SHOWMAXIMIZED   3
#define SW_MAXIMIZE        3
#define SW_SHOWNOACTIVATE  4
#define SW_SHOW            5
#define SW_MINIMIZE        6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA          8
#define SW_RESTORE         9
#define SW_SHOWDEFAULT     10

/* SetWindowPos. */
#define HWND_TOP          ((HWND)0)
/* These placement codes are cast to HWND solely for the hWndInsertAfter argument; they do not name
   windows. HWND_TOP is zero, so a null handle there asks for the top of the order. */
#define HWND_BOTTOM       ((HWND)1)
#define HWND_TOPMOST      ((HWND)-1)
#define HWND_NOTOPMOST    ((HWND)-2)
/* Most of these flags switch something off, so passing zero moves, resizes, reorders and activates
   at once. To change just the stacking order without activation, use SWP_NOSIZE | SWP_NOMOVE |
   SWP_NOACTIVATE, which is 0x0013. */
#define SWP_NOSIZE        0x0001
#define SWP_NOMOVE        0x0002
#define SWP_NOZORDER      0x0004
#define SWP_NOREDRAW      0x0008
#define SWP_NOACTIVATE    0x0010
#define SWP_FRAMECHANGED  0x0020
#define SWP_SHOWWINDOW    0x0040
#define SWP_HIDEWINDOW    0x0080
#define SWP_NOCOPYBITS    0x0100
#define SWP_NOOWNERZORDER 0x0200

/* The fields after hwnd mirror the arguments of SetWindowPos. During WM_WINDOWPOSCHANGING the
   receiver may edit them to alter the move before it happens. */
typedef struct tagWINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
} WINDOWPOS, *LPWINDOWPOS;

/* GetWindowLong and GetWindowWord indexes; the GWW_ ones are those of Windows 3.1. */
#define GWL_WNDPROC     (-4)
#define GWL_HINSTANCE   (-6)
#define GWL_HWNDPARENT  (-8)
#define GWL_ID          (-12)
#define GWL_STYLE       (-16)
#define GWL_EXSTYLE     (-20)
#define GWL_USERDATA    (-21)
/* The GWLP_ names have the same values as the GWL_ ones; the difference lies in the call.
   GetWindowLong returns 32 bits, so a procedure address or other pointer must go through
   GetWindowLongPtr and SetWindowLongPtr. */
#define GWLP_WNDPROC    GWL_WNDPROC
#define GWLP_HINSTANCE  GWL_HINSTANCE
#define GWLP_HWNDPARENT GWL_HWNDPARENT
#define GWLP_ID         GWL_ID
#define GWLP_USERDATA   GWL_USERDATA
/* These repeat the numbers of their GWL_ counterparts, but GetWindowWord returns a 16-bit WORD, so
   a value read through them must fit in 16 bits. */
#define GWW_HINSTANCE   (-6)
#define GWW_HWNDPARENT  (-8)
#define GWW_ID          (-12)
/* A dialog's extra window bytes, as 64-bit Windows lays them out: the stand-in
 * is a 64-bit program, so the dialog procedure takes 8 bytes, and the
 * 32-bit DWL_ names take the same offsets as the DWLP_ ones. */
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC   8
#define DWLP_USER      16
#define DWL_MSGRESULT  DWLP_MSGRESULT
#define DWL_DLGPROC    DWLP_DLGPROC
#define DWL_USER       DWLP_USER
/* A window class that uses DefDlgProc must reserve at least this many cbWndExtra bytes. Its own
   extra data starts at offset 48, because the lower offsets belong to the dialog manager. */
#define DLGWINDOWEXTRA 48

/* GetWindow relations. */
#define GW_HWNDFIRST 0
#define GW_HWNDLAST  1
#define GW_HWNDNEXT  2
#define GW_HWNDPREV  3
#define GW_OWNER     4
#define GW_CHILD     5

/* System metrics. */
#define SM_CXSCREEN     0
#define SM_CYSCREEN     1
#define SM_CXVSCROLL    2
#define SM_CYHSCROLL    3
#define SM_CYCAPTION    4
#define SM_CXBORDER     5
#define SM_CYBORDER     6
#define SM_CXDLGFRAME   7
#define SM_CYDLGFRAME   8
#define SM_CXICON       11
#define SM_CYICON       12
#define SM_CXCURSOR     13
#define SM_CYCURSOR     14
#define SM_CYMENU       15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_MOUSEPRESENT 19
#define SM_DEBUG        22
#define SM_SWAPBUTTON   23
#define SM_PENWINDOWS   41

/* Virtual keys. */
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL  0x03
#define VK_MBUTTON 0x04
#define VK_BACK    0x08
#define VK_TAB     0x09
#define VK_CLEAR   0x0C
#define VK_RETURN  0x0D
#define VK_SHIFT   0x10
#define VK_CONTROL 0x11
#define VK_MENU    0x12
#define VK_PAUSE   0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE  0x1B
#define VK_SPACE   0x20
#define VK_PRIOR   0x21
#define VK_NEXT    0x22
#define VK_END     0x23
#define VK_HOME    0x24
#define VK_LEFT    0x25
#define VK_UP      0x26
#define VK_RIGHT   0x27
#define VK_DOWN    0x28
#define VK_SELECT  0x29
#define VK_INSERT  0x2D
#define VK_DELETE  0x2E
#define VK_HELP    0x2F
/* The function keys are consecutive, so key n is VK_F1 + n - 1; for n = 12 that is 0x70 + 11 =
   0x7B, VK_F12. */
#define VK_F1      0x70
#define VK_F2      0x71
#define VK_F3      0x72
#define VK_F4      0x73
#define VK_F5      0x74
#define VK_F6      0x75
#define VK_F7      0x76
#define VK_F8      0x77
#define VK_F9      0x78
#define VK_F10     0x79
#define VK_F11     0x7A
#define VK_F12     0x7B

/* Mouse key states in wParam. */
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT   0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

/* Hit test codes. */
#define HTERROR       (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE     0
#define HTCLIENT      1
#define HTCAPTION     2

/* PeekMessage. */
#define PM_NOREMOVE 0x0000
/* Without this flag the message stays in the queue, so a loop that peeks and dispatches would keep
   meeting the same message. */
#define PM_REMOVE   0x0001
#define PM_NOYIELD  0x0002

/* Hooks. */
#define WH_MSGFILTER       (-1)
#define WH_JOURNALRECORD   0
#define WH_JOURNALPLAYBACK 1
#define WH_KEYBOARD        2
#define WH_GETMESSAGE      3
#define WH_CALLWNDPROC     4
#define WH_CBT             5
#define WH_SYSMSGFILTER    6
#define WH_MOUSE           7
/* The MSGF_ codes reach a message filter hook as its nCode. MSGF_DIALOGBOX and HC_ACTION are both
   zero, so the number has meaning only together with the type of hook. A negative code should be
   passed on unprocessed. */
#define MSGF_DIALOGBOX     0
#define MSGF_MESSAGEBOX    1
#define MSGF_MENU          2
#define MSGF_MOVE          3
#define MSGF_SIZE          4
#define MSGF_SCROLLBAR     5
#define MSGF_NEXTWINDOW    6
#define HC_ACTION          0

/* Stock cursors and icons. */
#define IDC_ARROW       MAKEINTRESOURCE(32512)
/* Cursor and icon identifiers overlap: 32513 is IDC_IBEAM for LoadCursor and IDI_HAND for
   LoadIcon. The stock ones are loaded with a null instance. */
#define IDC_IBEAM       MAKEINTRESOURCE(32513)
#define IDC_WAIT        MAKEINTRESOURCE(32514)
#define IDC_CROSS       MAKEINTRESOURCE(32515)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND        MAKEINTRESOURCE(32513)
#define IDI_QUESTION    MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK    MAKEINTRESOURCE(32516)

/* Resource types. */
#define RT_CURSOR       MAKEINTRESOURCE(1)
#define RT_BITMAP       MAKEINTRESOURCE(2)
#define RT_ICON         MAKEINTRESOURCE(3)
#define RT_MENU         MAKEINTRESOURCE(4)
#define RT_DIALOG       MAKEINTRESOURCE(5)
#define RT_STRING       MAKEINTRESOURCE(6)
#define RT_FONTDIR      MAKEINTRESOURCE(7)
#define RT_FONT         MAKEINTRESOURCE(8)
#define RT_ACCELERATOR  MAKEINTRESOURCE(9)
#define RT_RCDATA       MAKEINTRESOURCE(10)
/* A group type is its single-image type plus 11: 1 + 11 for cursors and 3 + 11 for icons. The
   group is the directory from which a fitting image is chosen. */
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON   MAKEINTRESOURCE(14)
#define RT_VERSION      MAKEINTRESOURCE(16)

/* Dialog box command ids. */
#define IDOK     1
/* The dialog manager also sends this id when Escape is pressed, so it can arrive from a dialog
   that has no Cancel button. */
#define IDCANCEL 2
#define IDABORT  3
#define IDRETRY  4
#define IDIGNORE 5
#define IDYES    6
#define IDNO     7

/* Message boxes. */
#define MB_OK               0x0000
#define MB_OKCANCEL         0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL      0x0003
#define MB_YESNO            0x0004
#define MB_RETRYCANCEL      0x0005
#define MB_ICONHAND         0x0010
#define MB_ICONSTOP         0x0010
#define MB_ICONERROR        0x0010
#define MB_ICONQUESTION     0x0020
#define MB_ICONEXCLAMATION  0x0030
#define MB_ICONWARNING      0x0030
#define MB_ICONASTERISK     0x0040
#define MB_ICONINFORMATION  0x0040
#define MB_DEFBUTTON1       0x0000
#define MB_DEFBUTTON2       0x0100
#define MB_DEFBUTTON3       0x0200
#define MB_APPLMODAL        0x0000
#define MB_SYSTEMMODAL      0x1000
#define MB_TASKMODAL        0x2000
/* A message box style is split into fields by these masks. MB_YESNO | MB_ICONQUESTION |
   MB_DEFBUTTON2 is 0x0124, which separates into 0x0004, 0x0020 and 0x0100. Compare the masked
   value, because MB_ICONEXCLAMATION contains the bits of both MB_ICONHAND and MB_ICONQUESTION. */
#define MB_TYPEMASK         0x000F
#define MB_ICONMASK         0x00F0
#define MB_DEFMASK          0x0F00
#define MB_MODEMASK         0x3000

/* Dialog styles and messages. */
#define DS_ABSALIGN   0x01L
#define DS_SYSMODAL   0x02L
#define DS_LOCALEDIT  0x20L
#define DS_SETFONT    0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG  0x100L
#define DS_CENTER     0x800L
#define DM_GETDEFID   (WM_USER + 0)
#define DM_SETDEFID   (WM_USER + 1)
/* DM_GETDEFID returns this in the high word and the button id in the low word: id 1 gives
   0x534B0001. The marker tells a real answer from the zero that means no default button. */
#define DC_HASDEFID   0x534B

/* WM_GETDLGCODE results. */
#define DLGC_WANTARROWS      0x0001
#define DLGC_WANTTAB         0x0002
#define DLGC_WANTALLKEYS     0x0004
/* Shares its bit with DLGC_WANTALLKEYS; a control may answer for the particular message passed in
   lParam instead of claiming the whole keyboard. */
#define DLGC_WANTMESSAGE     0x0004
#define DLGC_HASSETSEL       0x0008
#define DLGC_DEFPUSHBUTTON   0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON     0x0040
#define DLGC_WANTCHARS       0x0080
#define DLGC_STATIC          0x0100
#define DLGC_BUTTON          0x2000

/* Buttons. */
#define BS_PUSHBUTTON      0x00L
/* The button kinds are numbers in the low four bits, not flags: BS_AUTOCHECKBOX (3) contains the
   bits of BS_DEFPUSHBUTTON and BS_CHECKBOX. Mask with BS_TYPEMASK and compare; BS_LEFTTEXT lies
   outside the mask and is a true flag. */
#define BS_DEFPUSHBUTTON   0x01L
#define BS_CHECKBOX        0x02L
#define BS_AUTOCHECKBOX    0x03L
#define BS_RADIOBUTTON     0x04L
#define BS_3STATE          0x05L
#define BS_AUTO3STATE      0x06L
#define BS_GROUPBOX        0x07L
#define BS_USERBUTTON      0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW       0x0BL
#define BS_LEFTTEXT        0x20L
/* Zero is also the notification code of a menu choice in WM_COMMAND; the control handle in lParam,
   null for a menu, tells the two apart. */
#define BN_CLICKED         0
#define BM_GETCHECK        0x00F0
#define BM_SETCHECK        0x00F1
#define BM_GETSTATE        0x00F2
#define BM_SETSTATE        0x00F3
#define BM_SETSTYLE        0x00F4
#define BM_CLICK           0x00F5
/* The check state is a number from 0 to 2 in the low two bits, while BST_PUSHED and BST_FOCUS are
   flags above it. Mask a BM_GETSTATE result with 3 before comparing it with BST_CHECKED. */
#define BST_UNCHECKED      0
#define BST_CHECKED        1
#define BST_INDETERMINATE  2
#define BST_PUSHED         4
#define BST_FOCUS          8
#define BS_TYPEMASK        0x0FL
#define BN_PAINT           1
#define BN_HILITE          2
#define BN_UNHILITE        3
#define BN_DISABLE         4
#define BN_DOUBLECLICKED   5

/* Static controls. */
#define SS_LEFT           0x00L
/* The static kinds are numbers to compare, not bits to test: SS_ICON (3) equals SS_CENTER |
   SS_RIGHT. SS_NOPREFIX is a separate flag that keeps an ampersand in the text from becoming an
   underline. */
#define SS_CENTER         0x01L
#define SS_RIGHT          0x02L
#define SS_ICON           0x03L
#define SS_BLACKRECT      0x04L
#define SS_GRAYRECT       0x05L
#define SS_WHITERECT      0x06L
#define SS_BLACKFRAME     0x07L
#define SS_GRAYFRAME      0x08L
#define SS_WHITEFRAME     0x09L
#define SS_SIMPLE         0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX       0x80L
#define STM_SETICON       0x0170
#define STM_GETICON       0x0171

/* Edit controls. */
#define ES_LEFT            0x0000L
#define ES_CENTER          0x0001L
#define ES_RIGHT           0x0002L
#define ES_MULTILINE       0x0004L
#define ES_UPPERCASE       0x0008L
#define ES_LOWERCASE       0x0010L
#define ES_PASSWORD        0x0020L
#define ES_AUTOVSCROLL     0x0040L
#define ES_AUTOHSCROLL     0x0080L
#define ES_NOHIDESEL       0x0100L
#define ES_OEMCONVERT      0x0400L
#define ES_READONLY        0x0800L
#define EN_SETFOCUS        0x0100
#define EN_KILLFOCUS       0x0200
/* Sent for changes made by the program as well as by the user, so a handler that sets the text of
   the same control needs a guard against re-entering itself. */
#define EN_CHANGE          0x0300
#define EN_UPDATE          0x0400
#define EN_ERRSPACE        0x0500
#define EN_MAXTEXT         0x0501
#define EM_GETSEL          0x00B0
/* A start of 0 with an end of -1 selects the whole text; a start of -1 removes the selection. */
#define EM_SETSEL          0x00B1
#define EM_GETLINECOUNT    0x00BA
#define EM_REPLACESEL      0x00C2
#define EM_LIMITTEXT       0x00C5
#define EM_SETLIMITTEXT    EM_LIMITTEXT
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_GETLIMITTEXT    0x00D5

/* List boxes. */
#define LB_OKAY               0
/* Results from the list box come back as LRESULT and errors are negative, so keep them in a signed
   variable; index 0 is a valid item. */
#define LB_ERR                (-1)
#define LB_ERRSPACE           (-2)
/* WM_COMMAND carries the code in a 16-bit word, where -2 arrives as 0xFFFE. Cast the extracted
   word to short before comparing it with this value. */
#define LBN_ERRSPACE          (-2)
#define LBN_SELCHANGE         1
#define LBN_DBLCLK            2
#define LBN_SELCANCEL         3
#define LBN_SETFOCUS          4
#define LBN_KILLFOCUS         5
#define LB_ADDSTRING          0x0180
/* Unlike LB_ADDSTRING, this puts the item at the given index even in a list with LBS_SORT, so it
   can break the sorted order. */
#define LB_INSERTSTRING       0x0181
#define LB_DELETESTRING       0x0182
#define LB_RESETCONTENT       0x0184
#define LB_SETSEL             0x0185
#define LB_SETCURSEL          0x0186
#define LB_GETSEL             0x0187
#define LB_GETCURSEL          0x0188
/* The message carries no buffer size. Ask LB_GETTEXTLEN first and allow one more byte for the
   terminating zero. */
#define LB_GETTEXT            0x0189
#define LB_GETTEXTLEN         0x018A
#define LB_GETCOUNT           0x018B
#define LB_SELECTSTRING       0x018C
#define LB_DIR                0x018D
#define LB_GETTOPINDEX        0x018E
#define LB_FINDSTRING         0x018F
#define LB_SETTOPINDEX        0x0197
#define LB_GETITEMDATA        0x0199
#define LB_SETITEMDATA        0x019A
/* Matches the whole string without regard to case, whereas LB_FINDSTRING accepts an item that
   merely begins with the text. */
#define LB_FINDSTRINGEXACT    0x01A2
#define LBS_NOTIFY            0x0001L
#define LBS_SORT              0x0002L
#define LBS_NOREDRAW          0x0004L
#define LBS_MULTIPLESEL       0x0008L
#define LBS_OWNERDRAWFIXED    0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
/* An owner-drawn list without this style keeps just the 32-bit or pointer-sized item value, so
   LB_GETTEXT then yields that value instead of text. */
#define LBS_HASSTRINGS        0x0040L
#define LBS_USETABSTOPS       0x0080L
#define LBS_NOINTEGRALHEIGHT  0x0100L
#define LBS_MULTICOLUMN       0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL       0x0800L
#define LBS_DISABLENOSCROLL   0x1000L
/* Mixes list box styles with window styles; the result is 0x00A00003, including sorting and a
   border. */
#define LBS_STANDARD          (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

/* DlgDirList file types. */
#define DDL_READWRITE 0x0000
#define DDL_READONLY  0x0001
#define DDL_HIDDEN    0x0002
#define DDL_SYSTEM    0x0004
#define DDL_DIRECTORY 0x0010
#define DDL_ARCHIVE   0x0020
#define DDL_POSTMSGS  0x2000
#define DDL_DRIVES    0x4000
/* Limits the listing to the attributes named; without it, ordinary read-write files are listed in
   addition to them. */
#define DDL_EXCLUSIVE 0x8000

/* WinHelp commands. */
#define HELP_CONTEXT    0x0001
#define HELP_QUIT       0x0002
#define HELP_INDEX      0x0003
/* HELP_INDEX and HELP_CONTENTS are the same command, so they cannot both label cases of one
   switch. */
#define HELP_CONTENTS   0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_SETINDEX   0x0005
#define HELP_KEY        0x0101

/* Structures. */
typedef struct tagMSG {
    /* Null for a message posted to the task rather than to a window, such as WM_QUIT;
       DispatchMessage has no window procedure to call for it. */
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *PMSG, *LPMSG;

typedef struct tagWNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    /* These bytes start out as zero and are reached through GetWindowLongPtr with offsets from
       zero. A class that stores one pointer needs sizeof(LONG_PTR), 8 on a 64-bit build. */
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    /* May hold a system colour number plus one, cast to HBRUSH: COLOR_WINDOW gives 5 + 1 = 6. The
       one is added so that COLOR_SCROLLBAR, which is 0, differs from a null brush. */
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASS, WNDCLASSA, *PWNDCLASS, *LPWNDCLASS;

typedef struct tagCREATESTRUCT {
    /* Carries the lpParam of CreateWindowEx, which lets a window procedure receive its object's
       address during WM_NCCREATE or WM_CREATE. */
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    /* Height comes before width and y before x, the reverse of the order of the CreateWindowEx
       arguments, so fill these by name rather than by position. */
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCT, CREATESTRUCTA, *LPCREATESTRUCT;

typedef struct tagPAINTSTRUCT {
    HDC hdc;
    /* Non-zero means the background was not erased and the painting code has to do it. */
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;

typedef struct tagMINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
} MINMAXINFO, *LPMINMAXINFO;

/* Window classes and windows. */
ATOM WINAPI RegisterClass(const WNDCLASS* lpWndClass);
BOOL WINAPI UnregisterClass(LPCSTR lpClassName, HINSTANCE hInstance);
BOOL WINAPI GetClassInfo(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASS lpWndClass);
/* For a WS_CHILD window hMenu carries the control's id instead of a menu, cast to the handle type;
   GetDlgItem finds the control by it. */
HWND WINAPI CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                           int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                           HINSTANCE hInstance, LPVOID lpParam);
/* This is a macro, so its name is replaced wherever it is followed by an opening bracket,
   including in a member function of the same name. */
#define CreateWindow(lpClassName, lpWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent, hMenu, \
                     hInstance, lpParam)                                                           \
    CreateWindowEx(0L, lpClassName, lpWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent,      \
                   hMenu, hInstance, lpParam)
BOOL WINAPI DestroyWindow(HWND hWnd);
BOOL WINAPI IsWindow(HWND hWnd);
BOOL WINAPI IsWindowVisible(HWND hWnd);
BOOL WINAPI IsWindowEnabled(HWND hWnd);
BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd);
BOOL WINAPI IsIconic(HWND hWnd);
BOOL WINAPI IsZoomed(HWND hWnd);
/* The result describes the earlier state: non-zero if the window was disabled before the call, not
   whether the call succeeded. */
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable);
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow);
BOOL WINAPI UpdateWindow(HWND hWnd);
BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                         UINT uFlags);
BOOL WINAPI BringWindowToTop(HWND hWnd);
BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint);
HWND WINAPI WindowFromPoint(POINT Point);
/* For a popup window this returns the owner rather than a parent, so code that needs the
   distinction should use GetWindow with GW_OWNER. */
HWND WINAPI GetParent(HWND hWnd);
HWND WINAPI GetWindow(HWND hWnd, UINT uCmd);
HWND WINAPI GetDesktopWindow(void);
BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
HWND WINAPI FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName);
WORD WINAPI GetWindowWord(HWND hWnd, int nIndex);
WORD WINAPI SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord);
LONG WINAPI GetWindowLong(HWND hWnd, int nIndex);
LONG WINAPI SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
LONG_PTR WINAPI GetWindowLongPtr(HWND hWnd, int nIndex);
LONG_PTR WINAPI SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
int WINAPI GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount);
int WINAPI GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);
int WINAPI GetWindowTextLength(HWND hWnd);
BOOL WINAPI SetWindowText(HWND hWnd, LPCSTR lpString);
int WINAPI GetDlgCtrlID(HWND hWnd);

/* Messages and message loops. */
LRESULT WINAPI SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
/* Queues the message and returns without waiting, so a pointer to a local variable in lParam may
   be dead by the time it is handled. SendMessage waits for the result. */
BOOL WINAPI PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void WINAPI PostQuitMessage(int nExitCode);
/* Returns zero on WM_QUIT, which ends the usual loop. Two zero filter bounds mean no filtering by
   number. */
BOOL WINAPI GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL WINAPI PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                        UINT wRemoveMsg);
/* Call this before DispatchMessage: it queues the WM_CHAR that belongs to a key press but leaves
   the original message unchanged. */
BOOL WINAPI TranslateMessage(const MSG* lpMsg);
LRESULT WINAPI DispatchMessage(const MSG* lpMsg);
BOOL WINAPI WaitMessage(void);
LRESULT WINAPI DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                              LPARAM lParam);
/* The number is chosen at run time, so it is compared with an if rather than used as a case label;
   the same string yields the same number in a session. */
UINT WINAPI RegisterWindowMessage(LPCSTR lpString);
BOOL WINAPI InSendMessage(void);

/* Activation, focus and input. */
HWND WINAPI GetActiveWindow(void);
HWND WINAPI SetActiveWindow(HWND hWnd);
HWND WINAPI GetForegroundWindow(void);
BOOL WINAPI SetForegroundWindow(HWND hWnd);
HWND WINAPI GetFocus(void);
HWND WINAPI SetFocus(HWND hWnd);
HWND WINAPI GetCapture(void);
HWND WINAPI SetCapture(HWND hWnd);
BOOL WINAPI ReleaseCapture(void);
/* The sign bit means the key is down, so test for a result below zero; the lowest bit is the
   toggle state of keys such as VK_CAPITAL. */
short WINAPI GetKeyState(int nVirtKey);
#define KEYEVENTF_KEYUP 0x0002
void WINAPI keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR dwExtraInfo);
BOOL WINAPI GetCursorPos(LPPOINT lpPoint);
BOOL WINAPI SetCursorPos(int X, int Y);
/* Adjusts a display counter rather than setting a state, so each hide needs its matching show. */
int WINAPI ShowCursor(BOOL bShow);
HCURSOR WINAPI SetCursor(HCURSOR hCursor);
HCURSOR WINAPI GetCursor(void);
HCURSOR WINAPI LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
HICON WINAPI LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);
int WINAPI GetSystemMetrics(int nIndex);
BOOL WINAPI MessageBeep(UINT uType);

/* Hooks: the Windows 3.1 calls and their Win32 successors. */
HHOOK WINAPI SetWindowsHook(int nFilterType, HOOKPROC pfnFilterProc);
BOOL WINAPI UnhookWindowsHook(int nCode, HOOKPROC pfnFilterProc);
/* Takes the address of the variable that holds the handle returned by SetWindowsHook, not the
   handle itself, which is what CallNextHookEx takes. */
LRESULT WINAPI DefHookProc(int nCode, WPARAM wParam, LPARAM lParam, HHOOK* phhk);
HHOOK WINAPI SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
BOOL WINAPI UnhookWindowsHookEx(HHOOK hhk);
LRESULT WINAPI CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
BOOL WINAPI CallMsgFilter(LPMSG lpMsg, int nCode);

/* Painting. */
HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
/* Must pair with BeginPaint within WM_PAINT handling. BeginPaint validates the update region;
   without that, WM_PAINT would keep coming back. */
BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
HDC WINAPI GetDC(HWND hWnd);
/* Returns a device context obtained from GetDC; one obtained from BeginPaint goes back through
   EndPaint instead. */
int WINAPI ReleaseDC(HWND hWnd, HDC hDC);
int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
#define DT_TOP        0x0000
#define DT_LEFT       0x0000
#define DT_CENTER     0x0001
#define DT_RIGHT      0x0002
/* Vertical centring and DT_BOTTOM take effect just for single-line text, so combine them with
   DT_SINGLELINE. */
#define DT_VCENTER    0x0004
#define DT_BOTTOM     0x0008
#define DT_WORDBREAK  0x0010
#define DT_SINGLELINE 0x0020
#define DT_NOPREFIX   0x0800

int WINAPI DrawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format);
BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
#define COLOR_SCROLLBAR           0
#define COLOR_BACKGROUND          1
#define COLOR_ACTIVECAPTION       2
#define COLOR_INACTIVECAPTION     3
#define COLOR_MENU                4
#define COLOR_WINDOW              5
#define COLOR_WINDOWFRAME         6
#define COLOR_MENUTEXT            7
#define COLOR_WINDOWTEXT          8
#define COLOR_CAPTIONTEXT         9
#define COLOR_ACTIVEBORDER        10
#define COLOR_INACTIVEBORDER      11
#define COLOR_APPWORKSPACE        12
#define COLOR_HIGHLIGHT           13
#define COLOR_HIGHLIGHTTEXT       14
#define COLOR_BTNFACE             15
#define COLOR_BTNSHADOW           16
#define COLOR_GRAYTEXT            17
#define COLOR_BTNTEXT             18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT        20

DWORD WINAPI GetSysColor(int nIndex);
BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy);
/* The right and bottom edges are outside: in a rectangle from 0,0 to 10,10 the point 9,9 is inside
   and 10,10 is not. Adjacent rectangles therefore do not share a point. */
BOOL WINAPI PtInRect(const RECT* lprc, POINT pt);

/* Menus: the system menu of a window. */
HMENU WINAPI GetSystemMenu(HWND hWnd, BOOL bRevert);
BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);

/* Dialog templates in memory: the platform's packed layout, followed by the
 * menu, class and caption (and, with DS_SETFONT, the point size and face), each
 * a zero-terminated string of 16-bit characters or 0xFFFF and a number. */
#pragma pack(push, 2)
typedef struct {
    /* With two-byte packing this header is 18 bytes (4 + 4 + 2 + 4 * 2); natural alignment would
       pad it to 20 and shift the menu field that follows. */
    DWORD style;
    DWORD dwExtendedStyle;
    /* Counts the item templates that follow and must agree with them, since the reader has no
       other end marker. */
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
} DLGTEMPLATE, DLGTEMPLATEA, *LPDLGTEMPLATE;
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;
typedef LPCDLGTEMPLATE LPCDLGTEMPLATEA;
typedef struct {
    /* Item headers must begin on a 4-byte boundary within the template, even though the structure
       is packed to 2. An item that ends at offset 50 is followed by two bytes of padding, and the
       next starts at 52. */
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
} DLGITEMTEMPLATE, *LPDLGITEMTEMPLATE;
#pragma pack(pop)

/* Dialog boxes. */
INT_PTR WINAPI DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                              DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define DialogBox(hInstance, lpTemplate, hWndParent, lpDialogFunc)                                 \
    DialogBoxParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0L)
/* Returns at once with a modeless dialog. The caller's message loop must offer messages to
   IsDialogMessage for keyboard navigation, and the dialog is closed with DestroyWindow rather than
   EndDialog. */
HWND WINAPI CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                              DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define CreateDialog(hInstance, lpName, hWndParent, lpDialogFunc)                                  \
    CreateDialogParam(hInstance, lpName, hWndParent, lpDialogFunc, 0L)
INT_PTR WINAPI DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate,
                                      HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define DialogBoxIndirect(hInstance, lpTemplate, hWndParent, lpDialogFunc)                         \
    DialogBoxIndirectParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0L)
HWND WINAPI CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate,
                                      HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define CreateDialogIndirect(hInstance, lpTemplate, hWndParent, lpDialogFunc)                      \
    CreateDialogIndirectParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0L)
/* Ends a modal dialog and supplies the value that DialogBoxParam returns. The dialog procedure
   still runs to its own return before the box goes away. Avoid -1 as a result, since it also
   signals failure to create the dialog. */
BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult);
/* A non-zero result means the message has been dealt with; passing it on to TranslateMessage and
   DispatchMessage as well would process it twice. */
BOOL WINAPI IsDialogMessage(HWND hDlg, LPMSG lpMsg);
/* Meant for the window procedure of a private dialog class. It calls the dialog procedure itself,
   so calling it from there would recurse. */
LRESULT WINAPI DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);
UINT WINAPI GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
BOOL WINAPI SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
/* Zero is both a valid number and the failure value, so pass lpTranslated when the two must be
   told apart. bSigned decides whether a leading minus is accepted. */
UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
LRESULT WINAPI SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                  LPARAM lParam);
BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton);
HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
/* Horizontal units are quarters of the dialog font's average width and vertical ones eighths of
   its height. With an 8 by 16 font, x = 10 becomes 10 * 8 / 4 = 20 pixels and y = 10 becomes 10 *
   16 / 8 = 20. */
BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect);
LONG WINAPI GetDialogBaseUnits(void);
/* lpPathSpec is not const: the call may cut the path down to the file pattern in place, so pass a
   writable buffer and not a string literal. */
int WINAPI DlgDirList(HWND hDlg, LPSTR lpPathSpec, int nIDListBox, int nIDStaticPath,
                      UINT uFileType);
BOOL WINAPI DlgDirSelectEx(HWND hwndDlg, LPSTR lpString, int chCount, int idListBox);

/* Message boxes and help. */
int WINAPI MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
BOOL WINAPI WinHelp(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData);

/* Strings: resources, formatting, comparison and case, in the Windows ANSI set. */
int WINAPI LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
/* There is no argument for the size of the buffer, so the caller must make it large enough for the
   longest result. Floating-point formats are not supported by this family. */
int WINAPIV wsprintf(LPSTR lpOut, LPCSTR lpFmt, ...);
int WINAPI wvsprintf(LPSTR lpOut, LPCSTR lpFmt, va_list arglist);
/* Accepts either a string, changed in place, or a single character in the low word with the rest
   zero. Cast such a character through BYTE first, because a negative CHAR would extend its sign
   and look like an address. */
LPSTR WINAPI AnsiUpper(LPSTR lpsz);
LPSTR WINAPI AnsiLower(LPSTR lpsz);
/* Converts exactly the given number of characters and does not stop at a zero, so it suits text
   without a terminator. */
DWORD WINAPI CharUpperBuff(LPSTR lpsz, DWORD cchLength);
DWORD WINAPI CharLowerBuff(LPSTR lpsz, DWORD cchLength);
LPSTR WINAPI AnsiNext(LPCSTR lpsz);
/* Needs the start of the string so that it does not step before it; at the start it returns the
   start again, so a backward loop must test for that. */
LPSTR WINAPI AnsiPrev(LPCSTR lpszStart, LPCSTR lpszCurrent);
BOOL WINAPI IsCharAlpha(CHAR ch);
BOOL WINAPI IsCharUpper(CHAR ch);
BOOL WINAPI IsCharLower(CHAR ch);
/* Aliases by macro, so both names reach one function; a declaration using the left-hand name would
   silently be renamed too. */
#define CharUpper AnsiUpper
#define CharLower AnsiLower
#define CharNext  AnsiNext
#define CharPrev  AnsiPrev

#ifdef __cplusplus
}
#endif

#endif

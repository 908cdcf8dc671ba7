/* windef.h - basic types of the Windows API, for the native stand-in.
 *
 * Contract: the same names, sizes and meanings as the platform's headers give a
 * Win32 program, so that the system sources compile unchanged against either.
 * Handles are distinct pointer types (the platform's STRICT form); their values
 * are small numbers handed out by the stand-in's desktop.
 */
#ifndef STANDIN_WINDEF_H
#define STANDIN_WINDEF_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#define WINAPI
#define WINAPIV
#define CALLBACK
#define APIENTRY
#define PASCAL
#define FAR
#define NEAR
#define far
#define near
#define CONST const
#define VOID  void

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif
#ifndef NULL
#define NULL 0
#endif

/* BOOL is a full int, so a true result may be any non-zero value; test it against zero rather than
   comparing it with TRUE. */
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
/* The 32-bit types come from stdint because long is 8 bytes on many 64-bit hosts; using long here
   would change structure layouts and the point at which arithmetic wraps. */
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int INT;
typedef char CHAR;
typedef short SHORT;
typedef unsigned short USHORT;
typedef unsigned char UCHAR;
typedef intptr_t INT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t UINT_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;

/* Message parameters and results are as wide as a pointer, so a handle or address survives the
   trip through SendMessage. Storing one in a UINT or LONG on a 64-bit build cuts off its upper
   half. */
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

typedef char* LPSTR;
typedef char* PSTR;
typedef char* NPSTR;
typedef const char* LPCSTR;
typedef const char* PCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BOOL* LPBOOL;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef int* LPINT;
typedef UINT* LPUINT;

typedef WORD ATOM;
typedef DWORD COLORREF;
typedef void* HANDLE;
typedef void* HGDIOBJ;
typedef void* HGLOBAL;
typedef void* HLOCAL;

/* Declaring a separate struct per handle makes mixing, say, an HWND with an HMENU a compile error.
   HGDIOBJ is void*, so C++ accepts a brush or font where it is expected but needs a cast on the
   way back. */
#define DECLARE_HANDLE(name)                                                                       \
    struct name##__ {                                                                              \
        int unused;                                                                                \
    };                                                                                             \
    typedef struct name##__* name

DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HPALETTE);
DECLARE_HANDLE(HHOOK);
DECLARE_HANDLE(HRSRC);
DECLARE_HANDLE(HTASK);
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;

/* In C++ the empty parameter list means no arguments, so a FARPROC must be cast to the procedure's
   real type before it is called with some. */
typedef INT_PTR(WINAPI* FARPROC)();
typedef INT_PTR(WINAPI* NEARPROC)();
typedef INT_PTR(WINAPI* PROC)();

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *PSIZE, *LPSIZE;

#define MAX_PATH 260

#define MAKEWORD(a, b)                                                                             \
    ((WORD)(((BYTE)((DWORD_PTR)(a)&0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b)&0xff))) << 8))
/* The low word comes first: MAKELONG(0x5678, 0x1234) gives 0x12345678. */
#define MAKELONG(a, b)                                                                             \
    ((LONG)(((WORD)((DWORD_PTR)(a)&0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b)&0xffff))) << 16))
#define LOWORD(l)         ((WORD)((DWORD_PTR)(l)&0xffff))
#define HIWORD(l)         ((WORD)((DWORD_PTR)(l) >> 16))
#define LOBYTE(w)         ((BYTE)((DWORD_PTR)(w)&0xff))
#define HIBYTE(w)         ((BYTE)((DWORD_PTR)(w) >> 8))
/* The DWORD step stops sign extension: MAKELONG(0, 0x8000) is a negative LONG, and widening it
   directly to 64 bits would set the upper 32 bits as well. */
#define MAKEWPARAM(l, h)  ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h)  ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))

/* Red sits in the lowest byte, so RGB(0x11, 0x22, 0x33) is 0x00332211, the reverse of the usual
   web notation. */
#define RGB(r, g, b)                                                                               \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

/* A name argument can carry a 16-bit number instead of a string address. A value with nothing
   above bit 15 counts as a number and must not be dereferenced. */
#define IS_INTRESOURCE(r)  ((((ULONG_PTR)(r)) >> 16) == 0)
#define MAKEINTRESOURCE(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCEA   MAKEINTRESOURCE

#endif

/* wingdi.h - GDI: stock objects, brushes, fonts and text, as the system uses them.
 *
 * Contract: Win32 names and values. The stand-in's GDI paints into an in-memory
 * screen (platform/gdi).
 */
#ifndef STANDIN_WINGDI_H
#define STANDIN_WINGDI_H

#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

/* These are indexes for GetStockObject, not handles; passing one straight to SelectObject would
   hand it a meaningless pointer value. */
#define WHITE_BRUSH         0
#define LTGRAY_BRUSH        1
#define GRAY_BRUSH          2
#define DKGRAY_BRUSH        3
#define BLACK_BRUSH         4
#define NULL_BRUSH          5
#define HOLLOW_BRUSH        NULL_BRUSH
#define WHITE_PEN           6
#define BLACK_PEN           7
#define NULL_PEN            8
#define OEM_FIXED_FONT      10
#define ANSI_FIXED_FONT     11
#define ANSI_VAR_FONT       12
#define SYSTEM_FONT         13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT   16

/* RGB leaves the top byte zero, so this value cannot collide with a colour built by that macro. */
#define CLR_INVALID 0xFFFFFFFF

#define TRANSPARENT 1
#define OPAQUE      2

#define FW_DONTCARE 0
#define FW_NORMAL   400
#define FW_BOLD     700

#define ANSI_CHARSET        0
#define DEFAULT_CHARSET     1
#define OUT_DEFAULT_PRECIS  0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY     0
/* Pitch takes the low bits and family the high four, so the two are combined with OR in
   lfPitchAndFamily: VARIABLE_PITCH | FF_SWISS is 0x22. */
#define DEFAULT_PITCH       0
#define FIXED_PITCH         1
#define VARIABLE_PITCH      2
#define FF_DONTCARE         0x00
#define FF_ROMAN            0x10
#define FF_SWISS            0x20
#define FF_MODERN           0x30
#define FF_SCRIPT           0x40
#define FF_DECORATIVE       0x50

/* The size counts the terminating zero, which leaves 31 characters for the face name. */
#define LF_FACESIZE 32

typedef struct tagLOGFONT {
    /* By the Win32 convention a negative height asks for a character height and a positive one for
       a cell height, which includes internal leading. */
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
} LOGFONT, LOGFONTA, *PLOGFONT, *LPLOGFONT;

typedef struct tagTEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRIC, TEXTMETRICA, *LPTEXTMETRIC;

HGDIOBJ WINAPI GetStockObject(int i);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HFONT WINAPI CreateFontIndirect(const LOGFONT* lplf);
/* The return value is the object that was selected before. Keep it and select it back before
   deleting your own object, since a font or brush should not be deleted while a device context
   still uses it. */
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
BOOL WINAPI DeleteObject(HGDIOBJ ho);
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
int WINAPI SetBkMode(HDC hdc, int mode);
/* The length is passed explicitly, so the text need not end in a zero; a count that is too large
   reads past the string. */
BOOL WINAPI TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c);
BOOL WINAPI GetTextExtentPoint(HDC hdc, LPCSTR lpString, int c, LPSIZE lpsz);
BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm);
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);

#ifdef __cplusplus
}
#endif

#endif

/* paint.cpp - the background window's picture: blue bands from bright at the
 * top to black at the bottom, and the product name in large white italics in
 * the top-left corner. */
#include <windows.h>

#include <string.h>

#include "shell.h"
#include "../resources/resource.h"

/* The height of one band of the gradient, in pixels. */
#define BAND_HEIGHT 10

void PaintGradient(HDC hdc) {
    RECT rcClient;
    RECT rcBand;
    HBRUSH hbr;
    HGDIOBJ hbrOld;
    short y;
    short cyClient;
    BYTE bBlue;

    GetClientRect(hwndSetup, &rcClient);
    cyClient = (short)(rcClient.bottom - rcClient.top);
    /* Each band's colour comes from its top line; the last band may reach
       below the client area, where the device context clips it. */
    for (y = 0; y < cyClient; y += BAND_HEIGHT) {
        bBlue = (BYTE)(int)((1.0 - (double)y / (double)cyClient) * 255.0);
        hbr = CreateSolidBrush(RGB(0, 0, bBlue));
        hbrOld = SelectObject(hdc, hbr);
        rcBand.left = rcClient.left;
        rcBand.right = rcClient.right;
        rcBand.top = y;
        rcBand.bottom = y + BAND_HEIGHT;
        FillRect(hdc, &rcBand, hbr);
        SelectObject(hdc, hbrOld);
        DeleteObject(hbr);
    }
}

void PaintTitle(HDC hdc) {
    char szTitle[256];
    RECT rcClient;
    LOGFONT lf;
    HFONT hfont;
    HGDIOBJ hfontOld;
    COLORREF crOld;
    int nOldMode;

    szTitle[0] = '\0';
    LoadString(hInst, IDS_TITLE, szTitle, 255);
    GetClientRect(hwndSetup, &rcClient);

    memset(&lf, 0, sizeof lf);
    /* A positive height asks for the cell height: a fifteenth of the screen. */
    lf.lfHeight = (short)(rcClient.bottom - rcClient.top) / 15;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfPitchAndFamily = FF_SWISS | DEFAULT_PITCH;
    lstrcpy(lf.lfFaceName, "Times New Roman");

    hfont = CreateFontIndirect(&lf);
    hfontOld = SelectObject(hdc, hfont);
    crOld = SetTextColor(hdc, RGB(255, 255, 255));
    nOldMode = SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, 25, 25, szTitle, lstrlen(szTitle));
    SetTextColor(hdc, crOld);
    SetBkMode(hdc, nOldMode);
    SelectObject(hdc, hfontOld);
    DeleteObject(hfont);
}

/* tides.cpp - Tides, a sample program that the distribution carries: a window
 * of deepening blue bands, like water, with its name in large letters. */
#include <windows.h>

#include "../common/sample.h"

static void PaintTides(HWND hwnd, HDC dc) {
    RECT client;
    RECT band;
    HBRUSH brush;
    const int count = 8;
    int i;

    GetClientRect(hwnd, &client);
    for (i = 0; i < count; i++) {
        band.left = client.left;
        band.right = client.right;
        band.top = client.top + (client.bottom - client.top) * i / count;
        band.bottom = client.top + (client.bottom - client.top) * (i + 1) / count;
        brush = CreateSolidBrush(RGB(0, 160 - 18 * i, 230 - 20 * i));
        FillRect(dc, &band, brush);
        DeleteObject(brush);
    }
    PaintSampleTitle(hwnd, dc, "Tides", "Times New Roman", TRUE);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
    return RunSample(hInstance, nCmdShow, "TessalyTides", "Tides", PaintTides);
}

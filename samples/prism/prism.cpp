/* prism.cpp - Prism, a sample program that the distribution carries: a window
 * filled with bands of the rainbow and its name in large letters, easy to
 * recognise on a screen. */
#include <windows.h>

#include "../common/sample.h"

static const COLORREF Bands[] = {
    RGB(228, 3, 3),  RGB(255, 140, 0), RGB(255, 237, 0),
    RGB(0, 128, 38), RGB(0, 77, 255),  RGB(117, 7, 135),
};

static void PaintPrism(HWND hwnd, HDC dc) {
    RECT client;
    RECT band;
    HBRUSH brush;
    int count = (int)(sizeof Bands / sizeof Bands[0]);
    int i;

    GetClientRect(hwnd, &client);
    for (i = 0; i < count; i++) {
        band.left = client.left + (client.right - client.left) * i / count;
        band.right = client.left + (client.right - client.left) * (i + 1) / count;
        band.top = client.top;
        band.bottom = client.bottom;
        brush = CreateSolidBrush(Bands[i]);
        FillRect(dc, &band, brush);
        DeleteObject(brush);
    }
    PaintSampleTitle(hwnd, dc, "Prism", "Arial", FALSE);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
    return RunSample(hInstance, nCmdShow, "TessalyPrism", "Prism", PaintPrism);
}

/* sample.cpp - the frame of the sample programs. */
#include <windows.h>

#include "sample.h"

// Runs one top-level window whose drawing is a callback. RunSample stores the callback in Painter
// before it creates the window, so it is there for the first WM_PAINT that SampleProc handles. The
// callback draws on the DC it is given and can call PaintSampleTitle last, to lay the lettering
// over its background.
static SamplePainter Painter;

static LRESULT CALLBACK SampleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;

    switch (message) {
    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        Painter(hwnd, ps.hdc);
        EndPaint(hwnd, &ps);
        return 0;
    case WM_SIZE:
        // Without CS_HREDRAW and CS_VREDRAW, growing the window would repaint only the newly
        // uncovered strip, while a painting scaled to the window changes everywhere.
        InvalidateRect(hwnd, NULL, FALSE);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int RunSample(HINSTANCE hInstance, int nCmdShow, LPCSTR className, LPCSTR title,
              SamplePainter paint) {
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;

    Painter = paint;
    ZeroMemory(&wc, sizeof wc);
    wc.lpfnWndProc = SampleProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = className;
    if (!RegisterClass(&wc))
        return 0;
    hwnd = CreateWindow(className, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 0;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    msg.wParam = 0;
    // Ends on WM_QUIT's 0 and also on the -1 of a failure, which a plain truth test would take for
    // a message.
    while (GetMessage(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

void PaintSampleTitle(HWND hwnd, HDC dc, LPCSTR title, LPCSTR face, BOOL italic) {
    RECT client;
    LOGFONT lf;
    HFONT font;
    HGDIOBJ oldFont;

    GetClientRect(hwnd, &client);
    ZeroMemory(&lf, sizeof lf);
    // A fifth of the client height: 600 pixels give letters in a cell of 120.
    lf.lfHeight = (client.bottom - client.top) / 5;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = (BYTE)italic;
    lstrcpy(lf.lfFaceName, face);
    font = CreateFontIndirect(&lf);
    oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawText(dc, title, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The font must leave the DC before it can be deleted.
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

/* tides.cpp - Tides, a sample program that the distribution carries: a window
 * of deepening blue bands, like water, with its name in large letters. */
#include <windows.h>

static const char ClassName[] = "TessalyTides";
static const char Title[] = "Tides";

static void PaintTides(HWND hwnd, HDC dc) {
    RECT client;
    RECT band;
    HBRUSH brush;
    HFONT font;
    HGDIOBJ oldFont;
    LOGFONT lf;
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

    ZeroMemory(&lf, sizeof lf);
    lf.lfHeight = (client.bottom - client.top) / 5;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = TRUE;
    lstrcpy(lf.lfFaceName, "Times New Roman");
    font = CreateFontIndirect(&lf);
    oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawText(dc, Title, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

static LRESULT CALLBACK TidesProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;

    switch (message) {
    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        PaintTides(hwnd, ps.hdc);
        EndPaint(hwnd, &ps);
        return 0;
    case WM_SIZE:
        InvalidateRect(hwnd, NULL, FALSE);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;

    ZeroMemory(&wc, sizeof wc);
    wc.lpfnWndProc = TidesProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = ClassName;
    if (!RegisterClass(&wc))
        return 0;
    hwnd = CreateWindow(ClassName, Title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 0;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

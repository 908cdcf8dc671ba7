/* prism.cpp - Prism, a sample program that the distribution carries: a window
 * filled with bands of the rainbow and its name in large letters, easy to
 * recognise on a screen. */
#include <windows.h>

static const char ClassName[] = "TessalyPrism";
static const char Title[] = "Prism";

static const COLORREF Bands[] = {
    RGB(228, 3, 3),  RGB(255, 140, 0), RGB(255, 237, 0),
    RGB(0, 128, 38), RGB(0, 77, 255),  RGB(117, 7, 135),
};

static void PaintPrism(HWND hwnd, HDC dc) {
    RECT client;
    RECT band;
    HBRUSH brush;
    HFONT font;
    HGDIOBJ oldFont;
    LOGFONT lf;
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

    ZeroMemory(&lf, sizeof lf);
    lf.lfHeight = (client.bottom - client.top) / 5;
    lf.lfWeight = FW_BOLD;
    lstrcpy(lf.lfFaceName, "Arial");
    font = CreateFontIndirect(&lf);
    oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawText(dc, Title, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

static LRESULT CALLBACK PrismProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;

    switch (message) {
    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        PaintPrism(hwnd, ps.hdc);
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
    wc.lpfnWndProc = PrismProc;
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

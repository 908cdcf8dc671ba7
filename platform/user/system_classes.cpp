// USER: the platform's own window classes: the window of a simulated program.
// The dialog class and the controls register themselves beside it.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/window_manager.h"

namespace standin {

namespace {

// A simulated program has no code; its window does what the platform does by
// default.
LRESULT CALLBACK ProgramWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

// The dialog class and the controls (dialog.cpp, button.cpp, edit.cpp,
// static.cpp, listbox.cpp).
void registerDialogClass(Desktop& desktop);
void registerButtonClass(Desktop& desktop);
void registerEditClass(Desktop& desktop);
void registerStaticClass(Desktop& desktop);
void registerListBoxClass(Desktop& desktop);

void registerSystemClasses(Desktop& desktop) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ProgramWindowProc;
    wc.lpszClassName = "StandInProgram";
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    desktop.windows().registerClass(wc, true);
    registerDialogClass(desktop);
    registerButtonClass(desktop);
    registerEditClass(desktop);
    registerStaticClass(desktop);
    registerListBoxClass(desktop);
}

} // namespace standin

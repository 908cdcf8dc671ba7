// A modeless dialog that stays open while the program works, pumped between
// two steps of the work as the installer pumps its STATUS dialog: PeekMessage
// with PM_REMOVE until nothing waits, each message offered to IsDialogMessage
// first. Input that comes while a step runs waits in the queue and reaches
// the dialog at the next pump; the pump returns once nothing waits.
#include "conformance.h"
#include "dialog_template.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using testing::ElementsAre;

int cancels;
int notes;

INT_PTR CALLBACK StatusProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL)
            ++cancels;
        return TRUE;
    case WM_APP:
        ++notes;
        return TRUE;
    }
    return FALSE;
}

void pump(HWND dialog) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

TEST(ModelessPump, InputThatComesDuringAStepReachesTheDialogAtTheNextPump) {
    cancels = notes = 0;
    conformance::DialogTemplateBuilder tpl(WS_POPUP | WS_VISIBLE | WS_CAPTION, 20, 20, 160, 60,
                                           "Status");
    tpl.control(conformance::Static, SS_LEFT | WS_GROUP, 8, 8, 100, 8, 100, "Copying Files . . .")
        .control(conformance::Button, BS_PUSHBUTTON | WS_TABSTOP, 60, 36, 40, 14, IDCANCEL,
                 "Cancel");
    HWND dialog =
        CreateDialogIndirectParam(GetModuleHandle(nullptr), tpl.get(), nullptr, StatusProc, 0);
    ASSERT_TRUE(dialog);
    pump(dialog); // what showing it queued

    std::vector<int> cancelsAfterPump;
    for (int step = 1; step <= 3; ++step) {
        if (step == 2) {
            // A person presses Esc while the step works; a note comes for the dialog.
            HWND focus = GetFocus();
            PostMessage(focus ? focus : dialog, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            PostMessage(dialog, WM_APP, 0, 0);
            EXPECT_EQ(cancels, 0);
        }
        pump(dialog);
        cancelsAfterPump.push_back(cancels);
    }
    EXPECT_THAT(cancelsAfterPump, ElementsAre(0, 1, 1));
    EXPECT_EQ(notes, 1);
    EXPECT_TRUE(IsWindow(dialog));
    DestroyWindow(dialog);
    EXPECT_FALSE(IsWindow(dialog));
}

} // namespace

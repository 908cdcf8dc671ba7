// Fuzz target: the stored screen-saver password and the protection switch,
// read from CONTROL.INI by the unlock gate and by the change-password dialog,
// and a password typed against them.
//
// The input is CONTROL.INI; after a zero byte, the text that the user types
// (its bytes from the blank on, at most 40 of them: the keys of printable
// characters).
//
// Each input runs on a fresh scratch desktop as the saver's task, with its
// resources and its code, and a full-screen saver window:
//   - PasswordGate: the unlock dialog, where the text is typed and Enter
//     pressed (and Enter again on the wrong-password notice);
//   - the change-password dialog (resource 2000): the text is typed as the
//     old password (in change mode), "Fuzz" as the new one and again, and OK
//     clicked; a message box is answered and Escape leaves the dialog.
//
// Checked beyond "no crash":
//   - the gate asks nothing and lets the saver close when [Screen
//     Saver.Tessaly] PWProtected reads as 0; otherwise the unlock dialog opens,
//     its field holds the first 20 characters typed, and the gate lets the
//     saver close exactly when the stored form of what the field holds equals
//     the first 20 characters of [ScreenSaver] Password, letter case aside, as
//     the gate compares them (lstrcmpi): never more than 20 are read;
//   - the change-password dialog opens in change mode exactly when those 20
//     characters are not empty, takes the old password on the same rule, and
//     then writes the stored form of "Fuzz"; when it does not, CONTROL.INI is
//     as it was.
// What the stand-in refuses loudly (standin::Failure) is an answer; a dialog
// that waits for more than the script, any other exception, a crash or a
// sanitizer report is a fault.
#include "../programs/saver_steps.h"
#include "input_parts.h"
#include "scratch_desktop.h"

#include "saver/host/host.h"
#include "saver/launcher/settings.h"
#include "saver/password/dialogs.h"
#include "saver/password/unlock.h"
#include "saver/resources/resource.h"

#include "standin/failure.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern "C" const StandInModuleImage standin_module_image;

namespace {

using steps::Do;
using steps::Look;
using steps::Step;

const char newPassword[] = "Fuzz";

// What the user types: the printable characters of the input, each a key.
std::string typedText(std::string_view input) {
    std::string text;
    for (char c : input)
        if ((unsigned char)c >= 0x20 && c != 0x7F && text.size() < 40)
            text += c;
    return text;
}

std::string fieldText(HWND dialog, int id) {
    char text[64] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

std::string storedValue() {
    char value[1024];
    GetPrivateProfileString("ScreenSaver", "Password", "", value, sizeof value, "control.ini");
    return value;
}

std::string controlIni(fuzz::ScratchDesktop& scratch) {
    std::ifstream in(scratch.host("C:\\WINDOWS\\CONTROL.INI"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether the lock opens for a text, by the rule above.
bool opens(const std::string& stored20, const std::string& typed) {
    return lstrcmpi(stored20.c_str(), steps::encoded(typed).c_str()) == 0;
}

HWND saverWindow(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "FuzzSaver";
    RegisterClass(&wc);
    return CreateWindowEx(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                          GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                          nullptr, instance, nullptr);
}

void unlock(standin::Desktop& desktop, HWND saver, const std::string& typed,
            const std::string& stored20) {
    bool asked = false;
    std::string field;
    std::vector<Step> script = {Look([&](HWND) { asked = true; })};
    if (!typed.empty())
        script.push_back(Do(standin::Type(typed)));
    script.push_back(Look([&](HWND dialog) { field = fieldText(dialog, IDC_PASSWORD); }));
    script.push_back(Do(standin::Key(VK_RETURN)));
    script.push_back(Do(standin::Key(VK_RETURN))); // the notice
    desktop.user().setCallback(steps::play(std::move(script)));
    WORD answer = PasswordGate(saver);
    if (GetPrivateProfileInt("Screen Saver.Tessaly", "PWProtected", 0, "control.ini") == 0) {
        if (answer != 1 || asked)
            abort();
        return;
    }
    if (!asked || field != typed.substr(0, 20) || answer != (opens(stored20, field) ? 1 : 0))
        abort();
}

void changePassword(fuzz::ScratchDesktop& scratch, HINSTANCE instance, const std::string& typed,
                    const std::string& stored20) {
    bool changeMode = !stored20.empty();
    std::vector<Step> script;
    if (changeMode && !typed.empty())
        script.push_back(Do(standin::Type(typed)));
    if (changeMode)
        script.push_back(Do(standin::Key(VK_TAB)));
    for (auto action :
         {standin::Type(newPassword), standin::Key(VK_TAB), standin::Type(newPassword),
          standin::Click("OK"), standin::Answer("OK"), standin::Key(VK_ESCAPE)})
        script.push_back(Do(action));
    scratch.desktop().user().setCallback(steps::play(std::move(script)));
    std::string before = controlIni(scratch);
    INT_PTR result =
        DialogBox(instance, MAKEINTRESOURCE(IDD_CHANGEPASSWORD), nullptr, DLGCHANGEPASSWORD);
    bool taken = !changeMode || opens(stored20, typed.substr(0, 20));
    if (result != (taken ? 1 : 0))
        abort();
    if (taken ? storedValue() != steps::encoded(newPassword) : controlIni(scratch) != before)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string_view> input =
        fuzz::parts(std::string_view(reinterpret_cast<const char*>(data), size), 2);
    std::string typed = typedText(input[1]);
    fuzz::ScratchDesktop& scratch = fuzz::ScratchDesktop::get();
    scratch.renew();
    standin::Desktop& desktop = scratch.desktop();
    scratch.write("C:\\WINDOWS\\CONTROL.INI", input[0].data(), input[0].size());

    // The saver's task, as a fresh instance starts, with its saver window.
    HINSTANCE instance =
        desktop.adoptCaller("C:\\WINDOWS\\TSLY.SCR", &standin_module_image).instance;
    ModuleInstance = instance;
    LoadString(instance, IDS_SAVERSECTION, SaverSection, sizeof SaverSection);
    LoadSettingStrings();
    HelpMessage = 0;
    HelpStarted = 0;
    NoticeShown = 0;
    HWND saver = saverWindow(instance);
    if (!saver)
        abort();

    std::string stored20 = storedValue().substr(0, 20);
    try {
        unlock(desktop, saver, typed, stored20);
        changePassword(scratch, instance, typed, stored20);
    } catch (const standin::ScriptExhausted&) {
        abort(); // a dialog waited for more than the script
    } catch (const standin::Failure&) {
    }
    scratch.reset();
    return 0;
}

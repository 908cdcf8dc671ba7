// Fuzz target: dialogs and icons made for real from their bytes on the stand-in.
//
// The input is a dialog template, as CreateDialogIndirectParam takes it (the
// 32-bit DLGTEMPLATE or DLGTEMPLATEEX layout), optionally followed by the
// marker "ICONFILE" and an icon file (.ico), which becomes the program's icon
// group 1 as windres makes one from an ICON line of an .rc (an icon static of
// the template that names icon 1 shows it).
//
// Each input runs on a fresh scratch desktop, as a program with those
// resources and a main window:
//   - the template is decoded as the dialog calls decode it, within its bytes;
//     one that decodes is handed to CreateDialogIndirectParam from a copy of
//     exactly those bytes (so that a read past them is a sanitizer report),
//     with a small dialog procedure and the main window as owner;
//   - the dialog is shown and painted (UpdateWindow), the screen composed as a
//     screenshot composes it; the dialog manager gets Tab, the arrows, a few
//     characters (mnemonics), Enter, WM_NEXTDLGCTL both ways and WM_COMMAND
//     IDOK; the text of each control is read back with GetDlgItemText, into a
//     full-sized and a small buffer; the screen is composed again; Esc ends the
//     dialog (its procedure destroys it on IDCANCEL), else DestroyWindow does;
//   - the icon is loaded with LoadIcon and drawn with DrawIcon into the main
//     window, at its corner and partly outside it.
//
// What the stand-in refuses loudly (standin::Failure: a malformed template or
// icon, a control class or picture form it does not provide) is an answer.
// Anything else is a fault: another exception, a crash, a sanitizer report, a
// hang. Checked beyond that: GetDlgItemText's answer is terminated within its
// buffer and is its length; the dialog is gone after DestroyWindow; the
// stand-in's own windows leave no device context or drawing object behind.
#include "scratch_desktop.h"
#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/gdi.h"
#include "standin/resources.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view iconMarker = "ICONFILE";

using Bytes = std::vector<unsigned char>;

void put16(Bytes& out, unsigned v) {
    out.push_back((unsigned char)(v & 0xFF));
    out.push_back((unsigned char)(v >> 8 & 0xFF));
}

void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

unsigned get16(std::string_view s, size_t at) {
    return (unsigned char)s[at] | (unsigned)(unsigned char)s[at + 1] << 8;
}

uint32_t get32(std::string_view s, size_t at) {
    return get16(s, at) | (uint32_t)get16(s, at + 2) << 16;
}

// A resource of a .res file, typed and named by number.
void addResource(Bytes& res, unsigned type, unsigned name, const Bytes& data) {
    put32(res, (uint32_t)data.size());
    put32(res, 32); // the header: sizes, type, name and the 16-byte tail
    put16(res, 0xFFFF);
    put16(res, type);
    put16(res, 0xFFFF);
    put16(res, name);
    put32(res, 0);      // data version
    put16(res, 0x1030); // memory flags
    put16(res, 0x0409); // language
    put32(res, 0);      // version
    put32(res, 0);      // characteristics
    res.insert(res.end(), data.begin(), data.end());
    while (res.size() % 4)
        res.push_back(0);
}

// The .res file that windres makes of "1 ICON file.ico": each picture of the
// file as an RT_ICON resource numbered from 1, and the group RT_GROUP_ICON 1
// listing them. Nothing for a file that windres would not read (not an icon
// file, a picture outside the file).
bool iconResources(std::string_view ico, Bytes& res) {
    if (ico.size() < 6 || get16(ico, 0) != 0 || get16(ico, 2) != 1)
        return false;
    unsigned count = get16(ico, 4);
    if (ico.size() < 6 + 16 * (size_t)count)
        return false;
    res.assign(32, 0);
    res[4] = 32;
    res[8] = res[9] = res[12] = res[13] = 0xFF; // the leading empty resource
    Bytes group;
    put16(group, 0);
    put16(group, 1);
    put16(group, count);
    for (unsigned i = 0; i < count; ++i) {
        size_t entry = 6 + 16 * (size_t)i;
        uint32_t bytes = get32(ico, entry + 8), offset = get32(ico, entry + 12);
        if (offset > ico.size() || bytes > ico.size() - offset)
            return false;
        std::string_view picture = ico.substr(offset, bytes);
        addResource(res, 3, i + 1, Bytes(picture.begin(), picture.end()));
        group.insert(group.end(), ico.begin() + (long)entry, ico.begin() + (long)entry + 12);
        put16(group, i + 1);
    }
    addResource(res, 14, 1, group);
    return true;
}

INT_PTR CALLBACK FuzzDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            DestroyWindow(hwnd);
            return TRUE;
        }
        return LOWORD(wParam) == IDOK;
    }
    return FALSE;
}

// A key or character through the dialog manager, as a modeless dialog's
// message loop hands it over, to the control that has the focus.
void key(HWND dialog, UINT message, WPARAM wParam) {
    if (!IsWindow(dialog))
        return;
    HWND focus = GetFocus();
    MSG msg{};
    msg.hwnd = focus && IsChild(dialog, focus) ? focus : dialog;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = 1;
    IsDialogMessage(dialog, &msg);
}

// Every control's text, read back; the answer is checked against its buffer.
void readTexts(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child && IsWindow(dialog);
         child = GetWindow(child, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(child);
        for (int capacity : {4, 512}) {
            std::vector<char> buffer((size_t)capacity + 1, '\x7F');
            UINT n = GetDlgItemText(dialog, id, buffer.data(), capacity);
            if (n >= (UINT)capacity || buffer[n] != '\0' || std::strlen(buffer.data()) != n ||
                buffer[(size_t)capacity] != '\x7F')
                abort();
        }
    }
}

void composeScreen(standin::Desktop& desktop) {
    desktop.gdi().compose();
}

void runDialog(standin::Desktop& desktop, HINSTANCE instance, HWND owner, const Bytes& tpl) {
    standin::parseDialogTemplate(tpl.data(), tpl.size());
    // Decoded within its bytes: the dialog call, which has no size, reads no
    // further than that.
    HWND dialog =
        CreateDialogIndirectParam(instance, (LPCDLGTEMPLATE)tpl.data(), owner, FuzzDialogProc, 0);
    if (!dialog)
        return;
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    composeScreen(desktop);
    for (WPARAM k : {VK_TAB, VK_TAB, VK_DOWN, VK_RIGHT, VK_UP})
        key(dialog, WM_KEYDOWN, k);
    for (WPARAM c : {'a', 'O', '1', ' '})
        key(dialog, WM_CHAR, c);
    key(dialog, WM_SYSCHAR, 'c');
    if (IsWindow(dialog)) {
        SendMessage(dialog, WM_NEXTDLGCTL, 0, 0);
        SendMessage(dialog, WM_NEXTDLGCTL, 1, 0);
    }
    key(dialog, WM_KEYDOWN, VK_RETURN);
    if (IsWindow(dialog))
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    if (IsWindow(dialog)) {
        readTexts(dialog);
        UpdateWindow(dialog);
        composeScreen(desktop);
    }
    key(dialog, WM_KEYDOWN, VK_ESCAPE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    if (IsWindow(dialog))
        abort();
}

void drawIcon(HINSTANCE instance, HWND owner) {
    HICON icon = LoadIcon(instance, MAKEINTRESOURCE(1));
    if (!icon)
        return;
    HDC dc = GetDC(owner);
    struct Release {
        HWND window;
        HDC dc;
        ~Release() { ReleaseDC(window, dc); }
    } release{owner, dc};
    RECT client;
    GetClientRect(owner, &client);
    DrawIcon(dc, 0, 0, icon);
    DrawIcon(dc, client.right - 16, -16, icon);
}

// With TESSALY_FUZZ_VERBOSE set (when running an input by hand), says what
// the stand-in refused.
void refusal(const standin::Failure& f) {
    if (std::getenv("TESSALY_FUZZ_VERBOSE"))
        std::fprintf(stderr, "refused: %s\n", f.what());
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view templ = input, ico;
    if (size_t at = input.find(iconMarker); at != std::string_view::npos) {
        templ = input.substr(0, at);
        ico = input.substr(at + iconMarker.size());
    }
    // The template in a block of its own size, so that nothing reads past it
    // unnoticed.
    Bytes tpl(templ.begin(), templ.end());
    Bytes res;
    bool hasIcon = iconResources(ico, res);
    const StandInModuleImage image = {"FUZZ", nullptr, hasIcon ? res.data() : nullptr,
                                      hasIcon ? res.size() : 0, nullptr};

    fuzz::ScratchDesktop& scratch = fuzz::ScratchDesktop::get();
    scratch.renew();
    standin::Desktop& desktop = scratch.desktop();
    standin::Task& task = desktop.adoptCaller("C:\\TSLY\\FUZZ.EXE", &image);
    HINSTANCE instance = task.instance;

    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = instance;
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = "FuzzOwner";
    if (!RegisterClass(&wc))
        abort();
    HWND owner = CreateWindow("FuzzOwner", "Fuzz", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400,
                              300, nullptr, nullptr, instance, nullptr);
    if (!owner)
        abort();
    UpdateWindow(owner);

    bool refused = false;
    try {
        runDialog(desktop, instance, owner, tpl);
    } catch (const standin::Failure& f) {
        refusal(f);
        refused = true;
    }
    try {
        if (hasIcon)
            drawIcon(instance, owner);
    } catch (const standin::Failure& f) {
        refusal(f);
        refused = true;
    }
    DestroyWindow(owner);
    desktop.endTask(task);
    // The stand-in's own windows give back what they take to draw (a refusal
    // may leave what the call had taken when it stopped).
    if (!refused && !desktop.journal().lines("leak").empty())
        abort();
    return 0;
}

// USER: the system menu. A window with WS_SYSMENU shows the platform's default
// system menu until GetSystemMenu(FALSE) gives it a copy of its own, which the
// program may change (EnableMenuItem) and which GetSystemMenu(TRUE) discards
// again. The stand-in has no other menus.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/window_manager.h"

#include <string>
#include <vector>

using standin::Desktop;
using standin::Window;

namespace standin {

struct MenuItem {
    UINT id = 0; // 0 for a separator
    std::string text;
    UINT state = MF_ENABLED; // MF_GRAYED, MF_DISABLED, MF_CHECKED
};

struct Menu {
    HMENU handle = nullptr;
    std::vector<MenuItem> items;
};

} // namespace standin

namespace {

using standin::Menu;
using standin::MenuItem;

// The system menu of Windows 3.1, every item enabled.
std::vector<MenuItem> defaultSystemMenu() {
    return {{SC_RESTORE, "&Restore", MF_ENABLED},
            {SC_MOVE, "&Move", MF_ENABLED},
            {SC_SIZE, "&Size", MF_ENABLED},
            {SC_MINIMIZE, "Mi&nimize", MF_ENABLED},
            {SC_MAXIMIZE, "Ma&ximize", MF_ENABLED},
            {0, "", MF_SEPARATOR},
            {SC_CLOSE, "&Close\tAlt+F4", MF_ENABLED},
            {0, "", MF_SEPARATOR},
            {SC_TASKLIST, "S&witch To...\tCtrl+Esc", MF_ENABLED}};
}

// The live window whose own system menu has this handle, or null. A menu
// discarded by GetSystemMenu(TRUE) or gone with its window is found nowhere.
Menu* menuOf(HMENU handle) {
    if (!handle)
        return nullptr;
    std::vector<Window*> pending = Desktop::current().windows().topLevel();
    for (size_t i = 0; i < pending.size(); ++i) {
        Window* w = pending[i];
        if (w->systemMenu && w->systemMenu->handle == handle)
            return w->systemMenu.get();
        pending.insert(pending.end(), w->children.begin(), w->children.end());
    }
    return nullptr;
}

MenuItem* itemOf(Menu& menu, UINT item, UINT flags) {
    if (flags & MF_BYPOSITION)
        return item < menu.items.size() ? &menu.items[item] : nullptr;
    for (MenuItem& i : menu.items)
        if (i.id != 0 && i.id == item)
            return &i;
    return nullptr;
}

} // namespace

extern "C" {

HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert) {
    Desktop& d = Desktop::current();
    Window* w = d.windows().find(hwnd);
    if (!w)
        return nullptr;
    if (revert) {
        // Back to the default menu; the window's copy and its handle are gone.
        w->systemMenu.reset();
        return nullptr;
    }
    if (!(w->style & WS_SYSMENU))
        return nullptr;
    if (!w->systemMenu) {
        auto menu = std::make_shared<Menu>();
        menu->handle = d.newHandleOf<HMENU>();
        menu->items = defaultSystemMenu();
        w->systemMenu = std::move(menu);
    }
    return w->systemMenu->handle;
}

// The previous state of the item (MF_ENABLED, MF_GRAYED, MF_DISABLED), or -1
// when the menu has no such item.
BOOL WINAPI EnableMenuItem(HMENU handle, UINT item, UINT flags) {
    Menu* menu = menuOf(handle);
    if (!menu)
        return -1;
    MenuItem* i = itemOf(*menu, item, flags);
    if (!i)
        return -1;
    UINT previous = i->state & (MF_GRAYED | MF_DISABLED);
    i->state = (i->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return (BOOL)previous;
}

UINT WINAPI GetMenuState(HMENU handle, UINT item, UINT flags) {
    Menu* menu = menuOf(handle);
    if (!menu)
        return (UINT)-1;
    MenuItem* i = itemOf(*menu, item, flags);
    return i ? i->state : (UINT)-1;
}

} // extern "C"

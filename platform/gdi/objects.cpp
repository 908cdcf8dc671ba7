// GDI: stock objects. Each has one handle for the whole run.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"

extern "C" HGDIOBJ WINAPI GetStockObject(int index) {
    if (index < WHITE_BRUSH || index > SYSTEM_FIXED_FONT || index == 9 || index == 15)
        return nullptr;
    return (HGDIOBJ)standin::Desktop::current().stockHandle("gdi:" + std::to_string(index));
}

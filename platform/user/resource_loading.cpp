// USER: strings and icons loaded from a program's resources (LoadString,
// LoadIcon), and the system icons.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/resources.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using standin::Desktop;
using standin::IconImage;

namespace {

// The system icons of Windows 3.1: IDI_APPLICATION to IDI_ASTERISK.
constexpr UINT firstSystemIcon = 32512;
constexpr UINT lastSystemIcon = 32516;

// How far a picture is from the screen's icon, 32 x 32 in 16 colours: the size
// counts first, then the colours (fewer than 16 before more).
int distanceFromScreenIcon(const IconImage& image) {
    int size = std::abs(image.width - 32) + std::abs(image.height - 32);
    int bits = image.bitCount ? image.bitCount : image.colorCount == 16 ? 4 : 8;
    int colours = bits <= 4 ? 4 - bits : 4 + bits;
    return size * 100 + colours;
}

} // namespace

namespace standin {

const IconImage* iconPicture(HICON icon) {
    if (!icon)
        return nullptr;
    for (const auto& task : Desktop::current().tasks()) {
        if (task->ended || !task->module)
            continue;
        for (const auto& [name, loaded] : task->module->icons)
            if (loaded.first == icon)
                return loaded.second.get();
    }
    return nullptr;
}

} // namespace standin

extern "C" {

// Copies at most capacity - 1 characters and a terminator and returns their
// count; a missing string (or a module without resources) gives 0 and, where
// there is room, an empty buffer.
int WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int capacity) {
    if (capacity <= 0)
        return 0;
    if (!buffer)
        standin::fail("LoadString of string " + std::to_string(id) + " into a null buffer");
    const standin::ResourceFile* resources = standin::resourcesOf(instance);
    std::optional<std::string> text = resources ? resources->string(id) : std::nullopt;
    size_t n = text ? std::min(text->size(), (size_t)capacity - 1) : 0;
    if (n > 0)
        std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return (int)n;
}

// A system icon (no instance, IDI_*) is a stock handle, the same for the run; a
// program's icon group gives one handle per group, the same on every call, that
// stands for the picture nearest to the screen's 32 x 32 in 16 colours.
HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name) {
    Desktop& d = Desktop::current();
    if (!name)
        return nullptr;
    if (!instance) {
        if (!IS_INTRESOURCE(name))
            return nullptr;
        UINT id = (UINT)(UINT_PTR)name;
        if (id < firstSystemIcon || id > lastSystemIcon)
            return nullptr;
        return (HICON)d.stockHandle("icon:" + std::to_string(id));
    }
    const standin::ResourceFile* resources = standin::resourcesOf(instance);
    std::optional<std::string> key = standin::resourceName(name);
    if (!resources || !key)
        return nullptr;
    const standin::Module& module = *d.findTask(instance)->module;
    if (auto it = module.icons.find(*key); it != module.icons.end())
        return it->second.first;
    std::optional<std::vector<IconImage>> group = resources->iconGroup(name);
    if (!group || group->empty())
        return nullptr;
    auto chosen = std::min_element(group->begin(), group->end(), [](const auto& a, const auto& b) {
        return distanceFromScreenIcon(a) < distanceFromScreenIcon(b);
    });
    HICON icon = d.newHandleOf<HICON>();
    module.icons[*key] = {icon, std::make_shared<const IconImage>(std::move(*chosen))};
    return icon;
}

} // extern "C"

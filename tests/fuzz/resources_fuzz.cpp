// Fuzz target: reading a module's resources, the .res file that windres makes
// (ResourceFile::parse, which decodes every string table, dialog template and
// icon group), the lookups that LoadString, LoadIcon and the dialog calls make
// in it, and a dialog template handed over by itself (parseDialogTemplate, as
// DialogBoxIndirect and CreateDialogIndirect take one).
//
// A malformed file is refused with standin::Failure, which is an answer; any
// other exception, a crash or a sanitizer report is a fault. Checked beyond
// that:
//   - a resource found by number (MAKEINTRESOURCE) is the one found by its
//     text "#number", and one found by name is found by that name in any case
//     of the letters A to Z, as the platform's calls find them;
//   - a template decoded within its size decodes the same by its own counts
//     alone (as the dialog calls, which get no size, decode it), from a copy of
//     exactly its bytes, so that reading one byte past them is a sanitizer
//     report; one that runs past its size is refused either way.
#include <windows.h>

#include "standin/failure.h"
#include "standin/resources.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

bool same(const standin::DialogItem& a, const standin::DialogItem& b) {
    return a.style == b.style && a.exStyle == b.exStyle && a.x == b.x && a.y == b.y &&
           a.cx == b.cx && a.cy == b.cy && a.id == b.id && a.className == b.className &&
           a.text == b.text && a.textOrdinal == b.textOrdinal && a.creationData == b.creationData;
}

bool same(const standin::DialogTemplate& a, const standin::DialogTemplate& b) {
    if (a.style != b.style || a.exStyle != b.exStyle || a.x != b.x || a.y != b.y || a.cx != b.cx ||
        a.cy != b.cy || a.menu != b.menu || a.className != b.className || a.caption != b.caption ||
        a.pointSize != b.pointSize || a.faceName != b.faceName || a.items.size() != b.items.size())
        return false;
    for (size_t i = 0; i < a.items.size(); ++i)
        if (!same(a.items[i], b.items[i]))
            return false;
    return true;
}

// The pictures of an icon group, as their sizes: enough to tell two apart.
std::optional<size_t> picturesOf(const standin::ResourceFile& file, LPCSTR name) {
    auto group = file.iconGroup(name);
    if (!group)
        return std::nullopt;
    size_t bytes = group->size();
    for (const auto& picture : *group)
        bytes = bytes * 31 + picture.data.size();
    return bytes;
}

void lookUp(const standin::ResourceFile& file) {
    for (UINT id : {0u, 1u, 15u, 16u, 100u, 0x10001u})
        if (auto text = file.string(id))
            (void)text->size();
    // By number and by its text.
    for (unsigned n : {1u, 100u, 103u, 2000u, 2003u, 65535u}) {
        std::string text = "#" + std::to_string(n);
        if (file.dialog(MAKEINTRESOURCE(n)) != file.dialog(text.c_str()) ||
            picturesOf(file, MAKEINTRESOURCE(n)) != picturesOf(file, text.c_str()))
            abort();
    }
    // By name in any case.
    const char* const names[][3] = {{"TSLY", "tsly", "Tsly"},
                                    {"GETPATH", "getpath", "GetPath"},
                                    {"HELLOBOX", "hellobox", "HelloBox"}};
    for (const auto& forms : names)
        for (const char* form : forms)
            if (file.dialog(form) != file.dialog(forms[0]) ||
                picturesOf(file, form) != picturesOf(file, forms[0]))
                abort();
    for (LPCSTR name : {"#", "#99999"})
        (void)file.dialog(name);
}

// The template decoded with its size, and by its own counts from a copy of
// exactly its bytes.
void decodeTemplate(const uint8_t* data, size_t size) {
    std::optional<standin::DialogTemplate> sized;
    try {
        sized = standin::parseDialogTemplate(data, size);
    } catch (const standin::Failure&) {
    }
    // A template refused within its size is one that the dialog calls would
    // read past its end: the fault of the program that hands it over.
    if (!sized)
        return;
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size]);
    std::memcpy(copy.get(), data, size);
    standin::DialogTemplate byCounts = standin::parseDialogTemplate(copy.get(), SIZE_MAX);
    if (!same(*sized, byCounts))
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        lookUp(*standin::ResourceFile::parse(data, size));
    } catch (const standin::Failure&) {
    }
    decodeTemplate(data, size);
    // A resource name as a program passes it: a text, "#123" or a name.
    std::string name(reinterpret_cast<const char*>(data), size);
    standin::resourceName(name.c_str());
    return 0;
}

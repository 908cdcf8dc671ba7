// Fuzz target: reading a module's resources, the .res file that windres makes
// (ResourceFile::parse, which decodes every string table, dialog template and
// icon group), the lookups that LoadString, LoadIcon and the dialog calls make
// in it, and a dialog template handed over by itself (parseDialogTemplate, as
// DialogBoxIndirect and CreateDialogIndirect take one).
//
// A malformed file is refused with standin::Failure, which is an answer; any
// other exception, a crash or a sanitizer report is a fault.
#include <windows.h>

#include "standin/failure.h"
#include "standin/resources.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void lookUp(const standin::ResourceFile& file) {
    for (UINT id : {0u, 1u, 15u, 16u, 100u, 0x10001u})
        if (auto text = file.string(id))
            (void)text->size();
    const LPCSTR names[] = {MAKEINTRESOURCE(1), MAKEINTRESOURCE(100), "#1", "TSLY", "#", "#99999"};
    for (LPCSTR name : names) {
        if (const standin::DialogTemplate* dialog = file.dialog(name))
            (void)dialog->items.size();
        if (auto group = file.iconGroup(name))
            for (const auto& picture : *group)
                (void)picture.data.size();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        lookUp(*standin::ResourceFile::parse(data, size));
    } catch (const standin::Failure&) {
    }
    try {
        standin::parseDialogTemplate(data, size);
    } catch (const standin::Failure&) {
    }
    // A resource name as a program passes it: a text, "#123" or a name.
    std::string name(reinterpret_cast<const char*>(data), size);
    standin::resourceName(name.c_str());
    return 0;
}

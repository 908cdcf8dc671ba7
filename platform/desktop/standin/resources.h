// resources.h - a program module's resources, read from the standard .res file
// that windres compiles from the program's .rc (the same .rc that the Windows
// build links into the .EXE). Implemented in platform/kernel/resources.cpp.
//
// Texts are held in the Windows ANSI character set (code page 1252), as the
// program's ANSI calls give them.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// One control of a dialog template.
struct DialogItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0; // dialog units
    int id = 0;                         // -1 for the statics that have none (0xFFFF)
    // The control's class: "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR" or
    // "COMBOBOX" for the predefined classes, else the name as written.
    std::string className;
    std::string text;     // the title, when it is a text
    int textOrdinal = -1; // the title, when it is a resource number (an icon's)
    std::vector<BYTE> creationData;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::string menu;                   // empty: none
    std::string className;              // empty: the platform's dialog class
    std::string caption;
    int pointSize = 0;    // with DS_SETFONT
    std::string faceName; // with DS_SETFONT
    std::vector<DialogItem> items;
};

// One picture of an icon group.
struct IconImage {
    int width = 0;
    int height = 0;
    int colorCount = 0; // 16 for a 16-colour picture, 0 for 256 or more
    int bitCount = 0;
    std::vector<BYTE> data; // the RT_ICON resource: a DIB with its mask
};

class ResourceFile {
public:
    // Reads a .res file; fails loudly (standin::Failure) when it is malformed.
    static std::shared_ptr<const ResourceFile> parse(const unsigned char* data, size_t size);

    // A string of the string table, or nothing when the table has none.
    std::optional<std::string> string(UINT id) const;
    // A dialog template by name or number (MAKEINTRESOURCE), or null.
    const DialogTemplate* dialog(LPCSTR name) const;
    // The pictures of an icon group by name or number, or nothing.
    std::optional<std::vector<IconImage>> iconGroup(LPCSTR name) const;

    struct Impl;
    explicit ResourceFile(std::unique_ptr<Impl> impl);
    ~ResourceFile();

private:
    std::unique_ptr<Impl> impl_;
};

// The resources of the module of a task's instance; null when it has none.
const ResourceFile* resourcesOf(HINSTANCE instance);

} // namespace standin

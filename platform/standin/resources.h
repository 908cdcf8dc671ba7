// resources.h - a program module's resources, read from the standard 32-bit
// .res file that windres compiles from the program's .rc (the same .rc that the
// Windows build links into the .EXE). Implemented in platform/kernel/resources.cpp;
// LoadString and LoadIcon, which use it, in platform/user/resource_loading.cpp.
//
// Texts are held in the Windows ANSI character set (code page 1252), as the
// program's ANSI calls give them. Windows 3.1 resources hold nothing else: a
// text with a character that the code page lacks fails when the file is read.
//
// Names: a resource is named by number (MAKEINTRESOURCE, or the text "#123")
// or by a name, matched without regard to the case of A to Z.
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
    std::string text;               // the title, when it is a text
    int textOrdinal = -1;           // the title, when it is a resource number (an icon's)
    std::vector<BYTE> creationData; // the bytes after the template's count word
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::string menu;                   // empty: none; "#5" for menu resource 5
    std::string className;              // empty: the platform's dialog class
    std::string caption;
    int pointSize = 0;    // with DS_SETFONT
    std::string faceName; // with DS_SETFONT
    std::vector<DialogItem> items;
};

// Decodes a dialog template in the 32-bit layout that the platform's dialog
// calls take, DLGTEMPLATE or DLGTEMPLATEEX (told apart by its first words),
// field by field. The extended form's help ids and font weight, italic flag and
// character set are read past: Windows 3.1 has none of them. Fails loudly
// (standin::Failure, naming `what`) when the template is malformed or runs past
// `size` bytes. For a template that a program hands over by pointer alone, the
// size is unknown: pass SIZE_MAX, and the template's own counts bound the reading.
DialogTemplate parseDialogTemplate(const void* data, size_t size,
                                   const std::string& what = "the dialog template");

// One picture of an icon group.
struct IconImage {
    int width = 0;
    int height = 0;
    int colorCount = 0; // 16 for a 16-colour picture, 0 for 256 or more
    int bitCount = 0;
    std::vector<BYTE> data; // the RT_ICON resource: a DIB (header, colours, bits) with its mask
};

class ResourceFile {
public:
    // Reads a .res file and decodes every string table, dialog template and icon
    // group in it; fails loudly (standin::Failure) when it or any of those is
    // malformed or cut short. Resources of other types are passed over.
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

// The one form of a resource name that a program passes: "#123" for a number
// (MAKEINTRESOURCE(123), or the text "#123"), else the name in capitals;
// nothing for a "#" that is not followed by a number up to 65535.
std::optional<std::string> resourceName(LPCSTR name);

// The resources of the module of a task's instance; null when it has none (no
// such task, a simulated program, a module without a .res). Parsed on first use
// and kept with the module; fails loudly when the module's .res is malformed.
const ResourceFile* resourcesOf(HINSTANCE instance);

// The picture of a program's icon that LoadIcon chose for the screen (the
// picture nearest to 32 x 32 in 16 colours), for the GDI to draw; null for a
// system icon (IDI_*) and for a handle that is not a program's icon.
const IconImage* iconPicture(HICON icon);

} // namespace standin

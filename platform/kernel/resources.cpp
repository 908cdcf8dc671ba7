// KERNEL: a module's resources, read from the 32-bit .res file that windres
// makes from the program's .rc.
//
// The file is a row of resources, each a header and its data, both starting on
// a 4-byte boundary. The header holds the data's size, its own size, the type
// and the name (each a number, 0xFFFF then a word, or a zero-ended UTF-16
// name), padding to 4 bytes, and five fixed fields (16 bytes). The first
// resource is an empty one, which marks the file as a 32-bit .res file.
//
// Every string table, dialog template and icon group is decoded when the file
// is read, so that a malformed one fails at once, with a message that names
// it. Every read is checked against the size of what it reads from.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/resources.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>

namespace standin {

namespace {

constexpr WORD rtIcon = 3;
constexpr WORD rtDialog = 5;
constexpr WORD rtString = 6;
constexpr WORD rtGroupIcon = 14;

// The fields of a resource header after its names.
constexpr size_t fixedHeaderTail = 16;

std::string hex(DWORD value, int digits) {
    static const char digitsOf[] = "0123456789abcdef";
    std::string text = "0x";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text += digitsOf[(value >> shift) & 0xF];
    return text;
}

// Windows code page 1252 at 0x80 to 0x9F; 0 where the code page has no
// character (those five bytes stand for the Unicode controls of the same value).
constexpr char16_t cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code page 1252 byte of a character; 0 when the code page lacks it.
unsigned char ansiOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return (unsigned char)c;
    for (int i = 0; i < 32; ++i)
        if (cp1252High[i] == c || (cp1252High[i] == 0 && c == 0x80 + i))
            return (unsigned char)(0x80 + i);
    return 0;
}

// A text in code page 1252 into `out`; the first character that the code page
// lacks, if any. Windows 3.1 holds its resources' texts in that code page, so
// such a character (which Win32 would replace by a look-alike or '?') is a
// fault of the .rc, and the callers fail on it.
std::optional<char16_t> toAnsi(const std::u16string& text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (char16_t c : text) {
        unsigned char b = ansiOf(c);
        if (c != 0 && b == 0)
            return c;
        out += (char)b;
    }
    return std::nullopt;
}

std::string lacking(char16_t c) {
    return "holds the character U+" + hex(c, 4).substr(2) +
           ", which the Windows ANSI code page (1252) lacks";
}

// A number, or a text, read from a template or a resource header.
struct NameOrNumber {
    bool isNumber = false;
    WORD number = 0;
    std::string text; // in code page 1252
};

// Reads little-endian fields from a block of bytes, each read checked against
// the block's size; a read past the end fails, naming what was read and where.
class Reader {
public:
    Reader(const unsigned char* data, size_t size, std::string what)
        : data_(data), size_(size), what_(std::move(what)) {}

    size_t offset() const { return offset_; }
    size_t size() const { return size_; }
    void seek(size_t offset) {
        if (offset > size_)
            failAt("its end", offset - offset_);
        offset_ = offset;
    }

    WORD word(const char* field) {
        need(2, field);
        WORD w = (WORD)(data_[offset_] | data_[offset_ + 1] << 8);
        offset_ += 2;
        return w;
    }
    DWORD dword(const char* field) {
        need(4, field);
        DWORD d = (DWORD)data_[offset_] | (DWORD)data_[offset_ + 1] << 8 |
                  (DWORD)data_[offset_ + 2] << 16 | (DWORD)data_[offset_ + 3] << 24;
        offset_ += 4;
        return d;
    }
    BYTE byte(const char* field) {
        need(1, field);
        return data_[offset_++];
    }
    short shortValue(const char* field) { return (short)word(field); }

    const unsigned char* bytes(size_t n, const char* field) {
        need(n, field);
        const unsigned char* p = data_ + offset_;
        offset_ += n;
        return p;
    }

    // A zero-ended UTF-16 text.
    std::u16string utf16(const char* field) {
        std::u16string text;
        for (;;) {
            if (size_ - offset_ < 2)
                failAt(std::string(field) + " (a text without its end)", 2);
            WORD c = word(field);
            if (c == 0)
                return text;
            text += (char16_t)c;
        }
    }
    std::string text(const char* field) {
        std::string out;
        if (auto c = toAnsi(utf16(field), out))
            fail(std::string(field) + " " + lacking(*c));
        return out;
    }

    // A number (0xFFFF, then the number) or a zero-ended UTF-16 text.
    NameOrNumber nameOrNumber(const char* field) {
        NameOrNumber n;
        need(2, field);
        if (data_[offset_] == 0xFF && data_[offset_ + 1] == 0xFF) {
            offset_ += 2;
            n.isNumber = true;
            n.number = word(field);
        } else {
            n.text = text(field);
        }
        return n;
    }

    // Skips to the next multiple of `to`, counted from the block's start.
    void align(size_t to, const char* field) {
        size_t pad = (to - offset_ % to) % to;
        need(pad, field);
        offset_ += pad;
    }

    [[noreturn]] void fail(const std::string& why) const {
        standin::fail(what_ + " is malformed: " + why);
    }

private:
    void need(size_t n, const char* field) const {
        if (n > size_ - offset_)
            failAt(field, n);
    }
    [[noreturn]] void failAt(const std::string& field, size_t n) const {
        standin::fail(
            what_ + " is cut short: " + field + " needs " + std::to_string(n) +
            " bytes at offset " + std::to_string(offset_) + ", " +
            (size_ == SIZE_MAX ? std::string("past the end") : "of " + std::to_string(size_)));
    }

    const unsigned char* data_;
    size_t size_;
    size_t offset_ = 0;
    std::string what_;
};

// A resource's name as the maps hold it: a number, or a name in capitals.
struct ResourceKey {
    int number = -1; // -1 for a name
    std::string name;
    auto operator<=>(const ResourceKey&) const = default;
};

ResourceKey keyOf(const NameOrNumber& n) {
    return n.isNumber ? ResourceKey{n.number, {}} : ResourceKey{-1, upperAZ(n.text)};
}

// The key of a name that a program passes: MAKEINTRESOURCE, "#123" or a name.
std::optional<ResourceKey> keyOf(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return ResourceKey{(int)(WORD)(UINT_PTR)name, {}};
    if (name[0] == '#') {
        unsigned long number = 0;
        const char* p = name + 1;
        if (!*p)
            return std::nullopt;
        for (; *p; ++p) {
            if (*p < '0' || *p > '9' || number > 0xFFFF)
                return std::nullopt;
            number = number * 10 + (unsigned long)(*p - '0');
        }
        if (number > 0xFFFF)
            return std::nullopt;
        return ResourceKey{(int)number, {}};
    }
    return ResourceKey{-1, upperAZ(name)};
}

std::string describe(const NameOrNumber& n) {
    return n.isNumber ? std::to_string(n.number) : "\"" + n.text + "\"";
}

// The predefined control classes, by the atom that a template gives for them.
const char* predefinedClass(WORD atom) {
    switch (atom) {
    case 0x80:
        return "BUTTON";
    case 0x81:
        return "EDIT";
    case 0x82:
        return "STATIC";
    case 0x83:
        return "LISTBOX";
    case 0x84:
        return "SCROLLBAR";
    case 0x85:
        return "COMBOBOX";
    }
    return nullptr;
}

std::string className(Reader& r, const NameOrNumber& cls) {
    if (!cls.isNumber)
        return cls.text;
    if (const char* name = predefinedClass(cls.number))
        return name;
    r.fail("a class given by the atom " + hex(cls.number, 4) +
           ", which is not one of the predefined control classes (0x0080 to 0x0085)");
}

// A control of a dialog template; `extended` for the DLGITEMTEMPLATEEX layout.
DialogItem parseItem(Reader& r, bool extended) {
    DialogItem item;
    r.align(4, "the padding before a control");
    if (extended) {
        r.dword("a control's help id");
        item.exStyle = r.dword("a control's extended style");
        item.style = r.dword("a control's style");
    } else {
        item.style = r.dword("a control's style");
        item.exStyle = r.dword("a control's extended style");
    }
    item.x = r.shortValue("a control's position");
    item.y = r.shortValue("a control's position");
    item.cx = r.shortValue("a control's size");
    item.cy = r.shortValue("a control's size");
    DWORD id = extended ? r.dword("a control's id") : r.word("a control's id");
    // Ids are 16-bit numbers; 0xFFFF (and the extended form's -1) is "no id".
    item.id = id == 0xFFFF || id == 0xFFFFFFFF ? -1 : (int)id;
    item.className = className(r, r.nameOrNumber("a control's class"));
    NameOrNumber title = r.nameOrNumber("a control's title");
    if (title.isNumber)
        item.textOrdinal = title.number;
    else
        item.text = title.text;
    WORD extra = r.word("a control's creation data count");
    const unsigned char* data = r.bytes(extra, "a control's creation data");
    item.creationData.assign(data, data + extra);
    return item;
}

} // namespace

DialogTemplate parseDialogTemplate(const void* data, size_t size, const std::string& what) {
    if (!data && size > 0)
        standin::fail(what + " is a null pointer");
    Reader r(static_cast<const unsigned char*>(data), size, what);
    DialogTemplate t;
    WORD version = r.word("the template's first word");
    WORD signature = r.word("the template's second word");
    bool extended = version == 1 && signature == 0xFFFF;
    if (extended) {
        r.dword("the help id");
        t.exStyle = r.dword("the extended style");
        t.style = r.dword("the style");
    } else {
        t.style = (DWORD)version | (DWORD)signature << 16;
        t.exStyle = r.dword("the extended style");
    }
    WORD count = r.word("the number of controls");
    t.x = r.shortValue("the position");
    t.y = r.shortValue("the position");
    t.cx = r.shortValue("the size");
    t.cy = r.shortValue("the size");
    NameOrNumber menu = r.nameOrNumber("the menu");
    if (menu.isNumber)
        t.menu = "#" + std::to_string(menu.number);
    else
        t.menu = menu.text;
    NameOrNumber cls = r.nameOrNumber("the dialog class");
    if (cls.isNumber)
        r.fail("its dialog class is given by an atom (" + hex(cls.number, 4) +
               "): only a class name, or none, is read");
    t.className = cls.text;
    t.caption = r.text("the caption");
    if (t.style & DS_SETFONT) {
        t.pointSize = r.word("the font's point size");
        if (extended) {
            r.word("the font's weight");
            r.byte("the font's italic flag");
            r.byte("the font's character set");
        }
        t.faceName = r.text("the font's face name");
    }
    for (WORD i = 0; i < count; ++i)
        t.items.push_back(parseItem(r, extended));
    return t;
}

struct ResourceFile::Impl {
    std::map<UINT, std::string> strings;
    std::map<ResourceKey, DialogTemplate> dialogs;
    std::map<ResourceKey, std::vector<IconImage>> iconGroups;
};

namespace {

struct RawResource {
    NameOrNumber type;
    NameOrNumber name;
    WORD language = 0;
    const unsigned char* data = nullptr;
    size_t size = 0;
};

std::string describe(const RawResource& res) {
    return "type " + describe(res.type) + ", name " + describe(res.name);
}

// A block of 16 strings: string ids (block - 1) * 16 to (block - 1) * 16 + 15,
// each a count of UTF-16 characters and the characters. An empty one is absent.
void parseStringBlock(const RawResource& res, std::map<UINT, std::string>& strings) {
    if (!res.name.isNumber || res.name.number == 0 || res.name.number > 4096)
        standin::fail("the string table block " + describe(res.name) +
                      " is malformed: a block is named by a number from 1 to 4096");
    Reader r(res.data, res.size, "the string table block " + std::to_string(res.name.number));
    UINT first = (UINT)(res.name.number - 1) * 16;
    for (UINT i = 0; i < 16; ++i) {
        WORD length = r.word("a string's length");
        std::u16string text;
        text.reserve(length);
        const unsigned char* p = r.bytes((size_t)length * 2, "a string's characters");
        for (WORD c = 0; c < length; ++c)
            text += (char16_t)(p[2 * c] | p[2 * c + 1] << 8);
        std::string ansi;
        if (auto c = toAnsi(text, ansi))
            r.fail("string " + std::to_string(first + i) + " " + lacking(*c));
        if (length > 0)
            strings[first + i] = std::move(ansi);
    }
}

// An icon group: a header (0, 1 for icons, the count), then per picture its
// width, height, colour count, a reserved byte, planes, bits a pixel, the size
// of its RT_ICON resource and that resource's number.
std::vector<IconImage> parseIconGroup(const RawResource& res,
                                      const std::map<ResourceKey, const RawResource*>& icons) {
    Reader r(res.data, res.size, "the icon group " + describe(res.name));
    if (r.word("the reserved word") != 0)
        r.fail("its reserved word is not 0");
    WORD kind = r.word("the resource kind");
    if (kind != 1)
        r.fail("it is of kind " + std::to_string(kind) + ", not 1 (icons)");
    WORD count = r.word("the number of pictures");
    std::vector<IconImage> pictures;
    for (WORD i = 0; i < count; ++i) {
        IconImage image;
        BYTE width = r.byte("a picture's width");
        BYTE height = r.byte("a picture's height");
        image.width = width ? width : 256;
        image.height = height ? height : 256;
        image.colorCount = r.byte("a picture's colour count");
        r.byte("a picture's reserved byte");
        r.word("a picture's planes");
        image.bitCount = r.word("a picture's bits a pixel");
        DWORD bytes = r.dword("a picture's size");
        WORD id = r.word("a picture's icon number");
        auto it = icons.find(ResourceKey{id, {}});
        if (it == icons.end())
            r.fail("picture " + std::to_string(i + 1) + " is the icon " + std::to_string(id) +
                   ", which the file does not hold");
        const RawResource& icon = *it->second;
        if (icon.size != bytes)
            r.fail("picture " + std::to_string(i + 1) + " says " + std::to_string(bytes) +
                   " bytes, but the icon " + std::to_string(id) + " has " +
                   std::to_string(icon.size));
        // A picture is a DIB: at least its BITMAPINFOHEADER.
        Reader dib(icon.data, icon.size, "the icon " + std::to_string(id));
        DWORD headerSize = dib.dword("the picture's header size");
        if (headerSize < 40 || headerSize > icon.size)
            dib.fail("its picture's header size is " + std::to_string(headerSize));
        if (image.bitCount == 0) {
            dib.seek(14);
            image.bitCount = dib.word("the picture's bits a pixel");
        }
        image.data.assign(icon.data, icon.data + icon.size);
        pictures.push_back(std::move(image));
    }
    return pictures;
}

// Reads the resource at the reader's offset.
RawResource readResource(Reader& r, int index) {
    RawResource res;
    size_t start = r.offset();
    DWORD dataSize = r.dword("a resource's data size");
    DWORD headerSize = r.dword("a resource's header size");
    if (headerSize % 4 != 0 || headerSize < 8 + 4 + 4 + fixedHeaderTail)
        r.fail("resource " + std::to_string(index) + " at offset " + std::to_string(start) +
               " has a header size of " + std::to_string(headerSize) +
               " bytes (at least 32, a multiple of 4)");
    if (headerSize > r.size() - start)
        r.fail("resource " + std::to_string(index) + " at offset " + std::to_string(start) +
               " has a header of " + std::to_string(headerSize) + " bytes, beyond the file's " +
               std::to_string(r.size()) + " bytes");
    // The names are read within the header alone.
    size_t headerEnd = start + headerSize;
    Reader names(r.bytes(headerSize - 8, "a resource's header"), headerSize - 8,
                 "the header of resource " + std::to_string(index) + " at offset " +
                     std::to_string(start));
    res.type = names.nameOrNumber("the type");
    res.name = names.nameOrNumber("the name");
    names.align(4, "the padding after the names");
    if (names.size() - names.offset() != fixedHeaderTail)
        names.fail("its names and fixed fields take " +
                   std::to_string(8 + names.offset() + fixedHeaderTail) + " bytes, its size says " +
                   std::to_string(headerSize));
    names.dword("the data version");
    names.word("the memory flags");
    res.language = names.word("the language");
    if (dataSize > r.size() - headerEnd)
        r.fail("resource " + std::to_string(index) + " (" + describe(res) + ") has " +
               std::to_string(dataSize) + " bytes of data at offset " + std::to_string(headerEnd) +
               ", beyond the file's " + std::to_string(r.size()) + " bytes");
    res.data = r.bytes(dataSize, "a resource's data");
    res.size = dataSize;
    r.align(4, "the padding after a resource's data");
    return res;
}

} // namespace

std::shared_ptr<const ResourceFile> ResourceFile::parse(const unsigned char* data, size_t size) {
    if (!data && size > 0)
        standin::fail("the resource file is a null pointer");
    Reader r(data, size, "the resource file");
    // The leading empty resource: no data, a 32-byte header, type 0 and name 0.
    static const unsigned char empty[32] = {0,    0,    0, 0, 32,   0,    0, 0,
                                            0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
    if (size < sizeof empty || std::memcmp(data, empty, sizeof empty) != 0)
        standin::fail(std::string("the resource file is not a 32-bit .res file: it does not "
                                  "begin with the empty resource") +
                      (size > 0 && data[0] == 0xFF ? " (it looks like a 16-bit one)" : ""));
    r.seek(sizeof empty);

    std::vector<RawResource> resources;
    std::map<std::tuple<ResourceKey, ResourceKey>, WORD> seen;
    while (r.offset() < size) {
        RawResource res = readResource(r, (int)resources.size() + 1);
        auto [it, added] = seen.emplace(std::tuple{keyOf(res.type), keyOf(res.name)}, res.language);
        if (!added)
            standin::fail("the resource file holds two resources of " + describe(res) +
                          " (languages " + hex(it->second, 4) + " and " + hex(res.language, 4) +
                          "): the stand-in reads files of one language");
        resources.push_back(res);
    }

    auto impl = std::make_unique<Impl>();
    std::map<ResourceKey, const RawResource*> icons;
    for (const RawResource& res : resources)
        if (res.type.isNumber && res.type.number == rtIcon)
            icons[keyOf(res.name)] = &res;
    for (const RawResource& res : resources) {
        if (!res.type.isNumber)
            continue;
        switch (res.type.number) {
        case rtString:
            parseStringBlock(res, impl->strings);
            break;
        case rtDialog:
            impl->dialogs[keyOf(res.name)] = parseDialogTemplate(
                res.data, res.size, "the dialog template " + describe(res.name));
            break;
        case rtGroupIcon:
            impl->iconGroups[keyOf(res.name)] = parseIconGroup(res, icons);
            break;
        }
    }
    return std::make_shared<const ResourceFile>(std::move(impl));
}

ResourceFile::ResourceFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ResourceFile::~ResourceFile() = default;

std::optional<std::string> ResourceFile::string(UINT id) const {
    auto it = impl_->strings.find(LOWORD(id)); // string ids are 16-bit numbers
    if (it == impl_->strings.end())
        return std::nullopt;
    return it->second;
}

const DialogTemplate* ResourceFile::dialog(LPCSTR name) const {
    if (!name)
        return nullptr;
    auto key = keyOf(name);
    if (!key)
        return nullptr;
    auto it = impl_->dialogs.find(*key);
    return it == impl_->dialogs.end() ? nullptr : &it->second;
}

std::optional<std::vector<IconImage>> ResourceFile::iconGroup(LPCSTR name) const {
    if (!name)
        return std::nullopt;
    auto key = keyOf(name);
    if (!key)
        return std::nullopt;
    auto it = impl_->iconGroups.find(*key);
    if (it == impl_->iconGroups.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> resourceName(LPCSTR name) {
    if (!name)
        return std::nullopt;
    auto key = keyOf(name);
    if (!key)
        return std::nullopt;
    return key->number >= 0 ? "#" + std::to_string(key->number) : key->name;
}

const ResourceFile* resourcesOf(HINSTANCE instance) {
    Task* task = Desktop::current().findTask(instance);
    if (!task || !task->module || !task->module->image)
        return nullptr;
    const Module& module = *task->module;
    if (!module.resources) {
        const StandInModuleImage& image = *module.image;
        if (!image.resources || image.resourcesSize == 0)
            return nullptr;
        try {
            module.resources = ResourceFile::parse(image.resources, image.resourcesSize);
        } catch (const Failure& f) {
            standin::fail("the resources of the module " + module.name + ": " + f.what());
        }
    }
    return module.resources.get();
}

} // namespace standin

// The resource reader: the fixture (tests/fixtures/resources.rc, compiled by
// windres) decoded field by field, and malformed or cut .res data failing with
// a clear error instead of reading past its end.
#include <windows.h>

#include "session_fixture.h"
#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/gdi.h"
#include "standin/resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

// The fixture, compiled and embedded by the build (tessaly_test's RC).
extern "C" const StandInModuleImage standin_module_image;

namespace {

using standin::DialogItem;
using standin::DialogTemplate;
using standin::Failure;
using standin::ResourceFile;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

using Bytes = std::vector<unsigned char>;

constexpr DWORD WS_EX_CLIENTEDGE_ = 0x0200; // not among the stand-in's Windows 3.1 names
constexpr DWORD CBS_DROPDOWNLIST_ = 0x0003;
constexpr DWORD BI_RLE4_ = 2;

// Copies the embedded resources into a vector of its own on each call, so that a test can cut or
// patch its bytes without touching the image the other tests read.
Bytes fixture() {
    return Bytes(standin_module_image.resources,
                 standin_module_image.resources + standin_module_image.resourcesSize);
}

// Callers often pass a temporary, as in parse(fixture()), which is gone at the end of that
// statement while the returned file is still in use. The tests therefore rely on the reader
// keeping nothing that points into `bytes`.
std::shared_ptr<const ResourceFile> parse(const Bytes& bytes) {
    return ResourceFile::parse(bytes.data(), bytes.size());
}

// Turns the outcome of `f` into text, so that success and failure can be compared in one way: the
// message of a Failure, or "(no failure)" when `f` returns. An exception of another type is not
// caught here and fails the test by itself.
std::string failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Failure& e) {
        return e.what();
    }
    return "(no failure)";
}

// ---------------------------------------------------------------------------
// The fixture, decoded.

TEST(ResourceFile, EveryStringOfTheTableInCodePage1252) {
    auto file = parse(fixture());
    struct Case {
        UINT id;
        std::string text;
    };
    // 30 times 10 digits make 300 characters, so with "Long: " the string has 306, a length that
    // does not fit in one byte.
    std::string digits;
    for (int i = 0; i < 30; ++i)
        digits += "0123456789";
    // Strings are stored in blocks of 16: number n is in block n / 16 + 1, at place n % 16. So 15
    // is the last of block 1, 16 the first of block 2, 1008 the first of block 64 and 65535 the
    // last of block 4096. In the fourth text the letter j and the space also end the hex escapes
    // before them, which would otherwise take in further hex digits.
    const Case cases[] = {
        {1, "Plain"},
        {15, "Last of the first block"},
        {16, "First of the second block"},
        {256, "Tessaly"},
        {1008, "Line one\nLine two: d\xE9j\xE0 vu for 5 \x80"},
        {2049, "Long: " + digits},
        {65535, "The last number"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(file->string(c.id), c.text) << "string " << c.id;
    // Missing: in a block that has others, in a block that has none, and the
    // high word of the number, which string numbers do not have.
    for (UINT id : {0u, 2u, 14u, 17u, 255u, 1007u, 4096u, 65534u})
        EXPECT_EQ(file->string(id), std::nullopt) << "string " << id;
    // Just the low word counts: 0x10001 is looked up as 1.
    EXPECT_EQ(file->string(0x10001), "Plain");
}

// Puts the compared fields of a control into one line of text, so that a mismatch prints as
// something readable and a whole dialog compares as a list of strings. A field left out here is a
// field the dialog tests do not check.
std::string describe(const DialogItem& i) {
    char text[200];
    std::snprintf(text, sizeof text, "%s id=%d style=0x%08lx ex=0x%lx at %d,%d size %dx%d", //
                  i.className.c_str(), i.id, (unsigned long)i.style, (unsigned long)i.exStyle, i.x,
                  i.y, i.cx, i.cy);
    std::string d = text;
    // A title is either a number or a text. With textOrdinal at 0 or above the text is not shown,
    // so an item must have -1 there for its text to be compared.
    d += i.textOrdinal >= 0 ? " title #" + std::to_string(i.textOrdinal) : " \"" + i.text + "\"";
    for (BYTE b : i.creationData)
        d += " " + std::to_string(b);
    return d;
}

std::vector<std::string> describeItems(const DialogTemplate& t) {
    std::vector<std::string> items;
    for (const auto& i : t.items)
        items.push_back(describe(i));
    return items;
}

// Builds an expected control. WS_CHILD and WS_VISIBLE are added to every style, so callers name
// just the rest, and a hidden control has to have WS_VISIBLE taken out afterwards. The creation
// data stays empty unless the caller fills it.
DialogItem item(const char* cls, int id, DWORD style, short x, short y, short cx, short cy,
                const char* text = "", int ordinal = -1, DWORD exStyle = 0) {
    DialogItem i;
    i.className = cls;
    i.id = id;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.exStyle = exStyle;
    i.x = x, i.y = y, i.cx = cx, i.cy = cy;
    i.text = text;
    i.textOrdinal = ordinal;
    return i;
}

// Runs the expected items through the same describe() as the decoded ones, so both sides of a
// comparison have the same format.
std::vector<std::string> describeAll(const std::vector<DialogItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items)
        out.push_back(describe(i));
    return out;
}

TEST(ResourceFile, ANumberedDialogFieldByField) {
    auto file = parse(fixture());
    const DialogTemplate* t = file->dialog(MAKEINTRESOURCE(2003));
    ASSERT_NE(t, nullptr);
    // DS_SETFONT in the style says that a point size and a face name follow the caption, which the
    // last two field checks below read. A template without it ends its header at the caption.
    EXPECT_EQ(t->style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(t->exStyle, 0u);
    // Position and size are in dialog units, as the template stores them, not in pixels.
    EXPECT_EQ(std::vector<int>({t->x, t->y, t->cx, t->cy}), std::vector<int>({8, 16, 131, 126}));
    EXPECT_EQ(t->menu, "");
    EXPECT_EQ(t->className, "");
    EXPECT_EQ(t->caption, "Configure Tessaly");
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->faceName, "Helv");
    // windres gives an ICON control no size: the control takes the icon's.
    EXPECT_THAT(
        describeItems(*t),
        ElementsAreArray(describeAll({
            item("STATIC", -1, SS_LEFT | WS_GROUP, 8, 8, 116, 8, "Directory:"),
            item("STATIC", 1004, SS_LEFT | WS_GROUP, 8, 18, 116, 8),
            item("LISTBOX", 1002, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 8,
                 32, 60, 92),
            item("BUTTON", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 76, 68, 48, 14, "&OK"),
            item("BUTTON", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 76, 84, 48, 14, "&Cancel"),
            item("EDIT", 107, ES_LEFT | ES_PASSWORD | WS_BORDER | WS_TABSTOP, 71, 45, 80, 14),
            item("STATIC", 108, SS_ICON, 3, 3, 0, 0),
            item("STATIC", 109, SS_ICON, 100, 3, 0, 0, "", 5),
        })));
}

TEST(ResourceFile, ANamedDialogWithAHiddenDisabledListBox) {
    auto file = parse(fixture());
    const DialogTemplate* t = file->dialog("GETPATH");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->style,
              WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(std::vector<int>({t->x, t->y, t->cx, t->cy}), std::vector<int>({0, 0, 172, 67}));
    EXPECT_EQ(t->caption, "Tessaly Setup");
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->faceName, "System");
    // The box starts at y 71 while the dialog is only 67 units high, so it lies below the visible
    // part as well as being hidden and disabled.
    DialogItem hidden = item(
        "LISTBOX", 1002, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_DISABLED,
        48, 71, 74, 17);
    // item() has set WS_VISIBLE, which this control must not have.
    hidden.style &= ~WS_VISIBLE;
    EXPECT_THAT(
        describeItems(*t),
        ElementsAreArray(describeAll({
            item("STATIC", -1, SS_CENTER | WS_GROUP, 10, 8, 152, 16, "Where to?"),
            item("EDIT", 1001, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 29, 153, 12),
            item("BUTTON", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 41, 48, 42, 12, "&Continue"),
            item("BUTTON", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 89, 48, 42, 12, "&Exit"),
            hidden,
        })));
}

TEST(ResourceFile, TheExtendedLayoutAndATemplateWithoutFont) {
    auto file = parse(fixture());
    const DialogTemplate* ex = file->dialog("Extended");
    ASSERT_NE(ex, nullptr);
    EXPECT_EQ(ex->style, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(ex->exStyle, (DWORD)WS_EX_TOPMOST);
    EXPECT_EQ(std::vector<int>({ex->x, ex->y, ex->cx, ex->cy}), std::vector<int>({1, 2, 100, 50}));
    // A menu given by number comes back as "#" and the number, one given by name as the name
    // itself, as in the template without font below.
    EXPECT_EQ(ex->menu, "#7");
    EXPECT_EQ(ex->caption, "Extended");
    EXPECT_EQ(ex->pointSize, 9);
    EXPECT_EQ(ex->faceName, "MS Sans Serif");
    // windres writes a class name of one's own in capitals.
    DialogItem custom =
        item("TESSALYCUSTOM", 203, WS_TABSTOP, 40, 2, 30, 10, "Custom", -1, WS_EX_CLIENTEDGE_);
    // The three words 1, 2 and 3 of the control's creation data, as bytes with the low one first.
    custom.creationData = {1, 0, 2, 0, 3, 0};
    EXPECT_THAT(describeItems(*ex),
                ElementsAreArray(describeAll({
                    item("COMBOBOX", 201, CBS_DROPDOWNLIST_ | WS_TABSTOP, 1, 2, 30, 40),
                    item("SCROLLBAR", 202, 0, 1, 20, 30, 8),
                    custom,
                    item("STATIC", -1, SS_LEFT | WS_GROUP, 40, 20, 30, 8, "D\xE9j\xE0"),
                })));

    const DialogTemplate* plain = file->dialog("plain");
    ASSERT_NE(plain, nullptr);
    // No DS_SETFONT here, so the template holds no font fields, and the point size and face name
    // must keep their empty values instead of being read from the bytes of the first control.
    EXPECT_EQ(plain->style, (DWORD)WS_POPUP);
    EXPECT_EQ(plain->menu, "TESSALYMENU");
    EXPECT_EQ(plain->className, "TESSALYDIALOG");
    EXPECT_EQ(plain->caption, "");
    EXPECT_EQ(plain->pointSize, 0);
    EXPECT_EQ(plain->faceName, "");
    EXPECT_THAT(describeItems(*plain),
                ElementsAre(describe(item("BUTTON", 301, BS_GROUPBOX, 1, 1, 58, 18, "Box"))));
}

TEST(ResourceFile, NamesByNumberTextOrNameInAnyCase) {
    auto file = parse(fixture());
    // The cases below compare pointers, not contents: every spelling of a name has to lead to the
    // same decoded template, held by the file.
    const DialogTemplate* byNumber = file->dialog(MAKEINTRESOURCE(2003));
    const DialogTemplate* byName = file->dialog("GETPATH");
    struct Case {
        const char* name;
        const DialogTemplate* expected;
    };
    // "#2003" means the number 2003, while "2003" without the sign is a name made of digits, which
    // the fixture does not have. A sign with no digits, with a letter among them, or with a number
    // above 65535 finds nothing and does not fail.
    const Case cases[] = {
        {"#2003", byNumber}, {"getpath", byName},  {"GetPath", byName},
        {"2003", nullptr},   {"#", nullptr},       {"#20x3", nullptr},
        {"#99999", nullptr}, {"MISSING", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(file->dialog(c.name), c.expected) << "\"" << c.name << "\"";
    EXPECT_EQ(file->dialog(MAKEINTRESOURCE(2002)), nullptr);
    // A null name is the same value as MAKEINTRESOURCE(0), so it is looked up like any other
    // missing number.
    EXPECT_EQ(file->dialog(nullptr), nullptr);
}

TEST(ResourceFile, IconGroupsWithTheirPictures) {
    auto file = parse(fixture());
    struct Case {
        LPCSTR name;
        std::vector<std::pair<int, int>> sizes; // width, height of each picture
    };
    // The order of the sizes matters, since they are compared by index with the pictures in the
    // order the group lists them.
    const Case cases[] = {
        {MAKEINTRESOURCE(5), {{16, 16}, {32, 32}}},
        {"tessaly", {{16, 16}, {32, 32}}},
        {MAKEINTRESOURCE(103), {{32, 32}}}, // the saver's icon
        {MAKEINTRESOURCE(104), {{32, 32}}}, // the installer's icon
    };
    for (const Case& c : cases) {
        auto group = file->iconGroup(c.name);
        // The ASSERT checks stop the test here, because the loop below would otherwise read an
        // empty optional or run past the end of the expected sizes.
        ASSERT_TRUE(group.has_value());
        ASSERT_EQ(group->size(), c.sizes.size());
        for (size_t i = 0; i < group->size(); ++i) {
            const auto& p = (*group)[i];
            SCOPED_TRACE("picture " + std::to_string(i));
            EXPECT_EQ(p.width, c.sizes[i].first);
            EXPECT_EQ(p.height, c.sizes[i].second);
            EXPECT_EQ(p.colorCount, 16);
            EXPECT_EQ(p.bitCount, 4);
            // A 16-colour DIB: header, 16 colours, 4-bit rows and the 1-bit mask,
            // rows padded to 4 bytes; twice the height for the two.
            size_t w = (size_t)p.width;
            // The pictures are square, so w also stands for the number of rows. For 32: 40 + 64 +
            // 16 * 32 + 4 * 32 = 744 bytes. For 16: 40 + 64 + 8 * 16 + 4 * 16 = 296, where the
            // mask's 2 bytes a row are padded to 4.
            size_t expected = 40 + 16 * 4 + (w / 2 + 3) / 4 * 4 * w + (w / 8 + 3) / 4 * 4 * w;
            ASSERT_EQ(p.data.size(), expected);
            DWORD header, height;
            // The header's own size is at offset 0 and the height at offset 8. memcpy reads them
            // without asking for an aligned address.
            std::memcpy(&header, p.data.data(), 4);
            std::memcpy(&height, p.data.data() + 8, 4);
            EXPECT_EQ(header, 40u);
            EXPECT_EQ(height, 2 * w);
        }
    }
    EXPECT_FALSE(file->iconGroup(MAKEINTRESOURCE(6)).has_value());
    // GETPATH exists, but as a dialog: a name is looked up among the resources of one type.
    EXPECT_FALSE(file->iconGroup("GETPATH").has_value());
    // The saver's and the installer's are pictures of their own.
    EXPECT_NE(file->iconGroup(MAKEINTRESOURCE(103))->at(0).data,
              file->iconGroup(MAKEINTRESOURCE(104))->at(0).data);
}

// ---------------------------------------------------------------------------
// Malformed and cut data.

DWORD le32(const unsigned char* p) {
    return (DWORD)p[0] | (DWORD)p[1] << 8 | (DWORD)p[2] << 16 | (DWORD)p[3] << 24;
}

// Builds .res files by hand.
struct Writer {
    Bytes bytes;
    Writer& w16(unsigned v) {
        bytes.push_back((unsigned char)v);
        bytes.push_back((unsigned char)(v >> 8));
        return *this;
    }
    // The low word goes first: 0x12345678 becomes 78 56 34 12.
    Writer& w32(DWORD v) { return w16(v & 0xFFFF).w16(v >> 16); }
    // Widens each byte to a 16-bit unit and adds a zero unit. No code page is applied, so this
    // suits plain ASCII; a test that needs another character writes its units itself.
    Writer& text(const char* s) {
        for (; *s; ++s)
            w16((unsigned char)*s);
        return w16(0);
    }
    // Pads to a multiple of 4 counted from the start of `bytes`, which is right only when that
    // start lies on such a boundary in the finished file.
    Writer& pad() {
        while (bytes.size() % 4)
            bytes.push_back(0);
        return *this;
    }
};

// A type or name given by number: the mark 0xFFFF, then the number, 4 bytes in all.
Bytes number(WORD n) {
    return Writer().w16(0xFFFF).w16(n).bytes;
}
Bytes name(const char* s) {
    return Writer().text(s).bytes;
}

// One resource for resFile() to write. `type` and `name` hold the encoded field, as made by
// number() or name(), so a test can also put in bytes that neither of them would write.
struct Resource {
    Bytes type, name, data;
    WORD language = 0x0409;
};

// Writes a complete .res file with sizes that match its contents, so that a fault lies only where
// a test puts it: in the resource data handed in, or in a later patch of the result.
Bytes resFile(const std::vector<Resource>& resources) {
    Writer w;
    // A 32-bit file opens with an empty entry: no data, a header of 32 bytes, type 0 and name 0.
    // The first real resource thus starts at offset 32, on which the patches in the table of
    // faults depend.
    w.w32(0).w32(32).w16(0xFFFF).w16(0).w16(0xFFFF).w16(0);
    w.w32(0).w16(0).w16(0).w32(0).w32(0);
    for (const Resource& r : resources) {
        Bytes names = r.type;
        names.insert(names.end(), r.name.begin(), r.name.end());
        // The names follow 8 bytes of sizes at an aligned offset, so padding them by their own
        // length also aligns the fields after them.
        while (names.size() % 4)
            names.push_back(0);
        // The header size counts the two sizes, the padded names and the 16 bytes of fields behind
        // them. With both names as numbers it is 8 + 8 + 16 = 32.
        w.w32((DWORD)r.data.size()).w32((DWORD)(8 + names.size() + 16));
        w.bytes.insert(w.bytes.end(), names.begin(), names.end());
        w.w32(0).w16(0x1030).w16(r.language).w32(0).w32(0);
        w.bytes.insert(w.bytes.end(), r.data.begin(), r.data.end());
        // The padding aligns the next header and is not counted in the data size written above.
        w.pad();
    }
    return w.bytes;
}

// A resource of a .res file, walked here apart from the reader: a header's two
// sizes lead to the next.
struct Walked {
    size_t start, dataStart, dataEnd, end; // end: after the padding
    int type;                              // the type's number; -1 for a name
    Resource resource;
};

// A type or name as written: 0xFFFF and a number, or a zero-ended UTF-16 text.
Bytes field(const Bytes& file, size_t& at) {
    size_t end = at + 4;
    // Steps by whole units until the one just before `end` is zero. For "AB" (41 00 42 00 00 00)
    // `end` goes from at + 2 to at + 6, so the terminator is part of the result.
    if (file[at] != 0xFF || file[at + 1] != 0xFF)
        for (end = at + 2; file[end - 2] || file[end - 1]; end += 2) {
        }
    Bytes f(file.begin() + (long)at, file.begin() + (long)end);
    at = end;
    return f;
}

// Follows the sizes without checking them, so it must be given a complete file. The tests below
// take their cut positions and resource data from it, which keeps those apart from the parser
// under test.
std::vector<Walked> walk(const Bytes& file) {
    std::vector<Walked> all;
    for (size_t at = 0; at < file.size();) {
        Walked w;
        w.start = at;
        // The data size is the first DWORD of a header and the header size the second; the data
        // begins where the header ends.
        w.dataStart = at + le32(&file[at + 4]);
        w.dataEnd = w.dataStart + le32(&file[at]);
        w.end = (w.dataEnd + 3) / 4 * 4;
        size_t p = at + 8;
        w.resource.type = field(file, p);
        w.resource.name = field(file, p);
        w.type = w.resource.type[0] == 0xFF ? w.resource.type[2] | w.resource.type[3] << 8 : -1;
        w.resource.data.assign(file.begin() + (long)w.dataStart, file.begin() + (long)w.dataEnd);
        all.push_back(w);
        at = w.end;
    }
    return all;
}

TEST(ResourceFileMalformed, AFileCutAnywhereButBetweenResourcesFails) {
    Bytes whole = fixture();
    std::vector<Walked> resources = walk(whole);
    // Guards against a walk that stops early, which would leave the loops below with little or
    // nothing to cut.
    ASSERT_GT(resources.size(), 10u);
    // Every length within headers and padding; within data, which the file's
    // own reading takes whole, its first, middle and last bytes.
    std::set<size_t> ends, cuts;
    for (const Walked& r : resources) {
        ends.insert(r.end);
        for (size_t n = r.start; n <= r.dataStart; ++n)
            cuts.insert(n);
        // For a resource with little or no data these positions can fall into a header or onto an
        // end. That does no harm: the set drops duplicates, and the expected result depends only
        // on whether the length is in `ends`.
        cuts.insert({r.dataStart + 1, (r.dataStart + r.dataEnd) / 2, r.dataEnd - 1});
        for (size_t n = r.dataEnd; n < r.end; ++n)
            cuts.insert(n);
    }
    auto failed = testing::MatchesRegex(".*(cut short|beyond|not a 32-bit).*");
    for (size_t n : cuts) {
        // The full length is not a cut, and a position past it cannot be copied.
        if (n >= whole.size())
            continue;
        Bytes cut(whole.begin(), whole.begin() + (long)n); // exactly n bytes, for the sanitizer
        std::string error = failureOf([&] { ResourceFile::parse(cut.data(), cut.size()); });
        // A file that stops between two resources looks complete and has to parse. Length 0 is not
        // in `ends`, so the empty file is expected to fail.
        if (ends.count(n))
            EXPECT_EQ(error, "(no failure)") << "cut at " << n;
        else
            EXPECT_THAT(error, failed) << "cut at " << n;
    }
}

TEST(ResourceFileMalformed, AStringBlockDialogOrIconGroupCutAnywhereFails) {
    std::vector<Walked> resources = walk(fixture());
    // An icon group (type 14) refers to its pictures (type 3) by number. They are put in front of
    // a cut group, so that the failure comes from the cut and not from a missing picture.
    std::vector<Resource> icons;
    for (const Walked& r : resources)
        if (r.type == 3)
            icons.push_back(r.resource);
    std::set<int> types;
    for (const Walked& r : resources) {
        if (r.type != 5 && r.type != 6 && r.type != 14)
            continue;
        types.insert(r.type);
        // Every length short of the full one is tried, from 0 up. resFile() writes the size of the
        // cut data, so the file around it stays consistent and only the decoding of the contents
        // can notice the end.
        for (size_t n = 0; n < r.resource.data.size(); ++n) {
            // A whole file that holds the resource with its data cut.
            std::vector<Resource> file;
            if (r.type == 14)
                file = icons;
            file.push_back(r.resource);
            file.back().data.resize(n);
            EXPECT_THAT(failureOf([&] { parse(resFile(file)); }), HasSubstr("is cut short"))
                << "type " << r.type << ", cut at " << n;
        }
    }
    // Without this the test would also pass if the fixture had no resource of one of these types.
    EXPECT_EQ(types, (std::set<int>{5, 6, 14}));
}

TEST(ResourceFile, ADialogTemplateDecodesOnItsOwnAsFromTheFile) {
    auto file = parse(fixture());
    for (const Walked& r : walk(fixture())) {
        if (r.type != 5)
            continue;
        // As a program hands a template over: by pointer, with no size.
        DialogTemplate t = standin::parseDialogTemplate(r.resource.data.data(), SIZE_MAX);
        const DialogTemplate* fromFile = nullptr;
        // A number sits in the two bytes after the mark, low byte first; otherwise the name is
        // taken from the low byte of each unit up to the zero one.
        if (r.resource.name[0] == 0xFF)
            fromFile = file->dialog(MAKEINTRESOURCE(r.resource.name[2] | r.resource.name[3] << 8));
        else {
            std::string name;
            for (size_t i = 0; r.resource.name[i]; i += 2)
                name += (char)r.resource.name[i];
            fromFile = file->dialog(name.c_str());
        }
        ASSERT_NE(fromFile, nullptr);
        EXPECT_EQ(t.caption, fromFile->caption);
        EXPECT_EQ(t.faceName, fromFile->faceName);
        EXPECT_EQ(describeItems(t), describeItems(*fromFile));
    }
    // The third argument is the name that the message gives to the template.
    EXPECT_THAT(failureOf([] { standin::parseDialogTemplate(nullptr, 10, "the template"); }),
                HasSubstr("the template is a null pointer"));
}

// A string table block: the given strings first, the rest empty.
Bytes stringBlock(std::vector<const char*> strings) {
    Writer w;
    for (size_t i = 0; i < 16; ++i) {
        const char* s = i < strings.size() ? strings[i] : "";
        w.w16((unsigned)std::strlen(s));
        for (const char* p = s; *p; ++p)
            w.w16((unsigned char)*p);
    }
    return w.bytes;
}

// A classic dialog template with one push button; `classAtom` is its class.
Bytes dialogTemplate(WORD count = 1, WORD classAtom = 0x80, bool dialogClassAtom = false) {
    Writer w;
    w.w32(WS_POPUP).w32(0).w16(count).w16(0).w16(0).w16(100).w16(50);
    w.w16(0); // no menu
    if (dialogClassAtom)
        w.w16(0xFFFF).w16(0x8002);
    else
        w.w16(0);
    // A control starts at a multiple of 4. With an empty class name the header ends at 38 and is
    // padded to 40.
    w.text("Caption").pad();
    w.w32(WS_CHILD | WS_VISIBLE).w32(0).w16(1).w16(1).w16(40).w16(14).w16(IDOK);
    // The last word is the length of the creation data, here none.
    w.w16(0xFFFF).w16(classAtom).text("OK").w16(0);
    return w.bytes;
}

// An icon group of one 32 x 32 picture, number 1, of `bytes` bytes.
Bytes iconGroup(WORD kind, WORD icon, DWORD bytes) {
    return Writer()
        .w16(0)
        .w16(kind)
        .w16(1)
        .w16(32 | 32 << 8)
        .w16(16)
        .w16(1)
        .w16(4)
        .w32(bytes)
        .w16(icon)
        .bytes;
}

// A 32 x 32 picture at 4 bits: the height says 64 because it counts the mask too, and the zeros up
// to 744 bytes stand for the other header fields, colours and rows. `headerSize` changes only the
// first field, so the length still fits the group's.
Bytes picture(DWORD headerSize) {
    Writer w;
    w.w32(headerSize).w32(32).w32(64).w16(1).w16(4);
    w.bytes.resize(744);
    return w.bytes;
}

// Overwrites four bytes in place, at an offset that need not be aligned; `at` + 4 must lie within
// the vector.
void setDword(Bytes& bytes, size_t at, DWORD value) {
    std::memcpy(&bytes[at], &value, 4);
}

TEST(ResourceFileMalformed, ATableOfFaultsEachFailingWithItsReason) {
    // The header of the first resource after the leading empty one starts at 32.
    Bytes good = resFile({{number(6), number(1), stringBlock({"One"})}});
    // The unpatched file has to parse, or the failures below would prove nothing about the
    // patches.
    ASSERT_NO_THROW(parse(good));

    // The header size is at 32 + 4 = 36. The true value is 32: 16 is too small for the fields,
    // 4096 leaves the file, and 36 stays within the file but does not match where the fields end.
    Bytes headerTooSmall = good;
    setDword(headerTooSmall, 36, 16);
    Bytes headerBeyondFile = good;
    setDword(headerBeyondFile, 36, 4096);
    Bytes headerSizeWrong = good;
    setDword(headerSizeWrong, 36, 36);
    Bytes dataBeyondFile = good;
    setDword(dataBeyondFile, 32, (DWORD)good.size());
    Bytes dataSizeHuge = good;
    // Near the top of 32 bits, an end computed as 64 + 0xFFFFFFF0 would wrap to 48 and seem to lie
    // within the file.
    setDword(dataSizeHuge, 32, 0xFFFFFFF0);
    Bytes unendedName = resFile({{name("ABCD"), number(1), stringBlock({"One"})}});
    // "ABCD" fills offsets 40 to 47 and its terminator 48 and 49. With that replaced and 24 more
    // bytes filled, up to offset 73, no zero unit is left before the header ends at 72.
    unendedName[32 + 8 + 8] = 'E'; // the terminator of "ABCD", then the name runs on
    unendedName[32 + 8 + 9] = 0;
    for (size_t i = 32 + 8 + 10; i < 32 + 8 + 10 + 24; ++i)
        unendedName[i] = 'x';
    Bytes stringBeyondBlock = good;
    // The data starts at 64; the count and the three letters of "One" take 8 bytes, so the next
    // count is at 72. 200 characters would need 400 bytes in a block of 38.
    stringBeyondBlock[64 + 8] = 200; // the count of the block's second string

    // The first string of block 2, which is number 16, followed by 15 zero counts to complete the
    // block. U+0141 needs a full 16-bit unit, so it is written with w16 and not from a char.
    Bytes outsideCodePage = Writer().w16(4).w16('L').w16(0x0141).w16('d').w16('z').bytes;
    outsideCodePage.resize(outsideCodePage.size() + 15 * 2);
    Bytes pictureData = picture(40);
    struct Case {
        const char* what;
        Bytes file;
        const char* message;
    };
    // Each file is meant to have one fault, so that the message names that one. picture(12), for
    // example, still has the 744 bytes its group states, which leaves only the header size to
    // object to. The messages are parts of the full text.
    const Case cases[] = {
        {"empty", {}, "not a 32-bit .res file"},
        {"16-bit", {0xFF, 6, 0, 0xFF, 1, 0, 0x30, 0x10, 4, 0, 0, 0}, "looks like a 16-bit one"},
        {"header below its minimum", headerTooSmall, "header size of 16 bytes"},
        {"header beyond the file", headerBeyondFile, "beyond the file"},
        {"header size not its fields'", headerSizeWrong, "its size says 36"},
        {"data beyond the file", dataBeyondFile, "bytes of data at offset"},
        {"data size near 4 GB", dataSizeHuge, "4294967280 bytes of data"},
        {"a name without its end", unendedName, "without its end"},
        {"a string past its block", stringBeyondBlock, "string table block 1 is cut short"},
        {"a string outside the code page", resFile({{number(6), number(2), outsideCodePage}}),
         "string 16 holds the character U+0141, which the Windows ANSI code page (1252) lacks"},
        {"a name outside the code page",
         resFile({{number(5), Bytes{'A', 0, 0x41, 0x01, 0, 0}, dialogTemplate()}}),
         "the name holds the character U+0141"},
        {"a block named by a name", resFile({{number(6), name("ONE"), stringBlock({"One"})}}),
         "named by a number"},
        {"block 0", resFile({{number(6), number(0), stringBlock({"One"})}}), "named by a number"},
        {"two languages",
         resFile({{number(6), number(1), stringBlock({"One"})},
                  {number(6), number(1), stringBlock({"Eins"}), 0x0407}}),
         "two resources of type 6, name 1 (languages 0x0409 and 0x0407)"},
        {"more controls than the template holds",
         resFile({{number(5), number(7), dialogTemplate(2)}}),
         "the dialog template 7 is cut short"},
        {"an unknown class atom", resFile({{number(5), number(7), dialogTemplate(1, 0x86)}}),
         "atom 0x0086"},
        {"a dialog class by atom",
         resFile({{number(5), name("ATOM"), dialogTemplate(1, 0x80, true)}}),
         "the dialog template \"ATOM\" is malformed: its dialog class is given by an atom"},
        {"a missing picture",
         resFile(
             {{number(14), number(9), iconGroup(1, 2, 744)}, {number(3), number(1), pictureData}}),
         "the icon 2, which the file does not hold"},
        {"a picture of another size",
         resFile(
             {{number(14), number(9), iconGroup(1, 1, 700)}, {number(3), number(1), pictureData}}),
         "says 700 bytes, but the icon 1 has 744"},
        {"a cursor group", resFile({{number(14), number(9), iconGroup(2, 1, 744)}}),
         "of kind 2, not 1"},
        {"a picture without its header",
         resFile(
             {{number(14), number(9), iconGroup(1, 1, 744)}, {number(3), number(1), picture(12)}}),
         "picture's header size is 12"},
    };
    for (const Case& c : cases)
        EXPECT_THAT(failureOf([&] { parse(c.file); }), HasSubstr(c.message)) << c.what;
}

// ---------------------------------------------------------------------------
// LoadString and LoadIcon on the stand-in alone.

using fixture::TempFolder;

TEST(LoadResources, AModuleWithoutResourcesHasNoStringsAndNoIcons) {
    TempFolder folder;
    standin::Desktop desktop(standin::SessionConfig::makeDefault(folder.path()));
    HINSTANCE program = desktop.startProgram("C:\\APPS\\BETA.EXE", SW_SHOWNORMAL).instance;
    HINSTANCE self = desktop.adoptCaller("C:\\TEST\\BARE.EXE").instance;
    // Both a module adopted without an image and a started program have to answer with nothing
    // found, not with a failure.
    for (HINSTANCE instance : {self, program}) {
        // Filled beforehand, to show that LoadString writes an empty string when it finds nothing.
        char buffer[8] = "xxxxxxx";
        EXPECT_EQ(LoadString(instance, 1, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(LoadIcon(instance, MAKEINTRESOURCE(5)), nullptr);
    }
}

TEST(LoadResources, AMalformedResourceFileStopsTheRunNamingTheModule) {
    TempFolder folder;
    standin::Desktop desktop(standin::SessionConfig::makeDefault(folder.path()));
    Bytes cut = fixture();
    // Padding is at most 3 bytes, so taking off 6 is sure to cut into the last resource itself.
    cut.resize(cut.size() - 6);
    const StandInModuleImage broken = {"BROKEN", nullptr, cut.data(), cut.size(), nullptr};
    // This call is outside failureOf(), so adopting the module must succeed; the bad file has to
    // be reported by the LoadString below. `cut` must stay alive until then, since the image only
    // points to it.
    HINSTANCE instance = desktop.adoptCaller("C:\\TEST\\BROKEN.EXE", &broken).instance;
    char buffer[8];
    EXPECT_THAT(failureOf([&] { LoadString(instance, 1, buffer, sizeof buffer); }),
                HasSubstr("the resources of the module BROKEN: the resource file"));
}

TEST(LoadResources, MisuseFailsLoudly) {
    TempFolder folder;
    standin::Desktop desktop(standin::SessionConfig::makeDefault(folder.path()));
    // A test's image has resources but no entry: it cannot be run.
    EXPECT_THAT(failureOf([&] { desktop.run(standin_module_image, "C:\\TEST\\TEST.EXE", ""); }),
                HasSubstr("the module TEST has no entry"));
    HINSTANCE instance = desktop.adoptCaller("C:\\TEST\\TEST.EXE", &standin_module_image).instance;
    // A null buffer is refused when the call claims room for 10 characters, but accepted below
    // with a size of 0.
    EXPECT_THAT(failureOf([&] { LoadString(instance, 1, nullptr, 10); }),
                HasSubstr("LoadString of string 1 into a null buffer"));
    EXPECT_EQ(LoadString(instance, 1, nullptr, 0), 0); // no room: nothing written
}

TEST(LoadResources, LoadIconKeepsThePictureNearestTo32By32In16Colours) {
    TempFolder folder;
    standin::Desktop desktop(standin::SessionConfig::makeDefault(folder.path()));
    HINSTANCE instance = desktop.adoptCaller("C:\\TEST\\TEST.EXE", &standin_module_image).instance;
    HICON icon = LoadIcon(instance, MAKEINTRESOURCE(5)); // a 16 x 16 picture first
    // A system icon, a null handle and a handle of another kind have no picture and give a null
    // pointer, as the last three checks show.
    const standin::IconImage* picture = standin::iconPicture(icon);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 32);
    EXPECT_EQ(picture->height, 32);
    EXPECT_EQ(picture->bitCount, 4);
    EXPECT_EQ(standin::iconPicture(LoadIcon(nullptr, IDI_HAND)), nullptr);
    EXPECT_EQ(standin::iconPicture(nullptr), nullptr);
    EXPECT_EQ(standin::iconPicture((HICON)instance), nullptr);
}

// ---------------------------------------------------------------------------
// DrawIcon on the stand-in alone: a picture it cannot read, and what it does not
// draw, fail loudly with the reason (tests/conformance/resource_loading_test.cpp
// draws on both platforms).

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A desktop on which the test is a program whose icon group 1 has one picture,
// and a window of its own to draw on.
struct IconDesk {
    TempFolder folder;
    standin::Desktop desktop{standin::SessionConfig::makeDefault(folder.path())};
    Bytes res;
    StandInModuleImage image{};
    HINSTANCE instance = nullptr;
    HWND window = nullptr;

    // The group states the picture's actual length, even for a picture that has been cut. Loading
    // therefore finds no mismatch, and the damage is left for DrawIcon to meet.
    explicit IconDesk(const Bytes& picture)
        : res(resFile({{number(14), number(1), iconGroup(1, 1, (DWORD)picture.size())},
                       {number(3), number(1), picture}})) {
        image = {"ICONS", nullptr, res.data(), res.size(), nullptr};
        instance = desktop.adoptCaller("C:\\TEST\\ICONS.EXE", &image).instance;
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = instance;
        wc.lpszClassName = "Plain";
        RegisterClass(&wc);
        // A popup without border or caption at 0, 0: its client area begins at the screen's
        // corner, so window and screen coordinates are the same.
        window = CreateWindow("Plain", "Icons", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr,
                              nullptr, instance, nullptr);
    }

    // failureOf() catches the failure, so the device context is released in either case. The
    // return value of DrawIcon is dropped; only the message counts here.
    std::string draw(HICON icon) {
        HDC dc = GetDC(window);
        std::string error = failureOf([&] { DrawIcon(dc, 0, 0, icon); });
        ReleaseDC(window, dc);
        return error;
    }
};

// The fixture's picture of icon 5 of a size: 32 x 32 or 16 x 16, 16 colours.
Bytes fixturePicture(int size) {
    std::optional<std::vector<standin::IconImage>> group =
        parse(fixture())->iconGroup(MAKEINTRESOURCE(5));
    for (const auto& p : *group)
        if (p.width == size)
            return p.data;
    return {};
}

TEST(DrawIcon, APictureItCannotReadFailsWithItsReason) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
        const char* message;
    };
    // The offsets are those of the bitmap header: 0 its size, 4 width, 8 height, 14 bits a pixel,
    // 16 compression, 32 number of colours. The height counts the mask too, so 64 is reported as
    // 32 and -64 as -32. 0x40000000 colours of 4 bytes make 2^32, which would wrap to 0 in 32
    // bits.
    const Case cases[] = {
        {"cut in its mask", [](Bytes& p) { p.pop_back(); }, "is cut short"},
        {"a header that leaves no room for the rows", [](Bytes& p) { setDword(p, 0, 700); },
         "is cut short"},
        {"no width", [](Bytes& p) { setDword(p, 4, 0); }, "is 0 x 32 pixels"},
        {"wider than 256", [](Bytes& p) { setDword(p, 4, 257); }, "is 257 x 32 pixels"},
        {"a height below the mask's", [](Bytes& p) { setDword(p, 8, (DWORD)-64); },
         "is 32 x -32 pixels"},
        {"2 bits a pixel", [](Bytes& p) { p[14] = 2; }, "has 2 bits a pixel"},
        {"run-length compressed", [](Bytes& p) { setDword(p, 16, BI_RLE4_); },
         "is compressed (biCompression 2)"},
        {"a colour table of 2 for pixels that name more", [](Bytes& p) { setDword(p, 32, 2); },
         "of a table of 2"},
        {"a colour table past the picture", [](Bytes& p) { setDword(p, 32, 0x40000000); },
         "is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes picture = fixturePicture(32);
        // The patches write at fixed offsets, and an empty vector would mean that no such picture
        // was found.
        ASSERT_EQ(picture.size(), 744u);
        c.change(picture);
        IconDesk desk(picture);
        HICON icon = LoadIcon(desk.instance, MAKEINTRESOURCE(1));
        // Loading has to succeed for every case: these faults are found when the picture is drawn.
        ASSERT_NE(icon, nullptr);
        std::string error = desk.draw(icon);
        EXPECT_THAT(error, HasSubstr("DrawIcon of the icon"));
        EXPECT_THAT(error, HasSubstr(c.message));
        // A screenshot marks such a picture in an icon static instead.
        HWND shown = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 32, 32,
                                  desk.window, nullptr, desk.instance, nullptr);
        SendMessage(shown, STM_SETICON, (WPARAM)icon, 0);
        // The static lies at the corner of the window and so of the screen, which puts pixel 5, 1
        // inside the icon. Magenta is the colour of the mark.
        EXPECT_EQ(desk.desktop.gdi().compose().pixel(5, 1), RGB(255, 0, 255));
    }
}

TEST(DrawIcon, WhatTheStandInDoesNotDrawIsRefused) {
    // iconGroup() always writes 32 x 32 into the group, so the size of 16 x 16 in the message has
    // to come from the picture's own header.
    IconDesk desk(fixturePicture(16));
    EXPECT_THAT(desk.draw(LoadIcon(desk.instance, MAKEINTRESOURCE(1))),
                HasSubstr("DrawIcon of a picture of 16 x 16, which the platform stretches"));
    EXPECT_THAT(desk.draw(LoadIcon(nullptr, IDI_HAND)),
                HasSubstr("DrawIcon of the system icon 32513"));
    EXPECT_EQ(desk.draw((HICON)desk.window), "(no failure)"); // not an icon: FALSE
}

} // namespace

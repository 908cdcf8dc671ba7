// USER: dialog templates in the platform's binary layout, as a program builds
// them in memory for DialogBoxIndirectParam and CreateDialogIndirectParam and
// as a .res file holds them: DLGTEMPLATE with DLGITEMTEMPLATE items, or the
// extended DLGTEMPLATEEX. Strings are 16-bit characters, turned into the
// Windows ANSI set (code page 1252); a character outside it becomes '?'.
#include <windows.h>

#include "standin/dialogs.h"

#include <cstring>

namespace standin {

namespace {

// The characters 0x80 to 0x9F of code page 1252 (0 where it has none).
constexpr WORD cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code page 1252 agrees with the 16-bit values below 0x80 and from 0xA0 to 0xFF, so those pass
// unchanged. A zero character leaves here too and so never matches the empty entries of the table.
char toAnsi(WORD c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return (char)c;
    // The index gives the byte: 0x20AC stands at index 0 and becomes 0x80, 0x2122 at index 25
    // becomes 0x99.
    for (int i = 0; i < 32; ++i)
        if (cp1252High[i] == c)
            return (char)(0x80 + i);
    return '?';
}

// The order is fixed: the decoder indexes this with the class number less 0x80.
const char* const predefinedClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR",
                                         "COMBOBOX"};

// A cursor over bytes that it doesn't own, so they must outlive it. The first read past the end
// sets the error; from then on numbers read as zero and strings end, which lets the decoder read
// many fields and check for failure later.
class Reader {
public:
    Reader(const BYTE* data, size_t size) : data_(data), size_(size) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // take() has already moved at_, so the value lies just behind it. memcpy works at odd
    // addresses as well.
    WORD word() {
        WORD w = 0;
        if (take(sizeof w))
            std::memcpy(&w, data_ + at_ - sizeof w, sizeof w);
        return w;
    }
    DWORD dword() {
        DWORD d = 0;
        if (take(sizeof d))
            std::memcpy(&d, data_ + at_ - sizeof d, sizeof d);
        return d;
    }
    short shortValue() { return (short)word(); }
    BYTE byte() { return take(1) ? data_[at_ - 1] : 0; }

    std::string string() {
        std::string out;
        for (;;) {
            WORD c = word();
            if (failed() || c == 0)
                return out;
            out += toAnsi(c);
        }
    }
    // A name or a number: 0 for none, 0xFFFF and a number, or a string.
    void nameOrNumber(std::string& name, int& number) {
        // -1 means that no number was given, since 0 can be a real one.
        number = -1;
        name.clear();
        // Only peeked at, because an ordinary first character belongs to the string and must still
        // be there for string().
        WORD first = peekWord();
        if (first == 0) {
            word();
        } else if (first == 0xFFFF) {
            word();
            number = word();
        } else {
            name = string();
        }
    }
    // Counted from the start of the template, not from its address: at_ 18 skips 2 bytes, at_ 20
    // skips none.
    void alignTo4() {
        size_t pad = (4 - at_ % 4) % 4;
        take(pad);
    }
    std::vector<BYTE> bytes(size_t n) {
        std::vector<BYTE> out;
        if (take(n))
            out.assign(data_ + at_ - n, data_ + at_);
        return out;
    }

private:
    WORD peekWord() {
        if (at_ + 2 > size_) {
            fail();
            return 0;
        }
        WORD w;
        std::memcpy(&w, data_ + at_, sizeof w);
        return w;
    }
    bool take(size_t n) {
        if (failed())
            return false;
        // at_ never exceeds size_, so this subtraction can't wrap, whereas at_ + n could for a
        // huge n.
        if (n > size_ - at_) {
            fail();
            return false;
        }
        at_ += n;
        return true;
    }
    void fail() {
        // The first failure is kept, with the offset where that read began.
        if (error_.empty())
            error_ = "it ends early, at byte " + std::to_string(at_);
    }

    const BYTE* data_;
    size_t size_;
    size_t at_ = 0;
    std::string error_;
};

} // namespace

// Returns nothing on failure and puts the reason in error, which may be null.
std::optional<DialogTemplate> decodeDialogTemplate(const BYTE* data, size_t size,
                                                   std::string* error) {
    auto refuse = [&](const std::string& why) -> std::optional<DialogTemplate> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!data)
        return refuse("there is no template");
    Reader r(data, size);
    DialogTemplate t;
    bool extended = false;
    WORD version = r.word();
    WORD signature = r.word();
    int count = 0;
    // A plain template starts with its style, so these two words are its halves unless they hold
    // this mark.
    if (version == 1 && signature == 0xFFFF) {
        extended = true;
        r.dword(); // help id
        t.exStyle = r.dword();
        t.style = r.dword();
    } else {
        // The low half comes first: 0x00C0 and 0x80C8 give the style 0x80C800C0.
        t.style = (DWORD)version | ((DWORD)signature << 16);
        t.exStyle = r.dword();
    }
    count = r.word();
    t.x = r.shortValue();
    t.y = r.shortValue();
    t.cx = r.shortValue();
    t.cy = r.shortValue();
    int menuNumber, classNumber;
    r.nameOrNumber(t.menu, menuNumber);
    if (menuNumber >= 0)
        t.menu = "#" + std::to_string(menuNumber);
    r.nameOrNumber(t.className, classNumber);
    if (classNumber >= 0)
        return refuse("its dialog class is a class atom (" + std::to_string(classNumber) + ")");
    t.caption = r.string();
    // The font fields are present only with this style bit; otherwise the items follow the caption
    // directly.
    if (t.style & DS_SETFONT) {
        t.pointSize = r.word();
        if (extended) {
            r.word(); // weight
            r.byte(); // italic
            r.byte(); // character set
        }
        t.faceName = r.string();
    }
    // The count comes from the data, so a failed read also ends the loop.
    for (int i = 0; i < count && !r.failed(); ++i) {
        // Padding is skipped before an item, not after it, so the last one needs none.
        r.alignTo4();
        DialogItem item;
        DWORD id;
        // The extended layout puts the extended style first, the plain one puts it second.
        if (extended) {
            r.dword(); // help id
            item.exStyle = r.dword();
            item.style = r.dword();
        } else {
            item.style = r.dword();
            item.exStyle = r.dword();
        }
        item.x = r.shortValue();
        item.y = r.shortValue();
        item.cx = r.shortValue();
        item.cy = r.shortValue();
        // The id is 32 bits wide in the extended layout and 16 in the plain one; all bits set
        // becomes -1 for both.
        id = extended ? r.dword() : r.word();
        item.id = (id == 0xFFFF || id == 0xFFFFFFFF) ? -1 : (int)id;
        int number;
        r.nameOrNumber(item.className, number);
        // For example, 0x82 gives index 2, "STATIC".
        if (number >= 0x80 && number <= 0x85)
            item.className = predefinedClasses[number - 0x80];
        else if (number >= 0)
            return refuse("item " + std::to_string(i + 1) + " names the class atom " +
                          std::to_string(number));
        r.nameOrNumber(item.text, item.textOrdinal);
        WORD extra = r.word();
        if (extra)
            item.creationData = r.bytes(extra);
        t.items.push_back(std::move(item));
    }
    // An item cut short was still added to t, but t is dropped here.
    if (r.failed())
        return refuse(r.error());
    return t;
}

} // namespace standin

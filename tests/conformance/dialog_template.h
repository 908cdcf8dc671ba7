// dialog_template.h - dialog templates built in memory in the platform's
// layout (DLGTEMPLATE and DLGITEMTEMPLATE, 16-bit strings), for tests that
// make dialogs with DialogBoxIndirectParam or CreateDialogIndirectParam on
// both platforms.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace conformance {

// The predefined control classes, by the numbers a template gives them.
enum ControlClass : WORD { Button = 0x80, Edit = 0x81, Static = 0x82, ListBox = 0x83 };

class DialogTemplateBuilder {
public:
    // A dialog at x, y of size cx, cy (dialog units) with a caption; a face of
    // nullptr gives a dialog without a font of its own (no DS_SETFONT).
    DialogTemplateBuilder(DWORD style, short x, short y, short cx, short cy, const char* caption,
                          const char* face = "Helv", WORD points = 8) {
        if (face)
            style |= DS_SETFONT;
        dword(style);
        dword(0);            // extended style
        words_.push_back(0); // the number of controls, counted as they come
        for (short v : {x, y, cx, cy})
            words_.push_back((WORD)v);
        words_.push_back(0); // no menu
        words_.push_back(0); // the platform's dialog class
        string(caption);
        if (face) {
            words_.push_back(points);
            string(face);
        }
    }

    // A control; WS_CHILD and WS_VISIBLE are added.
    DialogTemplateBuilder& control(ControlClass cls, DWORD style, short x, short y, short cx,
                                   short cy, int id, const char* text = "") {
        if (words_.size() % 2)
            words_.push_back(0); // each control starts on a 4-byte boundary
        dword(style | WS_CHILD | WS_VISIBLE);
        dword(0);
        for (short v : {x, y, cx, cy})
            words_.push_back((WORD)v);
        words_.push_back((WORD)id);
        words_.push_back(0xFFFF);
        words_.push_back(cls);
        string(text);
        words_.push_back(0); // no creation data
        ++words_[4];
        return *this;
    }

    LPCDLGTEMPLATE get() const { return (LPCDLGTEMPLATE)words_.data(); }

private:
    void dword(DWORD d) {
        words_.push_back(LOWORD(d));
        words_.push_back(HIWORD(d));
    }
    void string(const char* text) {
        for (; *text; ++text)
            words_.push_back((WORD)(unsigned char)*text);
        words_.push_back(0);
    }

    std::vector<WORD> words_;
};

} // namespace conformance

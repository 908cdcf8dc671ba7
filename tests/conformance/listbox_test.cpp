// The list box: searching (LB_FINDSTRING, LB_FINDSTRINGEXACT), sorted
// insertion, the selection (LB_SETCURSEL and how inserting and deleting move
// it), the keys, and directory listings (LB_DIR through DlgDirList).
#include "conformance.h"
#include "dialog_template.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using conformance::DialogTemplateBuilder;

constexpr int unsortedId = 1001;
constexpr int sortedId = 1002;
constexpr int folderLineId = 1004;

std::vector<std::string> notifications;

// Records WM_COMMAND as "id:code", noting when lParam is not the control.
INT_PTR CALLBACK RecordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        bool fromControl = (HWND)lParam == GetDlgItem(dialog, LOWORD(wParam));
        notifications.push_back(std::to_string(LOWORD(wParam)) + ":" +
                                std::to_string(HIWORD(wParam)) +
                                (fromControl ? "" : " (lParam is not the control)"));
        return TRUE;
    }
    return FALSE;
}

class ListBox : public testing::Test {
protected:
    void SetUp() override {
        notifications.clear();
        DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION, 8, 16, 200, 120, "Lists");
        tpl.control(conformance::ListBox, WS_BORDER | WS_TABSTOP | LBS_NOTIFY, 8, 8, 80, 60,
                    unsortedId)
            .control(conformance::ListBox, WS_BORDER | WS_TABSTOP | LBS_NOTIFY | LBS_SORT, 100, 8,
                     80, 60, sortedId)
            .control(conformance::Static, SS_LEFT, 8, 80, 180, 8, folderLineId);
        dialog = CreateDialogIndirectParam(GetModuleHandle(nullptr), tpl.get(), nullptr,
                                           RecordingDialogProc, 0);
        ASSERT_TRUE(dialog);
        unsorted = GetDlgItem(dialog, unsortedId);
        sorted = GetDlgItem(dialog, sortedId);
    }
    void TearDown() override { DestroyWindow(dialog); }

    LRESULT send(HWND list, UINT message, WPARAM wParam, const char* text) {
        return SendMessage(list, message, wParam, (LPARAM)text);
    }
    LRESULT send(HWND list, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(list, message, wParam, lParam);
    }
    void fill(HWND list, std::initializer_list<const char*> texts) {
        for (const char* t : texts)
            send(list, LB_ADDSTRING, 0, t);
    }
    std::vector<std::string> texts(HWND list) {
        std::vector<std::string> out;
        for (LRESULT i = 0; i < send(list, LB_GETCOUNT); ++i) {
            char text[64];
            send(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
            out.push_back(text);
        }
        return out;
    }

    HWND dialog = nullptr;
    HWND unsorted = nullptr;
    HWND sorted = nullptr;
};

struct Search {
    UINT message;
    int after;
    const char* text;
    LRESULT expected;
};

TEST_F(ListBox, SearchesIgnoreCaseStartAfterTheIndexAndWrap) {
    // 0 beta, 1 Alpha, 2 alpha, 3 gamma, 4 Beta2, 5 [dir], 6 [-c-]
    fill(unsorted, {"beta", "Alpha", "alpha", "gamma", "Beta2", "[dir]", "[-c-]"});
    const Search searches[] = {
        {LB_FINDSTRING, -1, "a", 1},       // -1: the whole list from the top
        {LB_FINDSTRING, 0, "a", 1},        // after entry 0
        {LB_FINDSTRING, 1, "a", 2},        // after entry 1
        {LB_FINDSTRING, 2, "A", 1},        // wraps to the top
        {LB_FINDSTRING, 6, "a", 1},        // after the last: from the top
        {LB_FINDSTRING, 100, "a", 1},      // past the end: from the top
        {LB_FINDSTRING, -1, "BE", 0},      // a prefix, ignoring case
        {LB_FINDSTRING, 0, "be", 4},       //
        {LB_FINDSTRING, -1, "dir", 5},     // a folder, without its brackets
        {LB_FINDSTRING, -1, "c", 6},       // a drive, without "[-"
        {LB_FINDSTRING, -1, "zz", LB_ERR}, //
        {LB_FINDSTRING, -1, "", LB_ERR},   // an empty text finds nothing
        {LB_FINDSTRINGEXACT, -1, "ALPHA", 1},
        {LB_FINDSTRINGEXACT, 1, "alpha", 2},
        {LB_FINDSTRINGEXACT, 2, "alpha", 1}, // wraps
        {LB_FINDSTRINGEXACT, -1, "alph", LB_ERR},
        {LB_FINDSTRINGEXACT, -1, "BETA2", 4},
        {LB_FINDSTRINGEXACT, -1, "dir", LB_ERR}, // whole texts only
    };
    for (const auto& s : searches)
        EXPECT_EQ(send(unsorted, s.message, (WPARAM)s.after, s.text), s.expected)
            << (s.message == LB_FINDSTRING ? "LB_FINDSTRING" : "LB_FINDSTRINGEXACT") << " \""
            << s.text << "\" after " << s.after;
}

TEST_F(ListBox, ASortedListPutsEachTextInItsPlace) {
    const std::pair<const char*, LRESULT> added[] = {
        {"beta", 0}, {"Alpha", 0}, {"gamma", 2}, {"10", 0}, {"9", 1}, {"ab", 2}, {"alpha", 3}};
    for (const auto& [text, index] : added)
        EXPECT_EQ(send(sorted, LB_ADDSTRING, 0, text), index) << text;
    // Digits before letters, case ignored; an equal text goes before its twin.
    EXPECT_EQ(texts(sorted),
              (std::vector<std::string>{"10", "9", "ab", "alpha", "Alpha", "beta", "gamma"}));
    // LB_INSERTSTRING puts a text where it is told, sorted list or not.
    EXPECT_EQ(send(sorted, LB_INSERTSTRING, 0, "zzz"), 0);
    EXPECT_EQ(texts(sorted)[0], "zzz");
    // An unsorted list keeps the order of adding.
    fill(unsorted, {"beta", "Alpha", "10"});
    EXPECT_EQ(texts(unsorted), (std::vector<std::string>{"beta", "Alpha", "10"}));
}

TEST_F(ListBox, AnIndexThatDoesNotExistSelectsNothing) {
    fill(unsorted, {"one", "two", "three"});
    EXPECT_EQ(send(unsorted, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(send(unsorted, LB_SETCURSEL, 3), LB_ERR);
    EXPECT_EQ(send(unsorted, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(send(unsorted, LB_SETCURSEL, 2), 2);
    EXPECT_EQ(send(unsorted, LB_GETCURSEL), 2);
    EXPECT_EQ(send(unsorted, LB_SETCURSEL, 99), LB_ERR);
    // Windows 3.1 leaves nothing selected; Wine keeps the old selection.
    EXPECT_EQ(send(unsorted, LB_GETCURSEL), WIN16_OR_WIN32(LB_ERR, 2));
    send(unsorted, LB_SETCURSEL, 1);
    EXPECT_EQ(send(unsorted, LB_SETCURSEL, (WPARAM)-1), LB_ERR);
    EXPECT_EQ(send(unsorted, LB_GETCURSEL), LB_ERR);
    // An empty list has nothing to select.
    send(unsorted, LB_RESETCONTENT);
    EXPECT_EQ(send(unsorted, LB_GETCOUNT), 0);
    EXPECT_EQ(send(unsorted, LB_SETCURSEL, 0), LB_ERR);
    EXPECT_EQ(send(unsorted, LB_GETCURSEL), LB_ERR);
}

TEST_F(ListBox, TheSelectionStaysWithItsEntry) {
    fill(unsorted, {"a", "b", "c", "d"});
    send(unsorted, LB_SETCURSEL, 2); // "c"
    EXPECT_EQ(send(unsorted, LB_INSERTSTRING, 0, "first"), 0);
    EXPECT_EQ(send(unsorted, LB_GETCURSEL), 3);
    EXPECT_EQ(send(unsorted, LB_DELETESTRING, 1), 4); // the count that is left
    EXPECT_EQ(send(unsorted, LB_GETCURSEL), 2);
    EXPECT_EQ(send(unsorted, LB_DELETESTRING, 2), 3); // the selected entry itself
    EXPECT_EQ(send(unsorted, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(texts(unsorted), (std::vector<std::string>{"first", "b", "d"}));
}

TEST_F(ListBox, IndexesOutsideTheListAreRefused) {
    fill(unsorted, {"a", "b"});
    EXPECT_EQ(send(unsorted, LB_INSERTSTRING, 3, "x"), LB_ERR);
    EXPECT_EQ(send(unsorted, LB_INSERTSTRING, 2, "c"), 2); // at the end
    EXPECT_EQ(send(unsorted, LB_INSERTSTRING, (WPARAM)-1, "d"), 3);
    EXPECT_EQ(send(unsorted, LB_DELETESTRING, 4), LB_ERR);
    char text[16] = "unchanged";
    EXPECT_EQ(send(unsorted, LB_GETTEXT, 4, (LPARAM)text), LB_ERR);
    EXPECT_STREQ(text, "unchanged");
    EXPECT_EQ(send(unsorted, LB_GETTEXTLEN, 4), LB_ERR);
    EXPECT_EQ(send(unsorted, LB_GETTEXTLEN, 3), 1);
    EXPECT_EQ(send(unsorted, LB_GETCOUNT), 4);
}

TEST_F(ListBox, SelectStringSelectsWhatItFindsAndOnlyThat) {
    fill(unsorted, {"alpha", "beta", "gamma"});
    send(unsorted, LB_SETCURSEL, 1);
    EXPECT_EQ(send(unsorted, LB_SELECTSTRING, (WPARAM)-1, "G"), 2);
    EXPECT_EQ(send(unsorted, LB_GETCURSEL), 2);
    EXPECT_EQ(send(unsorted, LB_SELECTSTRING, (WPARAM)-1, "nothing"), LB_ERR);
    EXPECT_EQ(send(unsorted, LB_GETCURSEL), 2);
}

TEST_F(ListBox, KeysMoveTheSelectionAndTellTheParent) {
    fill(unsorted, {"a", "b", "c", "d"});
    // With nothing selected, the first key selects the caret's entry, the first.
    send(unsorted, WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(send(unsorted, LB_GETCURSEL), 0);
    send(unsorted, LB_SETCURSEL, 1);
    const std::pair<UINT, LRESULT> keys[] = {{VK_DOWN, 2}, {VK_UP, 1},    {VK_END, 3},
                                             {VK_HOME, 0}, {VK_RIGHT, 1}, {VK_LEFT, 0}};
    for (const auto& [key, selected] : keys) {
        notifications.clear();
        send(unsorted, WM_KEYDOWN, key);
        EXPECT_EQ(send(unsorted, LB_GETCURSEL), selected) << "key " << key;
        // LBN_SELCHANGE, in WM_COMMAND with the id, the code and the list box.
        EXPECT_EQ(notifications, std::vector<std::string>{std::to_string(unsortedId) + ":" +
                                                          std::to_string(LBN_SELCHANGE)})
            << "key " << key;
    }
    // LB_SETCURSEL itself tells nobody.
    notifications.clear();
    send(unsorted, LB_SETCURSEL, 3);
    EXPECT_TRUE(notifications.empty());
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; });
    return text;
}

TEST_F(ListBox, DlgDirListListsTheMatchingFilesOfAFolder) {
    std::string folder = conformance::freshFolder("dirlist");
    for (const char* name : {"TSLY.EXE", "ALPHA.EXE", "beta.exe", "NOTES.TXT"})
        ASSERT_TRUE(conformance::writeFile(folder + "\\" + name, "x"));
    send(sorted, LB_ADDSTRING, 0, "STALE");

    char pattern[MAX_PATH];
    std::snprintf(pattern, sizeof pattern, "%s\\*.exe", folder.c_str());
    ASSERT_EQ(DlgDirList(dialog, pattern, sortedId, folderLineId, DDL_READONLY), 1);
    // The names as the drive spells them, matched without regard to case; the
    // list's old content gone.
    EXPECT_EQ(texts(sorted), (std::vector<std::string>{"ALPHA.EXE", "beta.exe", "TSLY.EXE"}));
    // The pattern comes back without its folder; the folder line shows the
    // folder in lower case.
    EXPECT_STREQ(pattern, "*.EXE");
    char line[MAX_PATH];
    GetDlgItemText(dialog, folderLineId, line, sizeof line);
    EXPECT_EQ(line, lower(folder));

    // A folder that does not exist: failure, and nothing changes.
    std::snprintf(pattern, sizeof pattern, "%s\\missing\\*.exe", folder.c_str());
    std::string before = pattern;
    EXPECT_EQ(DlgDirList(dialog, pattern, sortedId, folderLineId, DDL_READONLY), 0);
    EXPECT_EQ(pattern, before);
    EXPECT_EQ(texts(sorted).size(), 3u);
    GetDlgItemText(dialog, folderLineId, line, sizeof line);
    EXPECT_EQ(line, lower(folder));
}

} // namespace

// The installer's file list and copying on the real distribution disk, under
// Wine with the platform's own LZ expansion: every file installed is
// byte-identical to the build's program, and nothing else is left behind; a
// file that may not be replaced stays as it was.
// Built for Windows only; the disk is the build's dist/disk, the build's files
// are named by the build (TSLY_FILE, PRISM_FILE, TIDES_FILE: host paths,
// which Wine shows on drive Z:).
#include "conformance.h"

#include "setup/install/filelist.h"
#include "setup/shell/shell.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using testing::ElementsAre;

using conformance::onZ;

INT_PTR CALLBACK HostDlgProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// The build's disk, as Wine shows it on drive Z:.
std::string buildDisk() {
    const char* build = std::getenv("TESSALY_BUILD");
    return build ? onZ(std::string(build) + "/dist/disk/") : std::string();
}

// The installer's folders for the disk and a fresh folder holding TSLY and
// WINDOWS, and its file list built.
void listInto(const std::string& folder) {
    ASSERT_TRUE(CreateDirectoryA((folder + "\\TSLY").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\WINDOWS").c_str(), nullptr));
    hInst = GetModuleHandle(nullptr);
    fCancel = FALSE;
    std::strcpy(szSetupDir, buildDisk().c_str());
    std::strcpy(szDestDir, (folder + "\\TSLY").c_str());
    std::strcpy(szWinDir, (folder + "\\WINDOWS").c_str());
    HWND dialog = CreateDialog(hInst, "GETPATH", nullptr, HostDlgProc);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(BuildFileList(dialog));
    DestroyWindow(dialog);
    ASSERT_EQ(nFiles, 4);
}

TEST(DiskInstall, InstallsByteIdenticalFilesFromTheDisk) {
    ASSERT_NE(std::getenv("TESSALY_BUILD"), nullptr)
        << "TESSALY_BUILD names the Windows build tree";
    ASSERT_TRUE(conformance::fileExists(buildDisk() + "TSLY.EX_")) << buildDisk();

    std::string folder = conformance::freshFolder("disk");
    listInto(folder);
    EXPECT_TRUE(CopyFiles());

    std::string tsly = conformance::readFile(onZ(TSLY_FILE));
    ASSERT_GT(tsly.size(), 1000u);
    EXPECT_TRUE(conformance::readFile(folder + "\\TSLY\\TSLY.EXE") == tsly);
    EXPECT_TRUE(conformance::readFile(folder + "\\WINDOWS\\TSLY.SCR") == tsly);
    EXPECT_TRUE(conformance::readFile(folder + "\\TSLY\\PRISM.EXE") ==
                conformance::readFile(onZ(PRISM_FILE)));
    EXPECT_TRUE(conformance::readFile(folder + "\\TSLY\\TIDES.EXE") ==
                conformance::readFile(onZ(TIDES_FILE)));
    EXPECT_THAT(conformance::contentsOf(folder, true),
                ElementsAre("tsly\\", "tsly\\prism.exe", "tsly\\tides.exe", "tsly\\tsly.exe",
                            "windows\\", "windows\\tsly.scr"));
    conformance::removeTree(folder);
}

// A TSLY.EXE that may not be replaced - read-only, or held open by another
// program that shares nothing - stays as it was, byte for byte, and nothing
// is left beside it: the copy fails at its first file. (Wine run as root lets
// the installer's test open a read-only file for writing; the file then
// cannot be removed, and the old one is put back.)
TEST(DiskInstall, AFileThatMayNotBeReplacedStaysAsItWas) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held open" : "read-only");
        std::string folder = conformance::freshFolder(held ? "held" : "readonly");
        std::string saver = folder + "\\TSLY\\TSLY.EXE";
        listInto(folder);
        ASSERT_TRUE(conformance::writeFile(saver, "the old saver"));
        HANDLE holder = INVALID_HANDLE_VALUE;
        if (held)
            holder = CreateFileA(saver.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        else
            ASSERT_TRUE(conformance::setReadOnly(saver, true));
        EXPECT_FALSE(CopyFiles());
        if (holder != INVALID_HANDLE_VALUE)
            CloseHandle(holder);
        conformance::setReadOnly(saver, false);
        EXPECT_EQ(conformance::readFile(saver), "the old saver");
        EXPECT_THAT(conformance::contentsOf(folder, true),
                    ElementsAre("tsly\\", "tsly\\tsly.exe", "windows\\"));
        conformance::removeTree(folder);
    }
}

} // namespace

// The installer's file list and copying on the real distribution disk, under
// Wine with the platform's own LZ expansion: every file installed is
// byte-identical to the build's program, and nothing else is left behind.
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

// A host path as Wine shows it on drive Z:.
std::string onZ(const std::string& hostPath) {
    std::string out = "Z:" + hostPath;
    for (char& c : out)
        if (c == '/')
            c = '\\';
    return out;
}

INT_PTR CALLBACK HostDlgProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

TEST(DiskInstall, InstallsByteIdenticalFilesFromTheDisk) {
    const char* build = std::getenv("TESSALY_BUILD");
    ASSERT_NE(build, nullptr) << "TESSALY_BUILD names the Windows build tree";
    std::string disk = onZ(std::string(build) + "/dist/disk/");
    ASSERT_TRUE(conformance::fileExists(disk + "TSLY.EX_")) << disk;

    std::string folder = conformance::freshFolder("disk");
    ASSERT_TRUE(CreateDirectoryA((folder + "\\TSLY").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\WINDOWS").c_str(), nullptr));
    hInst = GetModuleHandle(nullptr);
    std::strcpy(szSetupDir, disk.c_str());
    std::strcpy(szDestDir, (folder + "\\TSLY").c_str());
    std::strcpy(szWinDir, (folder + "\\WINDOWS").c_str());

    HWND dialog = CreateDialog(hInst, "GETPATH", nullptr, HostDlgProc);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(BuildFileList(dialog));
    DestroyWindow(dialog);
    ASSERT_EQ(nFiles, 4);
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

} // namespace

// ShellExecute in the Windows build (win16.h), under Wine: a program file
// named by its full path is started directly, without loading the shell, with
// the show command, the parameters and the directory asked for, and the call
// returns once the program waits for input; anything else goes to the shell,
// which says what failed. Built for Windows only: the stand-in starts its own
// tasks.
#include "conformance.h"

#include <win16.h>

#include <gmock/gmock.h>

#include <string>

namespace {

using conformance::freshFolder;
using conformance::readFile;

// STARTREP.EXE, beside the test (start_report_main.cpp).
std::string reportingProgram() {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path = self;
    return path.substr(0, path.find_last_of('\\') + 1) + "STARTREP.EXE";
}

class ShellExecuteTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = freshFolder("shellexec");
        report = folder + "\\REPORT.TXT";
        ASSERT_TRUE(SetEnvironmentVariableA("TESSALY_START_REPORT", report.c_str()));
        GetCurrentDirectoryA(sizeof before, before);
        ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    }
    void TearDown() override {
        SetCurrentDirectoryA(before);
        SetEnvironmentVariableA("TESSALY_START_REPORT", nullptr);
    }
    std::string folder, report;
    char before[MAX_PATH] = "";
};

// The starts of a program file by its full path: as the saver starts its
// program, and with an operation, parameters and a directory of its own.
struct Start {
    const char* operation;
    const char* parameters;
    bool ownDirectory; // a directory given, or the empty string
    int show;
} const starts[] = {
    {nullptr, "", false, SW_SHOWMAXIMIZED},
    {"open", "one two", true, SW_SHOWNORMAL},
};

// First in this file, before the shell has been loaded into the test.
TEST_F(ShellExecuteTest, StartsAProgramFileAsAskedWithoutTheShellAndReturnsOnceItWaitsForInput) {
    ASSERT_EQ(GetModuleHandleA("shell32.dll"), nullptr) << "the shell was loaded before the test";
    std::string program = reportingProgram();
    for (const Start& start : starts) {
        SCOPED_TRACE(std::string("parameters \"") + start.parameters + "\"");
        std::string directory = start.ownDirectory ? freshFolder("shellexec.own") : std::string();
        HINSTANCE answer = ShellExecute(nullptr, start.operation, program.c_str(), start.parameters,
                                        directory.c_str(), start.show);
        EXPECT_GT((INT_PTR)answer, 32);
        // Written before the program first waited for input, so already there.
        std::string expected =
            "show=" + std::to_string(start.show) +
            "\ndirectory=" + (start.ownDirectory ? directory : folder) + "\ncommand=\"" + program +
            "\"" + (*start.parameters ? std::string(" ") + start.parameters : "") + "\n";
        EXPECT_EQ(readFile(report), expected);
        EXPECT_TRUE(conformance::removeFile(report));
    }
    EXPECT_EQ(GetModuleHandleA("shell32.dll"), nullptr);
}

TEST_F(ShellExecuteTest, AMissingProgramFileIsTheShellsToReport) {
    std::string missing = folder + "\\MISSING.EXE";
    HINSTANCE answer = ShellExecute(nullptr, nullptr, missing.c_str(), "", "", SW_SHOWMAXIMIZED);
    EXPECT_EQ((INT_PTR)answer, SE_ERR_FNF);
}

} // namespace

// The stand-in's file layer: the faults that a session or a test sets, as the
// LZ functions, the profile writes and the DOS run-time see them, and what the
// journal records of the files.
#include <windows.h>

#include <lzexpand.h>
#include <stdio.h>

#include "session_fixture.h"
#include "standin/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

extern const unsigned char sample[];
extern const size_t sample_size;
extern const unsigned char sampleCompressed[];
extern const size_t sampleCompressed_size;

namespace {

using standin::FileFault;
using testing::ElementsAre;
using testing::HasSubstr;

// The explicit sizes keep zero bytes inside the data, at which a string built from the pointer
// alone would stop.
const std::string original((const char*)sample, sample_size);
const std::string compressed((const char*)sampleCompressed, sampleCompressed_size);

FileFault fault(FileFault::Kind kind, std::string path, uint64_t bytes = 0) {
    FileFault f;
    f.kind = kind;
    f.path = std::move(path);
    f.bytes = bytes;
    return f;
}

class FileFaults : public testing::Test {
protected:
    // The files and the folder are laid out before start, and the test then runs as the task
    // A:\SETUP.EXE. files() needs the started desktop, so it is usable only after this.
    void SetUp() override {
        session_.file("A:\\SAMPLE.BI_", compressed);
        session_.file("A:\\PLAIN.BIN", original);
        session_.folder("C:\\TSLY");
        session_.start().adoptCaller("A:\\SETUP.EXE");
    }
    standin::Files& files() { return session_.desktop().files(); }

    // Returns what CopyLZFile returns: the number of bytes written, or a negative LZERROR code. A
    // compressed source is expanded on the way and a plain one is copied as it is. Both handles
    // are closed before the return, so a caller may read the destination at once. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    LONG copy(const std::string& source, const std::string& dest) {
        OFSTRUCT in{}, out{};
        INT from = LZOpenFile((LPSTR)source.c_str(), &in, OF_READ);
        INT to = LZOpenFile((LPSTR)dest.c_str(), &out, OF_CREATE);
        EXPECT_GE(from, 0);
        EXPECT_GE(to, 0);
        LONG result = CopyLZFile(from, to);
        LZClose(from);
        LZClose(to);
        return result;
    }

    fixture::Session session_;
};

TEST_F(FileFaults, ADiskFullStopsTheWriteAtItsByte) {
    for (const char* source : {"A:\\PLAIN.BIN", "A:\\SAMPLE.BI_"}) {
        // Each round starts with fresh faults, so the bytes written in the round before do not
        // count against this one's 1000. The fault's path is in small letters on purpose: it must
        // match the file whatever the case.
        files().clearFaults();
        files().addFault(fault(FileFault::Kind::DiskFull, "c:\\tsly\\out.bin", 1000));
        EXPECT_EQ(copy(source, "C:\\TSLY\\OUT.BIN"), LZERROR_WRITE) << source;
        EXPECT_EQ(session_.read("C:\\TSLY\\OUT.BIN"), original.substr(0, 1000)) << source;
    }
}

// A compressed file of the compress tool's format that holds the data as
// literals only (a flag byte of eight literals before each eight bytes): any
// length of expanded data without the tool. The length is a multiple of 8.
std::string literalsOnly(const std::string& data) {
    // The literal is split before the A because A is a hex digit and would otherwise be read as
    // part of the \x33 escape. The length 9 is given so that the string does not depend on a
    // terminator.
    std::string out("SZDD\x88\xF0\x27\x33"
                    "A",
                    9);
    out += '\0';
    // The expanded length goes in as four bytes, lowest first: 200000 is 0x30D40 and becomes 40 0D
    // 03 00.
    for (int shift = 0; shift < 32; shift += 8)
        out += (char)((data.size() >> shift) & 0xFF);
    // A set flag bit marks a literal, so 0xFF announces eight of them. A last group of fewer bytes
    // would break that promise, hence the rule that the length is a multiple of 8.
    for (size_t i = 0; i < data.size(); i += 8)
        out += '\xFF' + data.substr(i, 8);
    return out;
}

// The expansion reaches the file in blocks of 64 KiB: a disk that fills
// before, at or after a block's end still stops the copy at its very byte.
TEST_F(FileFaults, ADiskFullStopsALongExpansionAtItsByte) {
    std::string data(200000, '\0');
    // The pattern repeats every 251 bytes, which does not divide 65536, so a block that is lost,
    // doubled or written at the wrong place shows up in the comparison.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (char)(i * 7 % 251);
    session_.file("A:\\LONG.BI_", literalsOnly(data));
    // The rooms are one byte short of the first block, exactly its end, one byte into the second,
    // and 18928 bytes into the third, which begins at 131072.
    for (uint64_t room : {65535u, 65536u, 65537u, 150000u}) {
        files().clearFaults();
        files().addFault(fault(FileFault::Kind::DiskFull, "C:\\TSLY\\LONG.BIN", room));
        EXPECT_EQ(copy("A:\\LONG.BI_", "C:\\TSLY\\LONG.BIN"), LZERROR_WRITE) << room;
        EXPECT_EQ(session_.read("C:\\TSLY\\LONG.BIN"), data.substr(0, room)) << room;
    }
    // Without a fault the same file must copy whole, which shows that the errors above came from
    // the full disk and not from the handmade source.
    files().clearFaults();
    EXPECT_EQ(copy("A:\\LONG.BI_", "C:\\TSLY\\LONG.BIN"), (LONG)data.size());
    EXPECT_EQ(session_.read("C:\\TSLY\\LONG.BIN"), data);
}

TEST_F(FileFaults, ADiskFullOnAFolderCountsEveryFileBelowIt) {
    // The room is shared by the files below the folder, not given to each: the first copy uses
    // original.size() bytes of it, and the second is cut off after the remaining 500.
    files().addFault(fault(FileFault::Kind::DiskFull, "C:\\", original.size() + 500));
    EXPECT_EQ(copy("A:\\SAMPLE.BI_", "C:\\TSLY\\ONE.BIN"), (LONG)original.size());
    EXPECT_EQ(copy("A:\\PLAIN.BIN", "C:\\TSLY\\TWO.BIN"), LZERROR_WRITE);
    EXPECT_EQ(session_.read("C:\\TSLY\\TWO.BIN").size(), 500u);
    // Another drive has room.
    EXPECT_EQ(copy("A:\\PLAIN.BIN", "A:\\THREE.BIN"), (LONG)original.size());
}

TEST_F(FileFaults, ASourceThatCannotBeOpenedAndADestinationThatCannotBeCreated) {
    files().addFault(fault(FileFault::Kind::CannotOpen, "A:\\SAMPLE.BI_"));
    // This fault names the folder, not a file, and must still refuse a new file inside it.
    files().addFault(fault(FileFault::Kind::CannotCreate, "C:\\TSLY"));
    OFSTRUCT ofs{};
    // LZOpenFile returns the same error for a failed open and a failed create; the DOS error in
    // nErrCode tells the cause. The structure is cleared between the calls so that the second
    // check cannot pass on the first one's value.
    EXPECT_EQ(LZOpenFile((LPSTR) "a:\\sample.bi_", &ofs, OF_READ), LZERROR_BADINHANDLE);
    EXPECT_EQ(ofs.nErrCode, standin::dosAccessDenied);
    ofs = {};
    EXPECT_EQ(LZOpenFile((LPSTR) "C:\\TSLY\\NEW.BIN", &ofs, OF_CREATE), LZERROR_BADINHANDLE);
    EXPECT_EQ(ofs.nErrCode, standin::dosAccessDenied);
    EXPECT_FALSE(session_.exists("C:\\TSLY\\NEW.BIN"));
    // Nor does a file come there by renaming.
    session_.file("C:\\OTHER.BIN", "other");
    // The source lies outside the refused folder, so only the new name can cause the failure, and
    // the source must stay as it was.
    EXPECT_EQ(rename("C:\\OTHER.BIN", "C:\\TSLY\\OTHER.BIN"), -1);
    EXPECT_EQ(session_.read("C:\\OTHER.BIN"), "other");
}

TEST_F(FileFaults, AProfileWriteThatTheFaultsRefuseChangesNothing) {
    session_.file("C:\\WINDOWS\\SYSTEM.INI", "[boot]\r\nshell=progman.exe\r\n");
    struct {
        const char* what;
        FileFault fault;
    } cases[] = {
        {"disk full", fault(FileFault::Kind::DiskFull, "C:\\WINDOWS", 10)},
        {"cannot create", fault(FileFault::Kind::CannotCreate, "C:\\WINDOWS\\SYSTEM.INI")},
    };
    for (const auto& c : cases) {
        files().clearFaults();
        files().addFault(c.fault);
        EXPECT_FALSE(WritePrivateProfileString("boot", "SCRNSAVE.EXE", "C:\\WINDOWS\\TSLY.SCR",
                                               "SYSTEM.INI"))
            << c.what;
        EXPECT_EQ(session_.read("C:\\WINDOWS\\SYSTEM.INI"), "[boot]\r\nshell=progman.exe\r\n");
    }
    // This must be checked before the successful write below: a refused write leaves no journal
    // entry.
    EXPECT_TRUE(session_.desktop().journal().lines("profile-write").empty());
    files().clearFaults();
    EXPECT_TRUE(
        WritePrivateProfileString("boot", "SCRNSAVE.EXE", "C:\\WINDOWS\\TSLY.SCR", "SYSTEM.INI"));
}

TEST_F(FileFaults, TheJournalRecordsEachFileCreatedAndCopied) {
    session_.file("C:\\TSLY\\OLD.BIN", "old");
    EXPECT_EQ(copy("a:\\sample.bi_", "C:\\TSLY\\One.Bin"), (LONG)original.size());
    EXPECT_EQ(remove("C:\\TSLY\\old.bin"), 0);
    // OLD.BIN has to be removed first, because rename never replaces an existing file.
    EXPECT_EQ(rename("C:\\TSLY\\ONE.BIN", "C:\\TSLY\\OLD.BIN"), 0);
    auto& journal = session_.desktop().journal();
    // Only the file that the copy created is listed, not OLD.BIN, which the session put there.
    // Names keep the caller's spelling, but the journal writes the drive letter as a capital, as
    // the next check shows for a:\sample.bi_.
    EXPECT_THAT(journal.lines("file-create"), ElementsAre("file-create: C:\\TSLY\\One.Bin"));
    EXPECT_THAT(journal.lines("lz-copy"),
                ElementsAre("lz-copy: A:\\sample.bi_ -> C:\\TSLY\\One.Bin: " +
                            std::to_string(original.size()) + " bytes, expanded"));
    EXPECT_THAT(journal.lines("file-remove"), ElementsAre("file-remove: C:\\TSLY\\old.bin"));
    EXPECT_THAT(journal.lines("file-rename"),
                ElementsAre("file-rename: C:\\TSLY\\ONE.BIN -> C:\\TSLY\\OLD.BIN"));
}

TEST(FileFaultSession, TheSessionSetsFaults) {
    fixture::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "c" / "TSLY");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before load reads it. The entries differ in spacing and letter case to show that the parser
    // accepts both.
    std::ofstream(folder.path() / "session.ini") << "[Drives]\n"
                                                    "C=c\n"
                                                    "[Faults]\n"
                                                    "DiskFull=100 C:\\TSLY\n"
                                                    "CannotOpen = C:\\IN.BIN\n"
                                                    "cannotcreate=C:\\TSLY\\X.EXE\n";
    auto config = standin::SessionConfig::load(folder.path() / "session.ini");
    std::vector<std::string> described;
    for (const auto& f : config.faults)
        described.push_back(f.describe());
    EXPECT_THAT(described, ElementsAre("disk full after 100 bytes below C:\\TSLY",
                                       "cannot open C:\\IN.BIN", "cannot create C:\\TSLY\\X.EXE"));

    for (const char* bad :
         {"DiskFull=C:\\TSLY", "DiskFull=12x C:\\TSLY", "CannotOpen=", "Slow=C:\\TSLY"}) {
        std::ofstream(folder.path() / "bad.ini") << "[Drives]\nC=c\n[Faults]\n" << bad << "\n";
        try {
            standin::SessionConfig::load(folder.path() / "bad.ini");
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining bad lines are
            // still tried.
            ADD_FAILURE() << bad;
        } catch (const standin::Failure& f) {
            EXPECT_THAT(f.what(), HasSubstr("bad.ini:4")) << bad;
        }
    }
}

} // namespace

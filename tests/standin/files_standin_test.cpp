// The stand-in's file layer: the faults that a session or a test sets, as the
// LZ functions, the profile writes and the DOS run-time see them, and what the
// journal records of the files.
#include <windows.h>

#include <lzexpand.h>
#include <stdio.h>

#include "session_fixture.h"
#include "standin/files.h"
#include "lz_copy.h"
#include "lz_fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

namespace {

using standin::FileFault;
using testing::ElementsAre;
using testing::HasSubstr;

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
    void SetUp() override {
        session_.file("A:\\SAMPLE.BI_", compressed);
        session_.file("A:\\PLAIN.BIN", original);
        session_.folder("C:\\TSLY");
        session_.start().adoptCaller("A:\\SETUP.EXE");
    }
    standin::Files& files() { return session_.desktop().files(); }

    LONG copy(const std::string& source, const std::string& dest) { return lzCopy(source, dest); }

    fixture::Session session_;
};

TEST_F(FileFaults, ADiskFullStopsTheWriteAtItsByte) {
    for (const char* source : {"A:\\PLAIN.BIN", "A:\\SAMPLE.BI_"}) {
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
    std::string out("SZDD\x88\xF0\x27\x33"
                    "A",
                    9);
    out += '\0';
    for (int shift = 0; shift < 32; shift += 8)
        out += (char)((data.size() >> shift) & 0xFF);
    for (size_t i = 0; i < data.size(); i += 8)
        out += '\xFF' + data.substr(i, 8);
    return out;
}

// The expansion reaches the file in blocks of 64 KiB: a disk that fills
// before, at or after a block's end still stops the copy at its very byte.
TEST_F(FileFaults, ADiskFullStopsALongExpansionAtItsByte) {
    std::string data(200000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (char)(i * 7 % 251);
    session_.file("A:\\LONG.BI_", literalsOnly(data));
    for (uint64_t room : {65535u, 65536u, 65537u, 150000u}) {
        files().clearFaults();
        files().addFault(fault(FileFault::Kind::DiskFull, "C:\\TSLY\\LONG.BIN", room));
        EXPECT_EQ(copy("A:\\LONG.BI_", "C:\\TSLY\\LONG.BIN"), LZERROR_WRITE) << room;
        EXPECT_EQ(session_.read("C:\\TSLY\\LONG.BIN"), data.substr(0, room)) << room;
    }
    files().clearFaults();
    EXPECT_EQ(copy("A:\\LONG.BI_", "C:\\TSLY\\LONG.BIN"), (LONG)data.size());
    EXPECT_EQ(session_.read("C:\\TSLY\\LONG.BIN"), data);
}

TEST_F(FileFaults, ADiskFullOnAFolderCountsEveryFileBelowIt) {
    files().addFault(fault(FileFault::Kind::DiskFull, "C:\\", original.size() + 500));
    EXPECT_EQ(copy("A:\\SAMPLE.BI_", "C:\\TSLY\\ONE.BIN"), (LONG)original.size());
    EXPECT_EQ(copy("A:\\PLAIN.BIN", "C:\\TSLY\\TWO.BIN"), LZERROR_WRITE);
    EXPECT_EQ(session_.read("C:\\TSLY\\TWO.BIN").size(), 500u);
    // Another drive has room.
    EXPECT_EQ(copy("A:\\PLAIN.BIN", "A:\\THREE.BIN"), (LONG)original.size());
}

TEST_F(FileFaults, ASourceThatCannotBeOpenedAndADestinationThatCannotBeCreated) {
    files().addFault(fault(FileFault::Kind::CannotOpen, "A:\\SAMPLE.BI_"));
    files().addFault(fault(FileFault::Kind::CannotCreate, "C:\\TSLY"));
    OFSTRUCT ofs{};
    EXPECT_EQ(LZOpenFile((LPSTR) "a:\\sample.bi_", &ofs, OF_READ), LZERROR_BADINHANDLE);
    EXPECT_EQ(ofs.nErrCode, standin::dosAccessDenied);
    ofs = {};
    EXPECT_EQ(LZOpenFile((LPSTR) "C:\\TSLY\\NEW.BIN", &ofs, OF_CREATE), LZERROR_BADINHANDLE);
    EXPECT_EQ(ofs.nErrCode, standin::dosAccessDenied);
    EXPECT_FALSE(session_.exists("C:\\TSLY\\NEW.BIN"));
    // Nor does a file come there by renaming.
    session_.file("C:\\OTHER.BIN", "other");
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
    EXPECT_TRUE(session_.desktop().journal().lines("profile-write").empty());
    files().clearFaults();
    EXPECT_TRUE(
        WritePrivateProfileString("boot", "SCRNSAVE.EXE", "C:\\WINDOWS\\TSLY.SCR", "SYSTEM.INI"));
}

// The names in a host folder, to see that a failed write leaves nothing beside
// the file it would have replaced.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A disk that fills while a profile file is rewritten stops the write of the
// new content at its byte, and the call fails. Written whole (the stand-in's
// way), the file is the old one, byte for byte; written in place (the
// platform's way, DiskFullInPlace), it holds the first bytes of its new text,
// nothing of the old one. Either way nothing is left beside it, and with room
// for the whole new content the write is done.
TEST_F(FileFaults, AProfileWriteThatADiskStopsHalfWay) {
    const std::string old = "[boot]\r\nshell=progman.exe\r\n";
    const std::string updated = old + "SCRNSAVE.EXE=C:\\WINDOWS\\TSLY.SCR\r\n";
    const struct {
        const char* what;
        const char* path; // the fault's file or folder
        uint64_t room;
    } cases[] = {
        {"no room at all", "C:\\WINDOWS\\SYSTEM.INI", 0},
        {"room for a byte", "C:\\WINDOWS\\SYSTEM.INI", 1},
        {"room for the old file", "C:\\WINDOWS", old.size()},
        {"room for all but a byte", "C:\\", updated.size() - 1},
        {"room for it all", "C:\\WINDOWS\\SYSTEM.INI", updated.size()},
    };
    for (auto kind : {FileFault::Kind::DiskFull, FileFault::Kind::DiskFullInPlace}) {
        bool inPlace = kind == FileFault::Kind::DiskFullInPlace;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inPlace ? ", in place" : ""));
            session_.file("C:\\WINDOWS\\SYSTEM.INI", old);
            auto before = namesIn(session_.host("C:\\WINDOWS"));
            auto& journal = session_.desktop().journal();
            journal.clear();
            files().clearFaults();
            files().addFault(fault(kind, c.path, c.room));
            bool fits = c.room >= updated.size();
            EXPECT_EQ(WritePrivateProfileString("boot", "SCRNSAVE.EXE", "C:\\WINDOWS\\TSLY.SCR",
                                                "SYSTEM.INI"),
                      fits ? TRUE : FALSE);
            EXPECT_EQ(session_.read("C:\\WINDOWS\\SYSTEM.INI"), fits ? updated
                                                                : inPlace
                                                                    ? updated.substr(0, c.room)
                                                                    : old);
            EXPECT_EQ(namesIn(session_.host("C:\\WINDOWS")), before);
            EXPECT_EQ(journal.texts("profile-write").size(), fits ? 1u : 0u);
            std::string room = std::to_string(c.room);
            std::string counts = room + " of " + std::to_string(updated.size()) + " bytes";
            if (fits)
                EXPECT_THAT(journal.texts("fault"), testing::IsEmpty());
            else if (inPlace)
                EXPECT_THAT(journal.texts("fault"),
                            ElementsAre("disk full: C:\\WINDOWS\\SYSTEM.INI, written in place, "
                                        "stopped after " +
                                        counts + ": it holds the first " + room +
                                        " bytes of its new text"));
            else
                EXPECT_THAT(journal.texts("fault"),
                            ElementsAre("disk full: the new content of C:\\WINDOWS\\SYSTEM.INI "
                                        "stopped after " +
                                        counts));
        }
    }
}

// A disk full for profile files written in place is a full disk for every
// other write below it too.
TEST_F(FileFaults, ADiskFullInPlaceStopsTheOtherWritesAsADiskFullDoes) {
    files().addFault(fault(FileFault::Kind::DiskFullInPlace, "C:\\TSLY", 1000));
    EXPECT_EQ(copy("A:\\PLAIN.BIN", "C:\\TSLY\\OUT.BIN"), LZERROR_WRITE);
    EXPECT_EQ(session_.read("C:\\TSLY\\OUT.BIN"), original.substr(0, 1000));
}

// A folder that vanishes takes what it holds with it when the file after the
// given count is to be created below it; that creation fails as for a missing
// path, and the folder stays gone. Files elsewhere are not counted.
TEST_F(FileFaults, AFolderVanishesWhenItsNextFileIsCreated) {
    for (uint64_t before : {0, 1, 2}) {
        SCOPED_TRACE(before);
        session_.folder("C:\\TSLY");
        files().clearFaults();
        session_.desktop().journal().clear();
        files().addFault(fault(FileFault::Kind::FolderVanishes, "c:\\tsly", before));
        EXPECT_EQ(copy("A:\\PLAIN.BIN", "A:\\ELSEWHERE.BIN"), (LONG)original.size());
        for (uint64_t i = 0; i < before; ++i)
            EXPECT_EQ(copy("A:\\PLAIN.BIN", "C:\\TSLY\\F" + std::to_string(i) + ".BIN"),
                      (LONG)original.size());
        OFSTRUCT ofs{};
        EXPECT_EQ(LZOpenFile((LPSTR) "C:\\TSLY\\NEXT.BIN", &ofs, OF_CREATE), LZERROR_BADINHANDLE);
        EXPECT_EQ(ofs.nErrCode, standin::dosPathNotFound);
        EXPECT_FALSE(session_.exists("C:\\TSLY"));
        EXPECT_THAT(session_.desktop().journal().texts("fault"),
                    ElementsAre("the folder C:\\TSLY vanished"));
        // It vanished once: a folder made again stays.
        session_.folder("C:\\TSLY");
        EXPECT_EQ(copy("A:\\PLAIN.BIN", "C:\\TSLY\\AGAIN.BIN"), (LONG)original.size());
    }
}

// A file in use by another program (one that runs from it) may be read, and
// copied, but not opened for writing, created anew, removed or renamed; it
// stays as it was. Other files of its folder are free.
TEST_F(FileFaults, AFileInUseMayBeReadButNotWrittenRemovedOrRenamed) {
    session_.file("C:\\TSLY\\RUN.EXE", "running");
    session_.file("C:\\TSLY\\FREE.EXE", "free");
    files().addFault(fault(FileFault::Kind::InUse, "c:\\tsly\\run.exe"));
    OFSTRUCT of{};
    EXPECT_NE(OpenFile("C:\\TSLY\\RUN.EXE", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(OpenFile("C:\\TSLY\\RUN.EXE", &of, OF_EXIST | OF_WRITE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, standin::dosSharingViolation);
    EXPECT_EQ(LZOpenFile((LPSTR) "C:\\TSLY\\RUN.EXE", &of, OF_CREATE), LZERROR_BADINHANDLE);
    EXPECT_EQ(of.nErrCode, standin::dosSharingViolation);
    errno = 0;
    EXPECT_EQ(remove("C:\\TSLY\\RUN.EXE"), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(rename("C:\\TSLY\\RUN.EXE", "C:\\TSLY\\RUN.EX~"), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(copy("C:\\TSLY\\RUN.EXE", "C:\\TSLY\\COPY.EXE"), 7);
    EXPECT_EQ(session_.read("C:\\TSLY\\RUN.EXE"), "running");
    EXPECT_FALSE(session_.exists("C:\\TSLY\\RUN.EX~"));
    EXPECT_EQ(rename("C:\\TSLY\\FREE.EXE", "C:\\TSLY\\FREE.EX~"), 0);
    EXPECT_EQ(remove("C:\\TSLY\\FREE.EX~"), 0);
    // A read-only file, as DOS has it, is no file to write either.
    session_.file("C:\\TSLY\\LOCKED.EXE", "locked");
    session_.makeReadOnly("C:\\TSLY\\LOCKED.EXE");
    EXPECT_NE(OpenFile("C:\\TSLY\\LOCKED.EXE", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(OpenFile("C:\\TSLY\\LOCKED.EXE", &of, OF_EXIST | OF_WRITE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, standin::dosAccessDenied);
}

// A source that cannot be read past byte N (a bad floppy): the copy fails
// with LZERROR_READ, plain or compressed, after what came before it; a file
// that ends before that byte is read whole.
TEST_F(FileFaults, ASourceThatFailsPartWayFailsTheCopyAtItsByte) {
    struct {
        const char* source;
        uint64_t at;
        LONG result;
    } cases[] = {
        {"A:\\PLAIN.BIN", 1000, LZERROR_READ},
        {"A:\\PLAIN.BIN", 0, LZERROR_READ},
        {"A:\\SAMPLE.BI_", 100, LZERROR_READ},
        {"A:\\PLAIN.BIN", original.size(), (LONG)original.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.at));
        files().clearFaults();
        session_.desktop().journal().clear();
        files().addFault(fault(FileFault::Kind::ReadFails, c.source, c.at));
        EXPECT_EQ(copy(c.source, "C:\\TSLY\\OUT.BIN"), c.result);
        std::string out = session_.read("C:\\TSLY\\OUT.BIN");
        if (c.result == LZERROR_READ) {
            EXPECT_THAT(session_.desktop().journal().texts("fault"),
                        testing::Contains("read error in " + std::string(c.source) + " at byte " +
                                          std::to_string(c.at)));
            if (std::string(c.source) == "A:\\PLAIN.BIN") {
                EXPECT_EQ(out, original.substr(0, c.at));
            }
        } else {
            EXPECT_EQ(out, original);
        }
    }
}

TEST_F(FileFaults, TheJournalRecordsEachFileCreatedAndCopied) {
    session_.file("C:\\TSLY\\OLD.BIN", "old");
    EXPECT_EQ(copy("a:\\sample.bi_", "C:\\TSLY\\One.Bin"), (LONG)original.size());
    EXPECT_EQ(remove("C:\\TSLY\\old.bin"), 0);
    EXPECT_EQ(rename("C:\\TSLY\\ONE.BIN", "C:\\TSLY\\OLD.BIN"), 0);
    auto& journal = session_.desktop().journal();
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
    std::ofstream(folder.path() / "session.ini") << "[Drives]\n"
                                                    "C=c\n"
                                                    "[Faults]\n"
                                                    "DiskFull=100 C:\\TSLY\n"
                                                    "CannotOpen = C:\\IN.BIN\n"
                                                    "cannotcreate=C:\\TSLY\\X.EXE\n"
                                                    "FolderVanishes=2 C:\\TSLY\n"
                                                    "DiskFullInPlace=60 C:\\WINDOWS\n"
                                                    "ProgramManagerEnds=1\n"
                                                    "ProgramManagerDies=2\n"
                                                    "ProgramManagerHangs=0\n";
    auto config = standin::SessionConfig::load(folder.path() / "session.ini");
    std::vector<std::string> described;
    for (const auto& f : config.faults)
        described.push_back(f.describe());
    EXPECT_THAT(described, ElementsAre("disk full after 100 bytes below C:\\TSLY",
                                       "cannot open C:\\IN.BIN", "cannot create C:\\TSLY\\X.EXE",
                                       "folder C:\\TSLY vanishes after 2 files created",
                                       "disk full after 60 bytes below C:\\WINDOWS, profile "
                                       "files written in place"));
    EXPECT_EQ(config.programManagerEndsAfter, 1u);
    EXPECT_EQ(config.programManagerDiesIn, 2u);
    EXPECT_EQ(config.programManagerHangsAfter, 0u);

    for (const char* bad :
         {"DiskFull=C:\\TSLY", "DiskFull=12x C:\\TSLY", "DiskFullInPlace=C:\\WINDOWS",
          "CannotOpen=", "Slow=C:\\TSLY", "FolderVanishes=C:\\TSLY", "ProgramManagerEnds=0",
          "ProgramManagerDies=0", "ProgramManagerDies=-1", "ProgramManagerDies=99999999999",
          "ProgramManagerHangs=", "ProgramManagerHangs=1x"}) {
        std::ofstream(folder.path() / "bad.ini") << "[Drives]\nC=c\n[Faults]\n" << bad << "\n";
        try {
            standin::SessionConfig::load(folder.path() / "bad.ini");
            ADD_FAILURE() << bad;
        } catch (const standin::Failure& f) {
            EXPECT_THAT(f.what(), HasSubstr("bad.ini:4")) << bad;
        }
    }
}

// A session's entries for a file in use and a source that fails part-way.
TEST(FileFaultSession, FilesInUseAndSourcesThatFailAreSessionEntries) {
    struct {
        const char* key;
        const char* value;
        const char* described; // nullptr: not an entry
    } cases[] = {
        {"InUse", "C:\\TSLY\\TSLY.EXE", "in use C:\\TSLY\\TSLY.EXE"},
        {"readfails", " 512 C:\\IN.BIN", "read fails at byte 512 below C:\\IN.BIN"},
        {"InUse", "", nullptr},
        {"ReadFails", "C:\\IN.BIN", nullptr},
        {"ReadFails", "5x C:\\IN.BIN", nullptr},
    };
    for (const auto& c : cases) {
        auto parsed = FileFault::parse(c.key, c.value);
        EXPECT_EQ(parsed ? parsed->describe() : "(none)", c.described ? c.described : "(none)")
            << c.key << "=" << c.value;
    }
}

} // namespace

// LZEXPAND as the installer calls it (through win16.h): opening, expanding and
// copying files, on a file and its copy made by the compress tool at build time
// (lz_fixtures.cpp), and on that copy damaged in the ways a disk damages it.
#include "conformance.h"

#include <win16.h>

#include "lz_copy.h"
#include "lz_fixtures.h"

#include <direct.h>
#include <lzexpand.h>

#include <string>

namespace {

using conformance::readFile;
using conformance::writeFile;

const std::string original((const char*)sample, sample_size);
const std::string compressed((const char*)sampleCompressed, sampleCompressed_size);

class LzExpand : public testing::Test {
protected:
    void SetUp() override {
        folder_ =
            conformance::freshFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_EQ(LZStart(), 1);
    }
    void TearDown() override {
        LZDone();
        conformance::removeTree(folder_);
    }
    std::string path(const std::string& name) const { return folder_ + "\\" + name; }

    // Opens both files, copies, closes both: what CopyLZFile gave.
    LONG copy(const std::string& source, const std::string& dest) { return lzCopy(source, dest); }

    std::string folder_;
};

TEST_F(LzExpand, ExpandsACompressedFileAndCopiesAnyOtherAsItIs) {
    ASSERT_TRUE(writeFile(path("SAMPLE.BI_"), compressed));
    ASSERT_TRUE(writeFile(path("PLAIN.BIN"), original));
    EXPECT_EQ(copy(path("SAMPLE.BI_"), path("OUT1.BIN")), (LONG)original.size());
    EXPECT_EQ(readFile(path("OUT1.BIN")), original);
    EXPECT_EQ(copy(path("PLAIN.BIN"), path("OUT2.BIN")), (LONG)original.size());
    EXPECT_EQ(readFile(path("OUT2.BIN")), original);
    // The compressed file copied with LZCopy, named in other letters.
    OFSTRUCT in{}, out{};
    INT from = LZOpenFile((LPSTR)path("sample.bi_").c_str(), &in, OF_READ);
    INT to = LZOpenFile((LPSTR)path("out3.bin").c_str(), &out, OF_CREATE);
    EXPECT_EQ(LZCopy(from, to), (LONG)original.size());
    LZClose(from);
    LZClose(to);
    EXPECT_EQ(readFile(path("OUT3.BIN")), original);
}

TEST_F(LzExpand, FillsTheOfstruct) {
    ASSERT_TRUE(writeFile(path("SAMPLE.BI_"), compressed));
    OFSTRUCT ofs{};
    std::string name = path("Sample.Bi_");
    INT h = LZOpenFile((LPSTR)name.c_str(), &ofs, OF_READ);
    ASSERT_GE(h, 0);
    LZClose(h);
    EXPECT_EQ(ofs.cBytes, sizeof(OFSTRUCT));
    EXPECT_EQ(ofs.nErrCode, 0);
    EXPECT_STREQ(ofs.szPathName, name.c_str()); // the full path, in the case written

    struct {
        const char* name;
        WORD style;
        WORD error;
    } failures[] = {
        {"NONE.BIN", OF_READ, 2},          // no such file (nor NONE.BI_)
        {"NOFOLDER\\X.BIN", OF_READ, 2},   // no such folder: not found either
        {"NOFOLDER\\X.BIN", OF_CREATE, 3}, // nowhere to create it
    };
    for (const auto& f : failures) {
        OFSTRUCT failed{};
        EXPECT_EQ(LZOpenFile((LPSTR)path(f.name).c_str(), &failed, f.style), LZERROR_BADINHANDLE)
            << f.name;
        EXPECT_EQ(failed.nErrCode, f.error) << f.name;
    }
}

TEST_F(LzExpand, OpensTheCompressedNameOfAMissingFile) {
    // SAMPLE.BIN is not there: its compressed name SAMPLE.BI_ is opened.
    ASSERT_TRUE(writeFile(path("SAMPLE.BI_"), compressed));
    EXPECT_EQ(copy(path("SAMPLE.BIN"), path("OUT.BIN")), (LONG)original.size());
    EXPECT_EQ(readFile(path("OUT.BIN")), original);
}

TEST_F(LzExpand, CreatingEmptiesAnExistingFile) {
    ASSERT_TRUE(writeFile(path("PLAIN.BIN"), original.substr(0, 100)));
    ASSERT_TRUE(writeFile(path("OUT.BIN"), original + original));
    EXPECT_EQ(copy(path("PLAIN.BIN"), path("OUT.BIN")), 100);
    EXPECT_EQ(readFile(path("OUT.BIN")), original.substr(0, 100));
}

TEST_F(LzExpand, ADamagedCompressedFileIsAFailedReadNeverAShortCopy) {
    std::string wrongMethod = compressed;
    wrongMethod[8] = 'B';
    struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"cut in the data", compressed.substr(0, compressed.size() / 2)},
        {"cut early in the data", compressed.substr(0, 20)},
        {"its last byte cut", compressed.substr(0, compressed.size() - 1)},
        {"the header alone", compressed.substr(0, 14)},
        {"the header cut", compressed.substr(0, 10)},
        {"a method other than A", wrongMethod},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeFile(path("BAD.BI_"), c.content));
        EXPECT_EQ(copy(path("BAD.BI_"), path("OUT.BIN")), LZERROR_READ) << c.what;
    }
}

TEST_F(LzExpand, ADestinationOpenForReadingIsAFailedWrite) {
    ASSERT_TRUE(writeFile(path("PLAIN.BIN"), original));
    ASSERT_TRUE(writeFile(path("OTHER.BIN"), "other"));
    OFSTRUCT a{}, b{};
    INT from = LZOpenFile((LPSTR)path("PLAIN.BIN").c_str(), &a, OF_READ);
    INT to = LZOpenFile((LPSTR)path("OTHER.BIN").c_str(), &b, OF_READ);
    EXPECT_EQ(CopyLZFile(from, to), LZERROR_WRITE);
    LZClose(from);
    LZClose(to);
    EXPECT_EQ(readFile(path("OTHER.BIN")), "other");
}

} // namespace

namespace {

TEST_F(LzExpand, AFullPathMustFitInTheOfstruct) {
    // Folders down to about 100 characters, then names that make the full
    // path 127 characters long, which fits with its terminator, or 128.
    std::string folder = folder_;
    while (folder.size() < 100) {
        folder += "\\" + std::string(20, 'D');
        ASSERT_EQ(_mkdir(folder.c_str()), 0) << folder;
    }
    auto named = [&](size_t length, char fill) {
        return folder + "\\" + std::string(length - folder.size() - 5, fill) + ".BIN";
    };
    for (size_t length : {127, 128}) {
        std::string source = named(length, 'S');
        std::string dest = named(length, 'D');
        ASSERT_TRUE(writeFile(source, "content"));
        OFSTRUCT in{}, out{};
        INT from = LZOpenFile((LPSTR)source.c_str(), &in, OF_READ);
        INT to = LZOpenFile((LPSTR)dest.c_str(), &out, OF_CREATE);
        if (length < OFS_MAXPATHNAME) {
            EXPECT_EQ(in.szPathName, source);
            EXPECT_EQ(out.szPathName, dest);
            EXPECT_EQ(CopyLZFile(from, to), 7);
            LZClose(from);
            LZClose(to);
            EXPECT_EQ(readFile(dest), "content");
        } else {
            EXPECT_EQ(from, LZERROR_BADINHANDLE);
            EXPECT_EQ(to, LZERROR_BADINHANDLE);
            EXPECT_EQ(in.nErrCode, ERROR_INVALID_DATA);
            EXPECT_EQ(out.nErrCode, ERROR_INVALID_DATA);
            EXPECT_FALSE(conformance::fileExists(dest)); // nothing was created
        }
    }
}

} // namespace

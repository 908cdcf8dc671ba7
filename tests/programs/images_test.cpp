// The programs' images as the loader takes them, under Wine: each program is
// loaded as a module beside this test (whose own image holds the address that
// both prefer, so the loader moves it and applies its base relocations), its
// exports are found by GetProcAddress, and the unwinder finds each of its
// functions in its exception table, which the layout places in .rdata with the
// exports (platform/win32/image.ld, image_tables.py).
// Built for Windows only; the programs are named by the build (TSLY_FILE,
// SETUP_FILE: host paths, which Wine shows on drive Z:).
#include "conformance.h"

#include <cstring>
#include <string>

namespace {

using conformance::onZ;

struct Program {
    const char* file;
    int exports; // by ordinal, from 1
    const char* firstExport;
};

const Program programs[] = {
    {TSLY_FILE, 7, "SCREENSAVERPROC"},
    {SETUP_FILE, 0, nullptr},
};

class Images : public testing::TestWithParam<Program> {
protected:
    void SetUp() override {
        module_ =
            LoadLibraryExA(onZ(GetParam().file).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
        ASSERT_NE(module_, nullptr) << GetParam().file << ": error " << GetLastError();
        base_ = (const BYTE*)module_;
        nt_ = (const IMAGE_NT_HEADERS64*)(base_ + ((const IMAGE_DOS_HEADER*)base_)->e_lfanew);
    }
    void TearDown() override {
        if (module_)
            FreeLibrary(module_);
    }

    const IMAGE_DATA_DIRECTORY& directory(int index) const {
        return nt_->OptionalHeader.DataDirectory[index];
    }
    // The name of the section that holds an address of the image, "" for none.
    std::string sectionOf(DWORD rva) const {
        const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt_);
        for (int i = 0; i < nt_->FileHeader.NumberOfSections; ++i, ++section)
            if (rva >= section->VirtualAddress &&
                rva < section->VirtualAddress + section->Misc.VirtualSize)
                return std::string((const char*)section->Name,
                                   strnlen((const char*)section->Name, IMAGE_SIZEOF_SHORT_NAME));
        return "";
    }
    // Whether the unwinder finds the function that begins at the address.
    bool unwinderFinds(const BYTE* function) const {
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION entry = RtlLookupFunctionEntry((DWORD64)function, &imageBase, nullptr);
        return entry && imageBase == (DWORD64)base_ && base_ + entry->BeginAddress == function;
    }

    HMODULE module_ = nullptr;
    const BYTE* base_ = nullptr;
    const IMAGE_NT_HEADERS64* nt_ = nullptr;
};

TEST_P(Images, AreMovedByTheirBaseRelocations) {
    EXPECT_NE((ULONG_PTR)base_, nt_->OptionalHeader.ImageBase)
        << "loaded at its preferred address: nothing here shows its relocations";
    EXPECT_TRUE(nt_->OptionalHeader.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE);
    EXPECT_FALSE(nt_->FileHeader.Characteristics & IMAGE_FILE_RELOCS_STRIPPED);
    EXPECT_EQ(sectionOf(directory(IMAGE_DIRECTORY_ENTRY_BASERELOC).VirtualAddress), ".reloc");
}

TEST_P(Images, KeepTheirExceptionTableInReadOnlyData) {
    const IMAGE_DATA_DIRECTORY& table = directory(IMAGE_DIRECTORY_ENTRY_EXCEPTION);
    ASSERT_GT(table.Size, 0u);
    EXPECT_EQ(table.Size % sizeof(RUNTIME_FUNCTION), 0u);
    EXPECT_EQ(sectionOf(table.VirtualAddress), ".rdata");
    // Every entry is found again by the address of its function.
    const auto* entries = (const RUNTIME_FUNCTION*)(base_ + table.VirtualAddress);
    DWORD count = table.Size / sizeof(RUNTIME_FUNCTION);
    for (DWORD i = 0; i < count; ++i) {
        EXPECT_EQ(sectionOf(entries[i].BeginAddress), ".text") << "entry " << i;
        EXPECT_TRUE(unwinderFinds(base_ + entries[i].BeginAddress)) << "entry " << i;
    }
    // The program's entry point among them.
    EXPECT_TRUE(unwinderFinds(base_ + nt_->OptionalHeader.AddressOfEntryPoint));
}

TEST_P(Images, GiveTheirExportsByOrdinalAndName) {
    const IMAGE_DATA_DIRECTORY& table = directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    if (GetParam().exports == 0) {
        EXPECT_EQ(table.VirtualAddress, 0u);
        EXPECT_EQ(table.Size, 0u);
        return;
    }
    EXPECT_EQ(sectionOf(table.VirtualAddress), ".rdata");
    for (int ordinal = 1; ordinal <= GetParam().exports; ++ordinal) {
        auto function = (const BYTE*)GetProcAddress(module_, MAKEINTRESOURCEA(ordinal));
        ASSERT_NE(function, nullptr) << "ordinal " << ordinal;
        EXPECT_EQ(sectionOf((DWORD)(function - base_)), ".text") << "ordinal " << ordinal;
        EXPECT_TRUE(unwinderFinds(function)) << "ordinal " << ordinal;
    }
    EXPECT_EQ(GetProcAddress(module_, MAKEINTRESOURCEA(GetParam().exports + 1)), nullptr);
    EXPECT_EQ(GetProcAddress(module_, GetParam().firstExport),
              GetProcAddress(module_, MAKEINTRESOURCEA(1)));
}

INSTANTIATE_TEST_SUITE_P(Programs, Images, testing::ValuesIn(programs),
                         [](const testing::TestParamInfo<Program>& info) {
                             std::string name = info.param.file;
                             name = name.substr(name.find_last_of('/') + 1);
                             return name.substr(0, name.find('.'));
                         });

} // namespace

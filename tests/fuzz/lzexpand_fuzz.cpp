// Fuzz target: expanding a compressed file through the LZ functions, as the
// installer copies its files: LZOpenFile of the source by its expanded name
// (found as its compressed name, A:\FUZZ.EX_), LZOpenFile of the destination
// with OF_CREATE, CopyLZFile, LZClose.
//
// The input is the source file. Its last byte b, when the input is long
// enough, also sets a full disk below C:\OUT after 2 b² bytes (0: no fault),
// so that the copy's write errors are fuzzed with its reads: from 2 bytes up to
// 127 KiB, in small steps below the 4 KiB window of the compressed format and
// in large ones past it, so that an expansion that wraps the window can meet a
// full disk too.
//
// Checked beyond "no crash": a copy that succeeds wrote exactly the count it
// returns; a plain file's copy is the file; an expansion that succeeds gave
// the length that its header names; a full disk is never a success past its limit.
#include <lzexpand.h>

#include "scratch_desktop.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDesktop& scratch = fuzz::ScratchDesktop::get();
    scratch.write("A:\\FUZZ.EX_", data, size);
    std::filesystem::create_directories(scratch.host("C:\\OUT"));
    uint64_t room = 0;
    if (size > 16 && data[size - 1] != 0) {
        room = 2 * (uint64_t)data[size - 1] * data[size - 1];
        standin::FileFault fault;
        fault.kind = standin::FileFault::Kind::DiskFull;
        fault.path = "C:\\OUT";
        fault.bytes = room;
        scratch.desktop().files().addFault(fault);
    }

    OFSTRUCT source{};
    OFSTRUCT dest{};
    char sourceName[] = "A:\\FUZZ.EXE";
    char destName[] = "C:\\OUT\\FUZZ.EXE";
    INT in = LZOpenFile(sourceName, &source, OF_READ);
    INT out = LZOpenFile(destName, &dest, OF_CREATE);
    if (in < 0 || out < 0)
        abort(); // both files are there to be opened
    LONG copied = CopyLZFile(in, out);
    LZClose(in);
    LZClose(out);

    if (copied >= 0) {
        auto host = scratch.desktop().drives().toHost("C:\\OUT\\FUZZ.EXE");
        if (!host)
            abort();
        std::ifstream result(*host, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(result)), {});
        if ((LONG)bytes.size() != copied)
            abort();
        if (room && (uint64_t)copied > room)
            abort();
        static const unsigned char magic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
        bool compressed = size >= 8 && std::memcmp(data, magic, 8) == 0;
        if (!compressed && (bytes.size() != size || std::memcmp(bytes.data(), data, size) != 0))
            abort();
        if (compressed) {
            uint32_t length = (uint32_t)data[10] | (uint32_t)data[11] << 8 |
                              (uint32_t)data[12] << 16 | (uint32_t)data[13] << 24;
            if ((uint32_t)copied != length)
                abort();
        }
    } else if (copied != LZERROR_READ && copied != LZERROR_WRITE) {
        abort();
    }
    scratch.reset();
    return 0;
}

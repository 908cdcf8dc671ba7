// LZEXPAND: opening files and copying them, expanding those that the
// platform's compress tool made (the SZDD format: "SZDD" and four more magic
// bytes, the method 'A', the missing last letter of the name, the expanded
// length, then the LZSS data), on the session's DOS drives through the
// stand-in's file layer (standin/files.h), so that its faults reach the copy.
//
// LZOpenFile: OF_READ opens an existing file and, where none has the name, the
//   file whose name has the last letter of its extension replaced by '_'
//   ("SETUP.INF" -> "SETUP.IN_"), as the platform does. OF_CREATE creates the
//   file or empties it. The OFSTRUCT gets the full DOS path in szPathName (the
//   case as written) and, on success, cBytes = sizeof(OFSTRUCT) and nErrCode 0;
//   on failure nErrCode is the DOS error (2 file not found, for a file to read
//   also when its folder is missing; 3 path not found; 5 access denied; 13
//   invalid data for a full path of 128 characters or more, which the
//   OFSTRUCT cannot hold: no such file is opened or created, and szPathName
//   is empty) and the result LZERROR_BADINHANDLE. Other styles are not
//   provided.
// CopyLZFile, LZCopy: copy the source from its start to the destination,
//   expanded when it is compressed. They return the count of bytes written, or
//   LZERROR_READ when the source cannot be read whole, LZERROR_WRITE when the
//   destination cannot be written (a full disk among them), and
//   LZERROR_BADINHANDLE when the source is not a file opened for reading. A
//   compressed file that does not expand to the length its header gives (one
//   cut short, one with a method other than 'A' or a header cut short) is not
//   read whole: LZERROR_READ, never a silent short copy.
// LZStart gives 1 and LZDone does nothing: the stand-in needs no buffers set
//   up. LZClose closes the file.
//
// Each copy is recorded in the journal as "lz-copy".
#include <lzexpand.h>

#include "standin/desktop.h"
#include "standin/failure.h"

#include <mspack.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>

using standin::Desktop;
using standin::Files;

namespace {

// The file that libmspack reads or writes: a file of the stand-in's layer.
// libmspack passes it around as an opaque mspack_file pointer. Its expansion
// writes one byte a call: what it writes is gathered here and goes to the file
// a block at a time (flush), or a copy of a few megabytes would take millions
// of writes. The file receives the same bytes, and a block cut short fails the
// expansion as a byte refused did.
struct Stream {
    static constexpr size_t blockSize = 65536;
    Files* files = nullptr;
    int handle = 0;
    bool forReading = false;
    off_t position = 0;
    uint64_t written = 0;                                     // bytes that reached the file
    std::vector<char> pending = std::vector<char>(blockSize); // the gathered bytes
    size_t pendingSize = 0;
    bool failed = false; // a write was cut short: every later write fails

    // Writes the gathered bytes to the file; false when the file took fewer.
    bool flush() {
        if (failed || pendingSize == 0)
            return !failed;
        long n = files->write(handle, pending.data(), pendingSize);
        if (n > 0)
            written += (uint64_t)n;
        failed = n != (long)pendingSize;
        pendingSize = 0;
        return !failed;
    }
};

Stream* stream(mspack_file* file) {
    return reinterpret_cast<Stream*>(file);
}

const unsigned char szddMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
const size_t szddHeaderSize = 14;

// libmspack's system: its "file names" are the mspack_file records above.
mspack_file* streamOpen(mspack_system*, const char* name, int) {
    return reinterpret_cast<mspack_file*>(const_cast<char*>(name));
}

void streamClose(mspack_file*) {}

int streamRead(mspack_file* handle, void* buffer, int bytes) {
    Stream* file = stream(handle);
    long n = file->files->read(file->handle, buffer, (size_t)bytes);
    if (n > 0)
        file->position += n;
    return (int)n;
}

int streamWrite(mspack_file* handle, void* buffer, int bytes) {
    Stream* file = stream(handle);
    if (file->failed || bytes < 0)
        return -1;
    const char* data = static_cast<const char*>(buffer);
    for (size_t done = 0; done < (size_t)bytes;) {
        if (file->pendingSize == Stream::blockSize && !file->flush())
            return -1;
        size_t n = std::min((size_t)bytes - done, Stream::blockSize - file->pendingSize);
        std::memcpy(file->pending.data() + file->pendingSize, data + done, n);
        file->pendingSize += n;
        done += n;
    }
    file->position += bytes;
    return bytes;
}

int streamSeek(mspack_file* handle, off_t offset, int mode) {
    Stream* file = stream(handle);
    if (!file->flush())
        return -1;
    off_t target = mode == MSPACK_SYS_SEEK_START ? offset
                   : mode == MSPACK_SYS_SEEK_CUR
                       ? file->position + offset
                       : (off_t)file->files->sizeOf(file->handle) + offset;
    if (target < 0 || !file->files->seek(file->handle, (uint64_t)target))
        return -1;
    file->position = target;
    return 0;
}

off_t streamTell(mspack_file* handle) {
    return stream(handle)->position;
}

void streamMessage(mspack_file*, const char*, ...) {}

void* streamAlloc(mspack_system*, size_t bytes) {
    return std::malloc(bytes);
}

void streamFree(void* p) {
    std::free(p);
}

void streamCopy(void* from, void* to, size_t bytes) {
    std::memmove(to, from, bytes);
}

mspack_system streamSystem = {streamOpen, streamClose, streamRead,    streamWrite,
                              streamSeek, streamTell,  streamMessage, streamAlloc,
                              streamFree, streamCopy,  nullptr};

// The name with the last letter of its extension replaced by '_', or '_'
// added to an extension shorter than three letters, or "._" added to a name
// without one, as the platform looks for a compressed file's name.
std::string compressedName(const std::string& name) {
    size_t start = name.find_last_of('\\');
    size_t dot = name.find('.', start == std::string::npos ? 0 : start);
    if (dot == std::string::npos)
        return name + "._";
    std::string out = name;
    if (out.size() - dot - 1 < 3)
        out += '_';
    else
        out.back() = '_';
    return out;
}

const char* errorName(LONG code) {
    switch (code) {
    case LZERROR_BADINHANDLE:
        return "LZERROR_BADINHANDLE";
    case LZERROR_READ:
        return "LZERROR_READ";
    case LZERROR_WRITE:
        return "LZERROR_WRITE";
    case LZERROR_GLOBALLOC:
        return "LZERROR_GLOBALLOC";
    }
    return "LZERROR";
}

// Expands an SZDD file whose header has been checked: the count written, or
// an LZ error.
LONG expand(Files& files, INT source, INT dest, uint64_t length) {
    int selftest = MSPACK_ERR_OK;
    MSPACK_SYS_SELFTEST(selftest);
    if (selftest != MSPACK_ERR_OK)
        standin::fail("libmspack was built with another size of off_t");
    msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(&streamSystem);
    if (!decompressor)
        return LZERROR_GLOBALLOC;
    Stream in{&files, source, true};
    Stream out{&files, dest, false};
    LONG result;
    msszddd_header* header = decompressor->open(decompressor, (const char*)&in);
    if (!header) {
        result = LZERROR_READ;
    } else {
        int error = decompressor->extract(decompressor, header, (const char*)&out);
        // What was expanded goes to the file even when the expansion stopped
        // short, as it went byte by byte before.
        bool flushed = out.flush();
        if (error == MSPACK_ERR_OK && !flushed)
            error = MSPACK_ERR_WRITE;
        decompressor->close(decompressor, header);
        result = error == MSPACK_ERR_WRITE      ? LZERROR_WRITE
                 : error == MSPACK_ERR_NOMEMORY ? LZERROR_GLOBALLOC
                 : error != MSPACK_ERR_OK       ? LZERROR_READ
                 : out.written != length        ? LZERROR_READ // cut short, or longer than said
                                                : (LONG)out.written;
    }
    mspack_destroy_szdd_decompressor(decompressor);
    return result;
}

// Copies a file that is not compressed.
LONG copyPlain(Files& files, INT source, INT dest) {
    char buffer[16384];
    LONG total = 0;
    for (;;) {
        long n = files.read(source, buffer, sizeof buffer);
        if (n < 0)
            return LZERROR_READ;
        if (n == 0)
            return total;
        if (files.write(dest, buffer, (size_t)n) != n)
            return LZERROR_WRITE;
        total += (LONG)n;
    }
}

LONG copy(INT source, INT dest) {
    Files& files = Desktop::current().files();
    if (!files.isOpen(source) || !files.isForReading(source))
        return LZERROR_BADINHANDLE;
    // A destination that is not open for writing fails at the first write, as
    // on the platform.
    if (!files.isOpen(dest) || files.isForReading(dest))
        return LZERROR_WRITE;

    unsigned char header[szddHeaderSize];
    long n = files.seek(source, 0) ? files.read(source, header, sizeof header) : -1;
    LONG result;
    bool compressed = n >= (long)sizeof szddMagic && std::memcmp(header, szddMagic, 8) == 0;
    if (n < 0) {
        result = LZERROR_READ;
    } else if (!compressed) {
        result = files.seek(source, 0) ? copyPlain(files, source, dest) : LZERROR_READ;
    } else if (n < (long)szddHeaderSize || header[8] != 'A') {
        result = LZERROR_READ; // marked compressed, but in no form that expands
    } else {
        uint32_t length = (uint32_t)header[10] | (uint32_t)header[11] << 8 |
                          (uint32_t)header[12] << 16 | (uint32_t)header[13] << 24;
        result = files.seek(source, 0) ? expand(files, source, dest, length) : LZERROR_READ;
    }
    std::string text = files.pathOf(source) + " -> " + files.pathOf(dest) + ": ";
    if (result >= 0)
        text += std::to_string(result) + " bytes" + (compressed ? ", expanded" : "");
    else
        text += std::string("failed, ") + errorName(result);
    Desktop::current().journal().record("lz-copy", text);
    return result;
}

} // namespace

extern "C" {

INT WINAPI LZStart(void) {
    return 1;
}

void WINAPI LZDone(void) {}

INT WINAPI LZOpenFile(LPSTR lpFileName, LPOFSTRUCT lpReOpenBuf, WORD wStyle) {
    if (!lpFileName)
        standin::fail("LZOpenFile of a null name");
    Files& files = Desktop::current().files();
    WORD mode = wStyle & ~0x70; // the sharing modes change nothing here
    Files::Opened opened;
    auto full = Desktop::current().drives().fullPath(lpFileName);
    if (full && Files::tooLongForOfstruct(*full)) {
        opened.error = Files::tooLongForOfstruct(*full);
    } else if (mode == OF_READ) {
        opened = files.openForReading(lpFileName);
        if (!opened.handle)
            opened = files.openForReading(compressedName(lpFileName));
    } else if (mode == OF_CREATE || mode == (OF_CREATE | OF_WRITE)) {
        opened = files.create(lpFileName);
    } else {
        standin::notImplemented("LZOpenFile", "with a style other than OF_READ or OF_CREATE");
    }
    Files::fillOfstruct(lpReOpenBuf, opened);
    return opened.handle ? opened.handle : LZERROR_BADINHANDLE;
}

LONG WINAPI CopyLZFile(INT hfSource, INT hfDest) {
    return copy(hfSource, hfDest);
}

LONG WINAPI LZCopy(INT hfSource, INT hfDest) {
    return copy(hfSource, hfDest);
}

void WINAPI LZClose(INT hFile) {
    Desktop::current().files().close(hFile);
}

} // extern "C"

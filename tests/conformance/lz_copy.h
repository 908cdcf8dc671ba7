// One copy as the installer makes it: LZOpenFile of the source and of the
// destination (OF_CREATE), CopyLZFile, LZClose of both. Its result is
// CopyLZFile's; a file that does not open is a test failure. Include it after
// <win16.h> where the Windows build's mapping of CopyLZFile is wanted.
#ifndef TESSALY_TESTS_LZ_COPY_H
#define TESSALY_TESTS_LZ_COPY_H

#include <windows.h>

#include <lzexpand.h>

#include <gtest/gtest.h>

#include <string>

inline LONG lzCopy(const std::string& source, const std::string& dest) {
    OFSTRUCT in{}, out{};
    INT from = LZOpenFile((LPSTR)source.c_str(), &in, OF_READ);
    INT to = LZOpenFile((LPSTR)dest.c_str(), &out, OF_CREATE);
    EXPECT_GE(from, 0) << source;
    EXPECT_GE(to, 0) << dest;
    LONG result = CopyLZFile(from, to);
    LZClose(from);
    LZClose(to);
    return result;
}

#endif

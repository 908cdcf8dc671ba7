// KERNEL: OpenFile, for the test of a file (OF_EXIST) alone, on the session's
// DOS drives through the stand-in's file layer (standin/files.h), so that its
// faults reach it. The file is looked at as opening it would: it must be
// there (DOS error 2 otherwise, also when its folder is missing), be a file
// (5 for a folder), and for OF_WRITE or OF_READWRITE be one that may be
// written (5 for a read-only file, 32 for a file in use by another program). A
// full path of 128 characters or more, which the OFSTRUCT cannot hold, is
// not looked at (13). The OFSTRUCT gets the full DOS path, cBytes and the
// error as LZOpenFile fills it. Nothing stays open, and nothing is journaled.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"

using standin::Desktop;
using standin::Files;

extern "C" HFILE WINAPI OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle) {
    if (!lpFileName)
        standin::fail("OpenFile of a null name");
    // The sharing modes change nothing here: no other program holds a file
    // open but one that an InUse fault names.
    UINT access = uStyle & ~(OF_EXIST | 0x70u);
    if (!(uStyle & OF_EXIST) || (access != OF_READ && access != OF_WRITE && access != OF_READWRITE))
        standin::notImplemented("OpenFile", "but for the test of a file (OF_EXIST with OF_READ, "
                                            "OF_WRITE or OF_READWRITE)");
    Files::Opened opened;
    auto full = Desktop::current().drives().fullPath(lpFileName);
    if (full && Files::tooLongForOfstruct(*full))
        opened.error = Files::tooLongForOfstruct(*full);
    else
        opened = Desktop::current().files().probe(lpFileName, access != OF_READ);
    Files::fillOfstruct(lpReOpenBuff, opened);
    if (lpReOpenBuff && !opened.error)
        lpReOpenBuff->cBytes = (BYTE)sizeof(OFSTRUCT);
    // With OF_EXIST the platform answers a handle that it has closed again.
    return opened.error ? HFILE_ERROR : 1;
}

// LZCOPY: the bare copying of the bench's installation (tools/bench): the same
// LZOpenFile, CopyLZFile and LZClose calls that the installer makes for each
// file, in a plain loop, and nothing else.
//
//   LZCOPY SOURCE DEST [SOURCE DEST ...]
//
// Built for Windows and on the stand-in. On Windows it ends with the loop's
// time in microseconds (taken with QueryPerformanceCounter around the loop),
// which the bench reads as the exit code; a failure ends with 1 (no copy of a
// disk takes a microsecond). On the stand-in, which has no clock, the bench
// times the whole run and the exit code is 0, or 1 on a failure.
#include <windows.h>
#include <win16.h>

#include <lzexpand.h>

enum { MAX_FILES = 32, PATH_SIZE = 260 };

static char Paths[2 * MAX_FILES][PATH_SIZE];
static int PathCount;

/* Splits the command line at blanks into Paths; 0 when it does not fit or
   does not hold pairs. */
static BOOL SplitCommandLine(LPCSTR p) {
    while (*p) {
        int n = 0;
        while (*p == ' ' || *p == '\t')
            p++;
        if (!*p)
            break;
        if (PathCount == 2 * MAX_FILES)
            return FALSE;
        while (*p && *p != ' ' && *p != '\t') {
            if (n == PATH_SIZE - 1)
                return FALSE;
            Paths[PathCount][n++] = *p++;
        }
        Paths[PathCount++][n] = '\0';
    }
    return PathCount > 0 && PathCount % 2 == 0;
}

static BOOL CopyPair(int i) {
    OFSTRUCT ofSource;
    OFSTRUCT ofDest;
    INT hfSource;
    INT hfDest;
    LONG copied;

    hfSource = LZOpenFile(Paths[i], &ofSource, OF_READ);
    if (hfSource < 0)
        return FALSE;
    hfDest = LZOpenFile(Paths[i + 1], &ofDest, OF_CREATE);
    if (hfDest < 0) {
        LZClose(hfSource);
        return FALSE;
    }
    copied = CopyLZFile(hfSource, hfDest);
    LZClose(hfSource);
    LZClose(hfDest);
    return copied >= 0;
}

static BOOL CopyAll(void) {
    BOOL ok = TRUE;
    int i;

    if (!LZStart())
        return FALSE;
    for (i = 0; ok && i < PathCount; i += 2)
        ok = CopyPair(i);
    LZDone();
    return ok;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR lpCmdLine, int) {
    if (!SplitCommandLine(lpCmdLine))
        return 1;
#ifdef _WIN32
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CopyAll())
        return 1;
    QueryPerformanceCounter(&end);
    LONGLONG us = (end.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart;
    return us < 2 ? 2 : (int)us;
#else
    return CopyAll() ? 0 : 1;
#endif
}

// LZEXPAND and the run-time's file functions that the installer's copying
// calls and the stand-in does not provide yet: each fails loudly.
#include <windows.h>

#include <lzexpand.h>
#include <stdio.h>

#include "standin/failure.h"

extern "C" {

INT WINAPI LZStart(void) {
    standin::notImplemented("LZStart");
}
void WINAPI LZDone(void) {
    standin::notImplemented("LZDone");
}
INT WINAPI LZOpenFile(LPSTR, LPOFSTRUCT, WORD) {
    standin::notImplemented("LZOpenFile");
}
LONG WINAPI CopyLZFile(INT, INT) {
    standin::notImplemented("CopyLZFile");
}
void WINAPI LZClose(INT) {
    standin::notImplemented("LZClose");
}
int DosRemove(const char*) {
    standin::notImplemented("remove");
}
int DosRename(const char*, const char*) {
    standin::notImplemented("rename");
}

} // extern "C"

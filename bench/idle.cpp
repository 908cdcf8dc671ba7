// IDLE: a program that does nothing, the floor of a program's run on the
// stand-in for the bench (tools/bench): the stand-in's start, its session and
// its end, with no work of the program's own.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}

#include <windows.h>

// Placeholder until the saver's entry is built.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}

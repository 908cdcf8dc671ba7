#include <windows.h>

// Placeholder until the installer's shell is built.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}

// GetModuleFileName as Windows 3.1's (see win16.h): the module file of a
// window's instance token too.
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

extern "C" DWORD WINAPI Win16GetModuleFileName(HMODULE module, LPSTR buffer, DWORD capacity) {
    if (((UINT_PTR)module & win16WindowTokenMask) != win16WindowTokenTag)
        return GetModuleFileNameA(module, buffer, capacity);
    HWND hwnd = (HWND)((UINT_PTR)module & ~win16WindowTokenMask);
    DWORD pid = 0;
    if (buffer && capacity)
        buffer[0] = '\0';
    if (!hwnd || !GetWindowThreadProcessId(hwnd, &pid))
        return 0;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return 0;
    char image[MAX_PATH * 4];
    DWORD length = sizeof image;
    BOOL ok = QueryFullProcessImageNameA(process, 0, image, &length);
    CloseHandle(process);
    return ok ? Win16CopyOut(image, length, buffer, capacity) : 0;
}

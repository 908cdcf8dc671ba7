// KERNEL: length, copy and concatenation of strings (lstrlen, lstrcpy,
// lstrcpyn, lstrcat), byte for byte as the platform does them
// (tests/conformance/strings_test.cpp); USER's string calls are in
// platform/user/strings.cpp.
#include <windows.h>

#include "standin/failure.h"

#include <cstring>
#include <string>

extern "C" {

int WINAPI lstrlen(LPCSTR lpString) {
    return lpString ? (int)std::strlen(lpString) : 0;
}

LPSTR WINAPI lstrcpy(LPSTR lpString1, LPCSTR lpString2) {
    if (!lpString1 || !lpString2)
        return nullptr; // the platform's answer to a missing string
    std::memmove(lpString1, lpString2, std::strlen(lpString2) + 1);
    return lpString1;
}

LPSTR WINAPI lstrcpyn(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
    if (iMaxLength < 0)
        standin::fail("lstrcpyn: a negative buffer size (" + std::to_string(iMaxLength) + ")");
    if (!lpString1 || !lpString2)
        return nullptr;
    if (iMaxLength == 0)
        return lpString1; // nothing written, not even a terminator, as on the platform
    size_t n = strnlen(lpString2, (size_t)iMaxLength - 1);
    std::memmove(lpString1, lpString2, n);
    lpString1[n] = '\0';
    return lpString1;
}

LPSTR WINAPI lstrcat(LPSTR lpString1, LPCSTR lpString2) {
    if (!lpString1 || !lpString2)
        return nullptr;
    std::memmove(lpString1 + std::strlen(lpString1), lpString2, std::strlen(lpString2) + 1);
    return lpString1;
}

} // extern "C"

// The DOS run-time's case functions (declared in string.h): they change the
// letters A to Z only; every other byte, the upper half of the ANSI set
// included, stays as it is.
#include <string.h>

#include "standin/failure.h"

extern "C" {

char* _strlwr(char* str) {
    if (!str)
        standin::fail("_strlwr of a null string");
    for (char* p = str; *p; ++p)
        if (*p >= 'A' && *p <= 'Z')
            *p = (char)(*p - 'A' + 'a');
    return str;
}

char* _strupr(char* str) {
    if (!str)
        standin::fail("_strupr of a null string");
    for (char* p = str; *p; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = (char)(*p - 'a' + 'A');
    return str;
}

} // extern "C"

// The DOS run-time's case functions (declared in string.h): they change the
// letters A to Z only; every other byte, the upper half of the ANSI set
// included, stays as it is.
#include <string.h>

#include "standin/failure.h"
#include "standin/text.h"

extern "C" {

char* _strlwr(char* str) {
    if (!str)
        standin::fail("_strlwr of a null string");
    for (char* p = str; *p; ++p)
        *p = standin::lowerAZ(*p);
    return str;
}

char* _strupr(char* str) {
    if (!str)
        standin::fail("_strupr of a null string");
    for (char* p = str; *p; ++p)
        *p = standin::upperAZ(*p);
    return str;
}

} // extern "C"

/* windows.h - the Windows API as the native stand-in provides it.
 *
 * Contract: a program written for the platform includes this header and
 * compiles unchanged; every declared call is either implemented by the
 * stand-in under platform/ or missing at link time (never silently empty).
 */
#ifndef STANDIN_WINDOWS_H
#define STANDIN_WINDOWS_H

#include "windef.h"
#include "winbase.h"
#include "winuser.h"
#include "wingdi.h"

#endif

/* win16.h - the Windows 3.1 calls whose Win32 form differs, for the native stand-in.
 *
 * The stand-in implements the Windows 3.1 meaning directly (GetWindowWord with
 * GWW_ indexes, SetWindowsHook, GetModuleFileName of another task's instance,
 * the DOS run-time's path rules), so nothing needs adapting here. The Windows
 * build has its own win16.h under platform/win32/include that maps these calls
 * onto Win32. System code includes this header wherever it uses one of them.
 */
#ifndef STANDIN_WIN16_H
#define STANDIN_WIN16_H

#include <windows.h>

#endif

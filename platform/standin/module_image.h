/* module_image.h - what a native program module hands the stand-in: its name,
 * its entry and its resources (the .res file compiled from its .rc).
 *
 * The build generates one image per program (tools/cmake/module-image.cmake),
 * exported as standin_module_image from the executable and from the loadable
 * module alike.
 */
#ifndef STANDIN_MODULE_IMAGE_H
#define STANDIN_MODULE_IMAGE_H

#include <windows.h>

#define STANDIN_MODULE_EXPORT __attribute__((visibility("default")))

typedef int(WINAPI* StandInEntry)(HINSTANCE, HINSTANCE, LPSTR, int);

typedef struct StandInModuleImage {
    const char* name;               /* module name, such as "BETA" */
    StandInEntry entry;             /* its WinMain */
    const unsigned char* resources; /* the .res file's bytes */
    size_t resourcesSize;
    /* Where the program lives on the default desktop, as a full DOS path
     * (the program's build target says so); null for a test's image. */
    const char* defaultFile;
} StandInModuleImage;

#endif

/* sample.h - the frame of the sample programs: one window with a title that
 * paints itself full size, in a plain message loop. */
#ifndef TESSALY_SAMPLE_H
#define TESSALY_SAMPLE_H

#include <windows.h>

typedef void (*SamplePainter)(HWND hwnd, HDC dc);

/* Registers the class, shows the window with the show command and runs the
 * message loop; returns the program's exit code. */
int RunSample(HINSTANCE hInstance, int nCmdShow, LPCSTR className, LPCSTR title,
              SamplePainter paint);

/* Writes the title in large white letters across the middle of the window. */
void PaintSampleTitle(HWND hwnd, HDC dc, LPCSTR title, LPCSTR face, BOOL italic);

#endif

// The bench's messages between its programs (tools/bench).
//
// What the hook module (hook.cpp) posts to the launcher's sink window: wParam
// the top-level window in its low 32 bits (Win32 handles have 32 significant
// bits), the id of its process in the next 31 (Wine's are small multiples of
// 4) and, in the top bit, whether the window is topmost, so that a note says
// whose window it was even once the window is gone; lParam the
// QueryPerformanceCounter time, taken in that process.
#pragma once

#define WM_BENCH_ACTIVATED (WM_APP + 1) // it is being activated
#define WM_BENCH_CREATED   (WM_APP + 2) // it is being created
#define WM_BENCH_DESTROYED (WM_APP + 3) // it is being destroyed
#define BENCH_NOTE_TOPMOST ((WPARAM)1 << 63)

// What the launcher posts to the installation's floor (lzcopy.cpp) once that
// is waiting for input, as it posts GETPATH's Continue to the installer: the
// floor's timed work starts.
#define WM_BENCH_GO (WM_APP + 10)

static const char benchSinkClass[] = "TessalyBenchSink";

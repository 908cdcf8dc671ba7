// What the bench's hook module (hook.cpp) posts to the launcher's sink window:
// wParam the top-level window, lParam the QueryPerformanceCounter time.
#pragma once

#define WM_BENCH_ACTIVATED (WM_APP + 1) // it was activated
#define WM_BENCH_MOVED     (WM_APP + 2) // its place, order or display changed
#define WM_BENCH_DESTROYED (WM_APP + 3) // it is being destroyed

static const char benchSinkClass[] = "TessalyBenchSink";

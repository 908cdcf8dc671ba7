#!/usr/bin/env python3
"""Sums up C:\\PROF.TXT of an installation profiled with bench/marks.patch:

    git apply bench/marks.patch
    tools/bench --only install --runs 3 --out build/bench-marks
    python3 bench/marks_summary.py build/windows/e2e/bench-bench-marks/prefix/drive_c/PROF.TXT
    git apply -R bench/marks.patch

One line per run of the installer (SETUP.EXE) or of its floor (LZCOPY.EXE):
its total (the installer's from GETPATH's Continue), and each step's median in milliseconds (xN: the step came N times,
once a file)."""
import statistics
import sys

if len(sys.argv) != 2:
    sys.exit("usage: bench/marks_summary.py PROF.TXT")
for block in open(sys.argv[1]).read().replace("\r", "").split("----\n"):
    marks = [line.split(None, 1) for line in block.strip().split("\n") if line.strip()]
    # The installer's span begins at GETPATH's Continue; what came before it
    # (its first paint, the wait for the Continue) is not timed.
    names = [what for _, what in marks]
    if "continue" in names:
        marks = marks[len(names) - names[::-1].index("continue"):]
    if not marks:
        continue
    program = "SETUP.EXE" if any(what == "deststate" for _, what in marks) else "LZCOPY.EXE"
    steps = {}
    for us, what in marks:
        steps.setdefault(what, []).append(int(us))
    total = sum(int(us) for us, _ in marks) / 1000
    print(f"{program} {total:.1f} ms: " + " ".join(
        f"{what} {statistics.median(v) / 1000:.2f}" + (f"x{len(v)}" if len(v) > 1 else "")
        for what, v in steps.items()))

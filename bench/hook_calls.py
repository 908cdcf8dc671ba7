#!/usr/bin/env python3
"""Counts the bench hook's calls in the installer and in its floor, from the
log of an installation run under Wine's relay trace:

    WINEDEBUG=+timestamp,+pid,+relay tools/bench --only install --runs 1 --out build/bench-relay
    python3 bench/hook_calls.py build/windows/e2e/bench-bench-relay/output.log

For each process of SETUP.EXE and LZCOPY.EXE: the hook's calls in its whole
run and in its timed span (the installer's from GETPATH's Continue, its
GetDlgItemTextA, the floor's from its CreateDialogParamA of STATUS; both to
the program's own DestroyWindow, STATUS's). Under Wine each call of a global
hook costs round trips to the server, whatever the hook does."""
import re
import sys


def main(log):
    processes = {}
    for line in open(log, errors="replace"):
        m = re.match(r"^[0-9.]+:([0-9a-f]{4}):[0-9a-f]{4}:(.*)", line)
        if not m:
            continue
        p = processes.setdefault(m.group(1), {"calls": 0, "span": 0, "in": False,
                                              "done": False, "name": None})
        call = m.group(2)
        if call.startswith("Call user32.GetDlgItemTextA") and p["name"] is None:
            p["in"], p["name"] = True, "SETUP.EXE"
        elif (call.startswith("Call user32.CreateDialogParamA") and '"STATUS"' in call
              and p["name"] is None):
            p["in"], p["name"] = True, "LZCOPY.EXE"
        elif call.startswith("Call hook proc"):
            p["calls"] += 1
            if p["in"] and not p["done"]:
                p["span"] += 1
        elif p["in"] and call.startswith("Call user32.DestroyWindow"):
            p["done"] = True
    for pid, p in processes.items():
        if p["name"]:
            print(f"{p['name']} (process {pid}): {p['calls']} hook calls, "
                  f"{p['span']} in the timed span")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: bench/hook_calls.py OUTPUT.LOG")
    main(sys.argv[1])

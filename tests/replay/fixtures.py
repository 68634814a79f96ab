#!/usr/bin/env python3
"""The committed replays of tests/data/replays/, recorded by the desktop build,
replayed by kelvaro-sim: each must verify. Given a second kelvaro-sim (the
browser build's, under node), both must also print the very same lines.

    fixtures.py DATA_DIR SIM [OTHER_SIM_COMMAND...]

A fixture that no longer verifies means the simulation's results changed:
bump SIMULATION_VERSION and record them again (scripts/record-replay-fixtures).
Prints one line per replay and build; exits 1 at the end if any failed.
"""
import pathlib
import re
import subprocess
import sys

OK = re.compile(r"replay .+: score \d+-\d+, steps \d+, hash [0-9a-f]{16}, ok")


def replay(command, path):
    run = subprocess.run(command + ["--replay", str(path)], capture_output=True, text=True, timeout=120)
    return run.returncode, (run.stdout + run.stderr).strip()


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    files = sorted(pathlib.Path(argv[1]).glob("*.kreplay"))
    if not files:
        print(f"no replays in {argv[1]}")
        return 1
    builds = [[argv[2]]] + ([argv[3:]] if len(argv) > 3 else [])
    failed = False
    for path in files:
        lines = []
        for command in builds:
            status, line = replay(command, path)
            good = status == 0 and OK.fullmatch(line) is not None
            print(f"{'ok ' if good else 'BAD'} {' '.join(command)}: {line} (exit {status})")
            failed |= not good
            lines.append(line)
        if len(set(lines)) > 1:
            print(f"BAD the builds disagree on {path.name}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

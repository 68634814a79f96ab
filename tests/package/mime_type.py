#!/usr/bin/env python3
"""The replay file's MIME type as the desktop sees it.

    mime_type.py PACKAGING_DIR REPLAY

update-mime-database builds a MIME database from packaging/kelvaro-tennis.xml
alone; it must map the .kreplay glob and the file's magic to the type, and the
desktop entry must claim that type and pass the file on to the game (%f).
REPLAY is a committed replay whose first bytes the magic must match.
"""
import configparser
import os
import pathlib
import subprocess
import sys
import tempfile

TYPE = "application/x-kelvaro-replay"


def main(packaging, replay):
    packaging = pathlib.Path(packaging)
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        mime = pathlib.Path(scratch) / "mime"
        (mime / "packages").mkdir(parents=True)
        (mime / "packages" / "kelvaro-tennis.xml").write_bytes((packaging / "kelvaro-tennis.xml").read_bytes())
        # A database in the search path, so the tool has nothing to note but problems.
        env = {**os.environ, "XDG_DATA_HOME": scratch}
        built = subprocess.run(["update-mime-database", str(mime)], capture_output=True, text=True, env=env)
        if built.returncode != 0 or built.stderr.strip():
            problems.append(f"update-mime-database: {built.returncode} {built.stderr.strip()}")
        globs = (mime / "globs2").read_text() if (mime / "globs2").exists() else ""
        if f"{TYPE}:*.kreplay" not in globs:
            problems.append(f"no *.kreplay glob for {TYPE} in globs2: {globs!r}")
        magic = (mime / "magic").read_bytes() if (mime / "magic").exists() else b""
        if f"[60:{TYPE}]".encode() not in magic:
            problems.append(f"no magic rule for {TYPE}")
        head = pathlib.Path(replay).read_bytes()[:8]
        if head not in magic:
            problems.append(f"the magic does not hold the replay's first bytes {head!r}")

    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(packaging / "kelvaro-tennis.desktop", encoding="utf-8")
    section = entry["Desktop Entry"]
    if TYPE not in section.get("MimeType", "").split(";"):
        problems.append(f"the desktop entry's MimeType lacks {TYPE}")
    if section.get("Exec", "").split()[-1:] != ["%f"]:
        problems.append("the desktop entry's Exec does not pass the file on (%f)")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))

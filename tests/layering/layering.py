#!/usr/bin/env python3
"""Checks every #include of the game and its input library against the module table.

    layering.py CHECKOUT

Each folder of src/ is one module, and a file may include only its own module,
the modules its row names, what those may include in turn, and the outside
libraries its row names. A quoted include is read the way the compiler looks
it up: beside the including file first (so "../ui/frame.hpp" from src/tennis/
is the ui module's), then from the include roots. The build enforces the same
direction through include roots; this check also holds where raylib or a
library is installed system-wide and would otherwise be found by any file.
The simulation must also keep to arithmetic and sqrt (exact on every C
library), so that a replay or two machines playing one match agree. Prints
one line per forbidden include or call and exits 1, or exits 0 when every one
is allowed.
"""
import os.path
import pathlib
import re
import sys

# Outside libraries, by the headers that name them, the first pattern that
# matches naming the library. The input library's vocabulary (its buttons and
# the polled Frame) is a library of its own: the front end reads polls but
# never touches the event-device, rumble, kernel or window-system layers.
LIBRARIES = {
    "raylib": re.compile(r"^(raylib\.h|rlgl\.h|raymath\.h|rcamera\.h|GL/.*|GLFW/.*)$"),
    "input vocabulary": re.compile(r"^morvik_device_input/(types|frame)\.hpp$"),
    "input": re.compile(r"^morvik_device_input(\.hpp|/.*)$"),
    "json": re.compile(r"^nlohmann/.*$"),
    "emscripten": re.compile(r"^emscripten(\.h|/.*)$"),
    "vorbis": re.compile(r"^(vorbis|ogg)/.*$"),
}

EVERYTHING = ["core", "tennis", "record", "replay", "front", "mesh", "render", "ui", "audio",
              "raylib", "input", "input vocabulary", "json"]

# module: what it may include besides itself (modules are followed, libraries are not).
TABLE = {
    "core": [],
    "tennis": ["core"],
    "record": ["core"],
    "replay": ["tennis", "record", "core"],
    "front": ["tennis", "record", "replay", "input vocabulary"],
    "mesh": ["core"],
    "render": ["mesh", "front", "raylib"],
    "ui": ["render", "front", "raylib", "input"],  # the mapping's key names
    "audio": ["front", "raylib"],
    # The shell runs the game and never the preview driver, which runs an App;
    # the entry point hands one to the other. The shell alone knows it may run
    # in a browser (app/browser.cpp).
    "app": EVERYTHING + ["emscripten"],
    "preview": EVERYTHING + ["app"],
    "main": EVERYTHING + ["app", "preview"],
    # The game's own tools.
    "tools/sim": ["tennis", "replay", "record", "json"],
    "tools/font": ["front"],
    "tools/heads": ["raylib", "render"],  # render/cast/head/layout.hpp only
    "tools/sound": ["vorbis", "core"],
    "tools/icon": ["raylib"],
    "tools/manifest": ["app", "record"],  # app/manifest.hpp only
    "tools/review": ["raylib"],
    # The input library knows nothing of the game; only its window-system
    # fallback and its monitor talk to raylib.
    "device-input": ["input", "input vocabulary", "json"],
    "device-input/raylib": ["input", "input vocabulary", "raylib"],
}

# Modules whose results must be the same on every compiler and C library, and
# the C library's functions whose results differ between libraries and versions.
EXACT_MATH = {"tennis"}
INEXACT_CALL = re.compile(r"\b(?:std::)?((?:a?sinh?|a?cosh?|a?tanh?|atan2|exp2?|expm1|log(?:2|10|1p)?|pow|cbrt|hypot"
                          r"|erfc?|tgamma|lgamma)[fl]?)\s*\(")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)

SOURCE = re.compile(r"\.(c|cc|cpp|h|hpp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)
# What an include reaches when it leaves every module and library of the table.
OUTSIDE = "outside the modules"
RAYLIB_EDGE = {"device-input/src/raylib_window.cpp", "device-input/tools/monitor.cpp"}


def module_of(relative):
    """The table row a checked-in file belongs to, or None for files that are not checked."""
    parts = relative.split("/")
    if parts[0] == "src":
        return "main" if len(parts) == 2 else parts[1]
    if parts[0] == "tools" and len(parts) > 2:
        return "tools/" + parts[1]
    if parts[0] == "device-input" and parts[1] in ("src", "include", "tools"):
        return "device-input/raylib" if relative in RAYLIB_EDGE else "device-input"
    return None


def reachable(module):
    """Everything a module may include: its row, closed over the modules it names."""
    seen, todo = {module}, list(TABLE[module])
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            if name in TABLE and name not in LIBRARIES:
                todo.extend(TABLE[name])
    return seen


def target_of(header):
    """The module or library a header belongs to; None for the standard library and POSIX."""
    for library, pattern in LIBRARIES.items():
        if pattern.match(header):
            return library
    first = header.split("/")[0]
    if "/" in header and first in TABLE:
        return first
    return None


def target_at(path):
    """The module or library of a file of the checkout, by where it lies."""
    if path.startswith("device-input/include/"):
        return target_of(path.removeprefix("device-input/include/"))
    if path.startswith("device-input/"):
        return "input"
    return module_of(path) or OUTSIDE


def included(checkout, relative, header, quoted):
    """What an include reaches: a quoted one beside the including file when it
    climbs up with "../" or names a file there, else as written from the roots."""
    if quoted:
        beside = os.path.normpath(os.path.join(os.path.dirname(relative), header))
        if header.startswith("../") or (checkout / beside).is_file():
            return OUTSIDE if beside.startswith("../") else target_at(beside)
    written = os.path.normpath(header)
    return OUTSIDE if written.startswith("../") else target_of(written)


def check(checkout):
    checkout = pathlib.Path(checkout)
    problems = []
    for path in sorted(checkout.rglob("*")):
        relative = path.relative_to(checkout).as_posix()
        if not SOURCE.search(relative) or not path.is_file():
            continue
        module = module_of(relative)
        if module is None:
            continue
        if module not in TABLE:
            problems.append(f"{relative}: module {module} is not in the layering table")
            continue
        allowed = reachable(module)
        text = path.read_text(encoding="utf-8")
        for opening, header in INCLUDE.findall(text):
            target = included(checkout, relative, header, opening == '"')
            if target is not None and target not in allowed:
                problems.append(f"{relative}: {module} must not include {header} ({target})")
        if module in EXACT_MATH:
            for name in INEXACT_CALL.findall(COMMENT.sub("", text)):
                problems.append(f"{relative}: {module} must not call {name} (not exact on every C library)")
    return problems


def main(argv):
    if len(argv) != 2:
        print("usage: layering.py CHECKOUT", file=sys.stderr)
        return 2
    problems = check(argv[1])
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

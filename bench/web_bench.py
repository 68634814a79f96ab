#!/usr/bin/env python3
"""The browser build's figures: page weight, time to the first drawn frame, and frame rate.

    web_bench.py WEB_BUILD_DIR [SECONDS]

WEB_BUILD_DIR is build/web: the game's page in its page/, the empty raylib
page (kelvaro-empty-page.html, which draws nothing) beside it. In one
headless chromium (software WebGL, as in the browser test) it loads the two
in turn, each in a fresh tab, and measures for each: the first drawn frame
(the page's "kelvaro-first-frame" mark, in ms after navigation; the game's
also as its excess over the empty page's) and, over SECONDS
(default 5), the frames drawn per second, the 95th percentile of the frame
interval and the main thread's busy time per frame, first paced at 60 Hz as
a display paces them, then with the browser's frame-rate limit and vsync
off, where the frame rate is what the page can draw (for the game, what
SwiftShader's software WebGL can render). The game is measured on Home and
in a quick match. Page weight is the size of each file a server sends and
its gzip -9 size. Results go to standard output.
"""
import gzip
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import chromium  # noqa: E402

GAME = "page/kelvaro-tennis"
EMPTY = "kelvaro-empty-page"
# What the game's page weighs at most, gzipped.
PAGE_TARGET = 2.4e6
WIDTH, HEIGHT = 1280, 720
LOADS = 3
ENTER = ("Enter", "Enter", 13)
UNCAPPED = ["--disable-frame-rate-limit", "--disable-gpu-vsync"]

# Frame times from the page's own animation frames, which run beside the
# game's (emscripten's main loop is an animation-frame callback too).
COUNT_FRAMES = """new Promise(resolve => {
  const times = [];
  const tick = now => {
    times.push(now);
    if (now - times[0] < %d) requestAnimationFrame(tick);
    else resolve(times);
  };
  requestAnimationFrame(tick);
})"""


def weight(files):
    """(name, bytes, gzip -9 bytes) of each file."""
    rows = []
    for path in files:
        data = path.read_bytes()
        rows.append((path.name, len(data), len(gzip.compress(data, compresslevel=9))))
    return rows


def page_files(build_dir):
    """The game's page as a server sends it: page/ without index.html, which is its html again;
    and the empty page with its own files and favicon."""
    game = sorted(path for path in (build_dir / "page").iterdir() if path.name != "index.html")
    empty = sorted(build_dir / (EMPTY + suffix) for suffix in (".html", ".js", ".wasm"))
    return game, empty + [build_dir / "favicon.png"]


def busy_seconds(page):
    metrics = {m["name"]: m["value"] for m in page.send("Performance.getMetrics")["metrics"]}
    return metrics["TaskDuration"]


def frame_rate(page, seconds):
    """(frames per second, 95th percentile frame interval in ms, main-thread busy ms per frame)."""
    page.send("Performance.enable")
    busy_before = busy_seconds(page)
    times = page.evaluate(COUNT_FRAMES % (seconds * 1000), timeout=seconds + 30)
    busy = busy_seconds(page) - busy_before
    intervals = sorted(b - a for a, b in zip(times, times[1:]))
    frames = len(intervals)
    p95 = intervals[min(frames - 1, int(0.95 * frames))]
    return frames / ((times[-1] - times[0]) / 1000.0), p95, 1000.0 * busy / frames


def first_frames(session, name):
    marks = []
    for _ in range(LOADS):
        page = session.open(f"{name}.html", WIDTH, HEIGHT)
        marks.append(page.wait_for_mark("kelvaro-first-frame"))
        page.send("Page.close")
    return marks


def main(argv):
    if len(argv) not in (2, 3):
        print("usage: web_bench.py WEB_BUILD_DIR [SECONDS]", file=sys.stderr)
        return 2
    build_dir = pathlib.Path(argv[1])
    seconds = int(argv[2]) if len(argv) == 3 else 5

    print("page weight (bytes, gzip -9 bytes):")
    for name, files in zip((GAME, EMPTY), page_files(build_dir)):
        rows = weight(files)
        total = sum(r[1] for r in rows), sum(r[2] for r in rows)
        cells = ", ".join(f"{file} {size} ({packed})" for file, size, packed in rows)
        print(f"  {name}: {cells}; total {total[0]} ({total[1]})")
        if name == GAME:
            print(f"  {name} gzipped is {total[1] / 1e6:.2f} MB, target under {PAGE_TARGET / 1e6:.1f} MB")

    with chromium.Session(build_dir) as session:
        medians = {}
        for name in (GAME, EMPTY):
            marks = first_frames(session, name)
            medians[name] = statistics.median(marks)
            print(f"first drawn frame, {name}: " + ", ".join(f"{m:.0f}" for m in marks) +
                  f" ms after navigation (median {medians[name]:.0f})")
        print(f"first drawn frame, the game against the empty page: {medians[GAME] - medians[EMPTY]:.0f} ms later, "
              f"{medians[GAME] / medians[EMPTY]:.1f} times as long")
        problems = frame_rates(session, seconds, "paced at 60 Hz")
    with chromium.Session(build_dir, flags=UNCAPPED) as session:
        problems += frame_rates(session, seconds, "frame-rate limit and vsync off")
    for line in problems:
        print(f"console: {line}")
    return 1 if problems else 0


def frame_rates(session, seconds, pacing):
    """Measures the empty page, then the game on Home and in a match; returns the pages' console faults."""
    runs = []
    empty = session.open(f"{EMPTY}.html", WIDTH, HEIGHT)
    empty.wait_for_mark("kelvaro-first-frame")
    empty.frames(30)
    runs.append(("empty raylib page", frame_rate(empty, seconds)))
    empty.send("Page.close")

    game = session.open(f"{GAME}.html", WIDTH, HEIGHT)
    game.wait_for_mark("kelvaro-first-frame")
    game.frames(30)
    runs.append(("game, Home", frame_rate(game, seconds)))
    for _ in range(3):
        game.press(*ENTER)
        game.frames(10)
    game.frames(30)
    runs.append(("game, quick match (serve)", frame_rate(game, seconds)))

    print(f"frame rate at {WIDTH} x {HEIGHT}, {pacing}, {seconds} s each:")
    for what, (fps, p95, busy) in runs:
        print(f"  {what}: {fps:.1f} frames/s, 95% of frames within {p95:.1f} ms, "
              f"main thread busy {busy:.1f} ms/frame")
    return game.console_problems() + empty.console_problems()


if __name__ == "__main__":
    sys.exit(main(sys.argv))

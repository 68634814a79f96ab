#!/usr/bin/env python3
"""The browser build's figures: page weight, time to the first drawn frame, and frame rate.

    web_bench.py PAGE_DIR [SECONDS]

PAGE_DIR is build/web. In one headless chromium (software WebGL, as in the
browser test) it loads the game page and the empty raylib page
(kelvaro-empty-page.html, which draws nothing) in turn, each in a fresh
tab, and measures for each: the first drawn frame (the page's
"kelvaro-first-frame" mark, in ms after navigation) and, over SECONDS
(default 5), the frames drawn per second, the 95th percentile of the frame
interval and the main thread's busy time per frame, first paced at 60 Hz as
a display paces them, then with the browser's frame-rate limit and vsync
off, where the frame rate is what the page can draw (for the game, what
SwiftShader's software WebGL can render). The game is measured on Home and
in a quick match. Page weight is the size of each file and its gzip -9
size. Results go to standard output.
"""
import gzip
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import chromium  # noqa: E402

GAME = "kelvaro-tennis"
EMPTY = "kelvaro-empty-page"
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


def weight(page_dir, name):
    rows = []
    for suffix in (".html", ".js", ".wasm", ".data"):
        path = page_dir / (name + suffix)
        if path.exists():
            data = path.read_bytes()
            rows.append((suffix[1:], len(data), len(gzip.compress(data, compresslevel=9))))
    return rows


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
        print("usage: web_bench.py PAGE_DIR [SECONDS]", file=sys.stderr)
        return 2
    page_dir = pathlib.Path(argv[1])
    seconds = int(argv[2]) if len(argv) == 3 else 5

    print("page weight (bytes, gzip -9 bytes):")
    for name in (GAME, EMPTY):
        rows = weight(page_dir, name)
        total = sum(r[1] for r in rows), sum(r[2] for r in rows)
        cells = ", ".join(f"{kind} {size} ({packed})" for kind, size, packed in rows)
        print(f"  {name}: {cells}; total {total[0]} ({total[1]})")

    with chromium.Session(page_dir) as session:
        for name in (GAME, EMPTY):
            marks = first_frames(session, name)
            print(f"first drawn frame, {name}: " + ", ".join(f"{m:.0f}" for m in marks) +
                  f" ms after navigation (median {statistics.median(marks):.0f})")
        problems = frame_rates(session, seconds, "paced at 60 Hz")
    with chromium.Session(page_dir, flags=UNCAPPED) as session:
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

#!/usr/bin/env python3
"""The browser build played in headless chromium: Home, a quick match, the language and its save, a replay.

    browser_test.py PAGE_DIR

Serves PAGE_DIR (build/web) on localhost and, in a fresh profile: waits for
the game's first frames and checks the Home screen's pixels; presses Enter
(Pick) and twice more (the character, the rival) and checks the match view;
presses O (Select) to switch to Chinese and checks that the record reached
IndexedDB through the atomic save; reloads and checks that the game starts
in Chinese from that record; switches back, plays a quick match and leaves
it through Pause, checks that its replay reached IndexedDB, and quits
through the Exit screen. In a second tab a scripted gamepad stands in for the browser's
Gamepad API: once it is connected the keyboard no longer counts, and its
east face button confirms. Fails on any exception, console error or warning
either page logged. Last, in a browser that keeps to its autoplay rule the
game's sound waits for the first key press and plays after it, and in one
without WebGL 2 the game ends at once and the page says it stopped. Screenshots go to PAGE_DIR/artifacts/.
Prints one line per check and exits 1 at the first failure.
"""
import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import chromium  # noqa: E402

PAGE = "kelvaro-tennis.html"
# The viewport, and the screenshots taken at half its size: the HUD's 640 x 480
# layout frame then fills their height, scaled by 0.75 and 80 px in from the left.
WIDTH, HEIGHT, SHOT_SCALE = 1280, 720, 0.5
LAYOUT_SCALE, LAYOUT_LEFT = 0.75, 80

# The HUD's palette (ui/layout.hpp) and RIN's colour, the first character's (front/tour.hpp).
NAVY = (0x10, 0x26, 0x49)
YELLOW = (0xff, 0xe3, 0x4b)
RIN = (0xff, 0x87, 0x32)

# Boxes in layout units (left, top, right, bottom), inside the bars that ui/
# draws there. Home: the highlighted first menu ribbon and the three below it
# (home_ribbon_corner, 230 x 38 each), and the footer strip. Pick: the
# header bar in the character's colour. Match: the status plate over the net
# and the controls strip.
HOME_RIBBON = (70, 208, 250, 236)
HOME_ROWS_BELOW = [(55, 257, 235, 285), (50, 306, 230, 334), (45, 355, 225, 383)]
FOOTER = (-100, 466, 740, 480)
PICK_HEADER = (30, 135, 280, 180)
MATCH_STATUS = (250, 20, 390, 44)
MATCH_CONTROLS = (150, 446, 490, 469)

ENTER = ("Enter", "Enter", 13)
BACK = ("Backspace", "Backspace", 8)
DOWN = ("ArrowDown", "ArrowDown", 40)
SELECT = ("o", "KeyO", 79)
START = ("p", "KeyP", 80)

# The record as IDBFS keeps it: database and keys are paths under the mount.
READ_SAVE = """new Promise((resolve, reject) => {
  const open = indexedDB.open('/save');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve({keys: [], text: null}); return; }
    const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
    const keys = store.getAllKeys();
    const file = store.get('/save/career.v1');
    file.onsuccess = () => {
      db.close();
      resolve({keys: keys.result, text: file.result ? new TextDecoder().decode(file.result.contents) : null});
    };
    file.onerror = () => reject(file.error);
  };
})"""

CN_ONLY_RECORD = str(1 << 27)  # every field zero but the language bit

# A standard-mapping gamepad behind navigator.getGamepads, connected and
# pressed by the test (raylib's web platform polls the Gamepad API each frame).
SCRIPTED_PAD = """(() => {
  const pad = {id: 'Scripted Pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
               axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
  let connected = false;
  Object.defineProperty(navigator, 'getGamepads', {value: () => [connected ? pad : null]});
  window.scriptedPad = {
    connect() {
      connected = true;
      const event = new Event('gamepadconnected');
      Object.defineProperty(event, 'gamepad', {value: pad});
      window.dispatchEvent(event);
    },
    hold(button, down) {
      pad.buttons[button] = {pressed: down, value: down ? 1 : 0};
      pad.timestamp = performance.now();
    },
  };
})()"""
PAD_EAST = 1  # the standard mapping's right face button: logical A in the built-in mapping


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
    print(f"ok: {message}")


def box(layout_box):
    left, top, right, bottom = layout_box
    return (round(LAYOUT_LEFT + left * LAYOUT_SCALE), round(top * LAYOUT_SCALE),
            round(LAYOUT_LEFT + right * LAYOUT_SCALE), round(bottom * LAYOUT_SCALE))


def share(image, layout_box, colour, tolerance=40):
    """The fraction of the box's pixels within `tolerance` of the colour in every channel."""
    pixels = list(image.pixels(*box(layout_box)))
    close = sum(1 for p in pixels if all(abs(a - b) <= tolerance for a, b in zip(p, colour)))
    return close / len(pixels)


def difference(first, second, layout_box):
    """The mean absolute channel difference of two screenshots over the box, 0 to 255."""
    pairs = zip(first.pixels(*box(layout_box)), second.pixels(*box(layout_box)))
    total = count = 0
    for a, b in pairs:
        total += sum(abs(x - y) for x, y in zip(a, b))
        count += 3
    return total / count


def distinct_colours(image):
    return len({p for p in image.pixels(0, 0, image.width, image.height)})


def shot(page, artifacts, name):
    data, image = page.screenshot(SHOT_SCALE)
    (artifacts / f"browser-{name}.png").write_bytes(data)
    return image


def wait_for_save(page, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        saved = page.evaluate(READ_SAVE)
        if saved["text"] is not None or time.monotonic() > deadline:
            return saved
        page.frames(5)


def wait_for_keys(page, wanted, timeout=10.0):
    """The saved files' keys that `wanted` accepts, once there are any (or the time is up)."""
    deadline = time.monotonic() + timeout
    while True:
        keys = [key for key in page.evaluate(READ_SAVE)["keys"] if wanted(key)]
        if keys or time.monotonic() > deadline:
            return keys
        page.frames(5)


def check_home(image, what):
    check(distinct_colours(image) > 1000, f"{what}: the 3D scene is drawn (over 1000 distinct colours)")
    check(share(image, HOME_RIBBON, YELLOW) > 0.5, f"{what}: the highlighted first menu row is yellow")
    for row, ribbon in enumerate(HOME_ROWS_BELOW, start=1):
        check(share(image, ribbon, NAVY) > 0.5, f"{what}: menu row {row} is navy")
    check(share(image, FOOTER, NAVY) > 0.8, f"{what}: the footer strip is navy")


def check_pick(image, confirm):
    check(share(image, HOME_RIBBON, YELLOW) < 0.1, f"{confirm} confirmed QUICK PLAY: the Home menu is gone")
    check(share(image, PICK_HEADER, RIN) > 0.5, f"{confirm} confirmed QUICK PLAY: Pick shows RIN's colour")


def scenario(session, artifacts):
    page = session.open(PAGE, WIDTH, HEIGHT)
    first = page.wait_for_mark("kelvaro-first-frame")
    print(f"first frame drawn {first:.0f} ms after navigation")
    page.frames(30)
    size = page.evaluate("[canvas.width, canvas.height, innerWidth, innerHeight]")
    check(size[:2] == size[2:], f"the canvas fills the page ({size[0]} x {size[1]})")

    english = shot(page, artifacts, "home")
    check_home(english, "Home")
    check(page.evaluate(READ_SAVE)["text"] is None, "a fresh profile holds no saved record")

    page.press(*ENTER)  # QUICK PLAY
    page.frames(10)
    check_pick(shot(page, artifacts, "pick"), "Enter")
    for _ in range(2):  # the first character, then the first rival
        page.press(*ENTER)
        page.frames(10)
    page.frames(60)
    match = shot(page, artifacts, "match")
    check(share(match, HOME_RIBBON, YELLOW) < 0.1, "Match: the Home menu is gone")
    check(share(match, MATCH_STATUS, NAVY) > 0.5, "Match: the status plate over the net is navy")
    check(share(match, MATCH_CONTROLS, NAVY) > 0.5, "Match: the controls strip is navy")

    page.press(*SELECT)
    saved = wait_for_save(page)
    check(saved["text"] == CN_ONLY_RECORD,
          f"Select saved the record with the Chinese bit to IndexedDB ({saved['text']!r})")
    check("/save/career.tmp" not in saved["keys"], "the save's temporary file was renamed away")
    page.frames(10)
    chinese_match = shot(page, artifacts, "match-chinese")
    check(difference(match, chinese_match, MATCH_CONTROLS) > 10, "Match: the controls strip now reads Chinese")

    page.reload()
    page.wait_for_mark("kelvaro-first-frame")
    page.frames(30)
    reloaded = shot(page, artifacts, "home-reloaded")
    check_home(reloaded, "Home after the reload")
    check(page.evaluate(READ_SAVE)["text"] == CN_ONLY_RECORD, "the record survived the reload")
    english_gap = difference(english, reloaded, HOME_RIBBON)
    check(english_gap > 10, f"after the reload the first menu row no longer reads English ({english_gap:.1f})")
    page.press(*SELECT)
    page.frames(10)
    back = shot(page, artifacts, "home-english-again")
    back_gap = difference(english, back, HOME_RIBBON)
    check(back_gap < english_gap / 3,
          f"Select switches back: the first menu row reads English again ({back_gap:.1f})")

    # A match left through Pause is kept as a replay in the same IndexedDB storage.
    for key in (ENTER, ENTER, ENTER):  # QUICK PLAY, the first character, the first rival
        page.press(*key)
        page.frames(10)
    page.frames(30)
    for key in (START, DOWN, DOWN, ENTER):  # Pause, MAIN MENU
        page.press(*key)
        page.frames(4)
    replays = wait_for_keys(page, lambda key: key.startswith("/save/replays/") and key.endswith(".kreplay"))
    check(len(replays) == 1, f"the match left through Pause was kept as a replay ({replays})")

    for key in (BACK, DOWN, ENTER):  # Exit, its second row, QUIT
        page.press(*key)
    note = page.evaluate("[loading.hidden, loading.textContent]")
    check(not note[0] and note[1].startswith("THANKS FOR PLAYING"),
          "QUIT ends the game: the loop stops, the game shuts down and the page says so")
    return page


def pad_press(page, button):
    page.evaluate(f"scriptedPad.hold({button}, true)")
    page.frames(2)
    page.evaluate(f"scriptedPad.hold({button}, false)")
    page.frames(2)


def gamepad_scenario(session, artifacts):
    page = session.open(PAGE, WIDTH, HEIGHT, before_load=SCRIPTED_PAD)
    page.wait_for_mark("kelvaro-first-frame")
    page.frames(30)
    page.evaluate("scriptedPad.connect()")
    page.frames(5)
    page.press(*ENTER)
    page.frames(10)
    check_home(shot(page, artifacts, "pad-home"), "Home with a gamepad connected, after Enter")
    pad_press(page, PAD_EAST)
    page.frames(10)
    check_pick(shot(page, artifacts, "pad-pick"), "the gamepad's east face button")
    return page


def sound_scenario(page_dir):
    states = "miniaudio.devices.filter(device => device).map(device => device.webaudio.state)"
    with chromium.Session(page_dir, autoplay=False) as session:
        page = session.open(PAGE, WIDTH, HEIGHT)
        page.wait_for_mark("kelvaro-first-frame")
        page.frames(10)
        check(page.evaluate(states) == ["suspended"], "sound waits: the audio device is suspended before a key press")
        page.press(*DOWN)
        page.frames(5)
        check(page.evaluate(states) == ["running"], "the first key press starts the sound")


def no_webgl_scenario(page_dir):
    with chromium.Session(page_dir, flags=["--disable-webgl2"]) as session:
        page = session.open(PAGE, WIDTH, HEIGHT)
        # Until the page's own document is in (the tab starts blank) and past loading.
        waiting = "typeof loading === 'undefined' || loading.textContent.startsWith('LOADING')"
        deadline = time.monotonic() + 30
        while page.evaluate(waiting) and time.monotonic() < deadline:
            time.sleep(0.1)
        check(page.evaluate("loading.textContent").startswith("THE GAME STOPPED"),
              "without WebGL 2 the game ends at once and the page says it stopped")
        page.pipe.pump(0.3)
        check("WARNING: SYSTEM: Failed to initialize platform" in page.console_lines(("log", "error")),
              "raylib's own warning says why")


def check_console(pages):
    for page in pages:
        page.pipe.pump(0.5)
    for notice in sorted({line for page in pages for line in page.deprecations()}):
        print(f"note: the browser calls an API the page uses deprecated: {notice}")
    problems = [line for page in pages for line in page.console_problems()]
    # raylib prints its warnings and errors (the only lines the game lets through) with console.log.
    problems += [f"raylib: {line}" for page in pages for line in page.console_lines()
                 if line.startswith(("WARNING:", "ERROR:", "FATAL:"))]
    check(not problems, "the console holds no exception, error or warning, nor a raylib warning" +
          "".join(f"\n  {line}" for line in problems))


def run(page_dir, artifacts):
    with chromium.Session(page_dir) as session:
        try:
            check_console([scenario(session, artifacts), gamepad_scenario(session, artifacts)])
        except Failure:
            print("chromium's own log, last lines:\n" + session.chromium_log()[-3000:])
            raise
    sound_scenario(page_dir)
    no_webgl_scenario(page_dir)


def main(argv):
    if len(argv) != 2:
        print("usage: browser_test.py PAGE_DIR", file=sys.stderr)
        return 2
    page_dir = pathlib.Path(argv[1])
    if not (page_dir / PAGE).is_file():
        print(f"{page_dir / PAGE} is missing: build the web preset first (scripts/web does)", file=sys.stderr)
        return 1
    artifacts = page_dir / "artifacts"
    artifacts.mkdir(exist_ok=True)
    try:
        run(page_dir, artifacts)
    except (Failure, chromium.BrowserError, TimeoutError) as failure:
        print(f"FAILED: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

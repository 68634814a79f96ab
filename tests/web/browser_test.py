#!/usr/bin/env python3
"""The browser build played in headless chromium: the page's files, Home, a quick match, the
language and its save, clicks and taps on the menus, full screen, dense screens and the messages.

    browser_test.py WEB_BUILD_DIR

WEB_BUILD_DIR is build/web; its page/ holds the files a web server hosts, and only those (the
test checks the list). Serving page/ on localhost, in a fresh profile: waits for the game's first
frames at / and checks the Home screen's pixels; presses Enter (Pick) and twice more (the
character, the rival) and checks the match view; presses O (Select) to switch to Chinese and
checks that the record reached IndexedDB through the atomic save; reloads and checks that the game
starts in Chinese from that record; switches back; checks that B on Home leads nowhere (the
browser has no QUIT); clicks OPTIONS and the footer's BACK. Then the full-screen round trip: the
viewport grown to the screen's size just after a key press (which once took the page into element
full screen by itself and left the canvas behind), Alt+Enter in and out, the page's button in and
out, the canvas matching the viewport at every step and the Enter confirming nothing. In a second
tab a scripted gamepad stands in for the browser's Gamepad API: once it is connected the keyboard
no longer counts, and its east face button confirms. On a dense screen (ratio 2) the canvas holds
a pixel per device pixel and a click still lands on its menu row; on a portrait phone (ratio 3) no more than the desktop's 1280 x 720, and
a tap on QUICK PLAY opens Pick. Fails on any exception, console error or warning the pages logged.
Last, in a browser that keeps to its autoplay rule the game's sound waits for the first key press
and plays after it, and in one without WebGL 2 the page says what the game needs and what to try,
having downloaded nothing of the game. Screenshots go to WEB_BUILD_DIR/artifacts/. Prints one line
per check and exits 1 at the first failure.
"""
import pathlib
import sys
import time
import urllib.error
import urllib.request

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import chromium  # noqa: E402

PAGE = "kelvaro-tennis.html"
# What page/ holds: the game's page (index.html too, so that / opens it), its script, code and
# packed assets, and the favicon.
PAGE_FILES = {"index.html", "kelvaro-tennis.html", "kelvaro-tennis.js", "kelvaro-tennis.wasm",
              "kelvaro-tennis.data", "favicon.png"}
# The viewport, and the screenshots taken at half its size.
WIDTH, HEIGHT, SHOT_SCALE = 1280, 720, 0.5

# The HUD's palette (ui/layout.hpp) and RIN's colour, the first character's (front/tour.hpp).
NAVY = (0x10, 0x26, 0x49)
YELLOW = (0xff, 0xe3, 0x4b)
WHITE = (0xff, 0xff, 0xf4)
RIN = (0xff, 0x87, 0x32)

# Boxes in layout units (left, top, right, bottom), inside the bars that ui/
# draws there. Home: the highlighted first menu ribbon and the three below it
# (home_ribbon_corner, 230 x 38 each), the fourth once highlighted, and the
# footer strip with the middle of it, where the back hint would be. Pick: the
# header bar in the character's colour. Settings: the first option's bar.
# Match: the status plate over the net and the controls strip.
HOME_RIBBON = (70, 208, 250, 236)
HOME_ROWS_BELOW = [(55, 257, 235, 285), (50, 306, 230, 334), (45, 355, 225, 383)]
HOME_LAST_HIGHLIGHTED = (55, 355, 235, 383)
FOOTER = (-100, 466, 740, 480)
FOOTER_BACK_HINT = (170, 448, 390, 476)
PICK_HEADER = (30, 135, 280, 180)
SETTINGS_FIRST_ROW = (45, 152, 285, 190)
MATCH_STATUS = (250, 20, 390, 44)
MATCH_CONTROLS = (150, 446, 490, 469)
# Points in layout units: the centres of Home's first and last ribbons (first highlighted), and
# of the footer's back hint.
QUICK_PLAY_AT = (166, 222)
OPTIONS_AT = (139, 369)
BACK_HINT_AT = (236, 460)
# The page's full-screen button, from the viewport's top right corner, in CSS pixels.
FULL_SCREEN_BUTTON = (32, 32)

ENTER = ("Enter", "Enter", 13)
BACK = ("Backspace", "Backspace", 8)
# (the protocol's key, code and key code)
DOWN = ("ArrowDown", "ArrowDown", 40)
SELECT = ("o", "KeyO", 79)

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


def fitted(width, height):
    """The HUD's layout frame in a picture of width x height: scale, left and top."""
    scale = min(width / 640, height / 480)
    return scale, (width - 640 * scale) / 2, (height - 480 * scale) / 2


def box(layout_box, image):
    """A layout box in the picture's pixels (any picture of the whole viewport)."""
    scale, left, top = fitted(image.width, image.height)
    x0, y0, x1, y1 = layout_box
    return (round(left + x0 * scale), round(top + y0 * scale), round(left + x1 * scale), round(top + y1 * scale))


def share(image, layout_box, colour, tolerance=40):
    """The fraction of the box's pixels within `tolerance` of the colour in every channel."""
    pixels = list(image.pixels(*box(layout_box, image)))
    close = sum(1 for p in pixels if all(abs(a - b) <= tolerance for a, b in zip(p, colour)))
    return close / len(pixels)


def difference(first, second, layout_box):
    """The mean absolute channel difference of two screenshots over the box, 0 to 255."""
    pairs = zip(first.pixels(*box(layout_box, first)), second.pixels(*box(layout_box, second)))
    total = count = 0
    for a, b in pairs:
        total += sum(abs(x - y) for x, y in zip(a, b))
        count += 3
    return total / count


def at_layout(page, point):
    """A layout point in the page's CSS pixels, from the canvas's backing store and the viewport."""
    width, height, css_width = page.evaluate("[canvas.width, canvas.height, innerWidth]")
    scale, left, top = fitted(width, height)
    ratio = width / css_width
    return (left + point[0] * scale) / ratio, (top + point[1] * scale) / ratio


def canvas_sizes(page):
    """The canvas's backing store, the viewport and the canvas's box on the page, in CSS pixels."""
    width, height, css_width, css_height, box_width, box_height = page.evaluate("""[canvas.width, canvas.height,
        innerWidth, innerHeight, canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height]""")
    return (width, height), (css_width, css_height), (box_width, box_height)


def check_canvas(page, backing, what):
    """The canvas covers the viewport and holds `backing` pixels (the viewport's own size when None)."""
    store, viewport, covered = canvas_sizes(page)
    check(covered == viewport and store == (backing or viewport),
          f"{what}: the canvas covers the {viewport[0]} x {viewport[1]} viewport and holds "
          f"{store[0]} x {store[1]} pixels")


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


def check_home(image, what):
    check(distinct_colours(image) > 1000, f"{what}: the 3D scene is drawn (over 1000 distinct colours)")
    check(share(image, HOME_RIBBON, YELLOW) > 0.5, f"{what}: the highlighted first menu row is yellow")
    for row, ribbon in enumerate(HOME_ROWS_BELOW, start=1):
        check(share(image, ribbon, NAVY) > 0.5, f"{what}: menu row {row} is navy")
    check(share(image, FOOTER, NAVY) > 0.8, f"{what}: the footer strip is navy")


def check_pick(image, confirm):
    check(share(image, HOME_RIBBON, YELLOW) < 0.1, f"{confirm} confirmed QUICK PLAY: the Home menu is gone")
    check(share(image, PICK_HEADER, RIN) > 0.5, f"{confirm} confirmed QUICK PLAY: Pick shows RIN's colour")


def check_served_files(page_dir, session):
    listed = {path.name for path in page_dir.iterdir()}
    check(listed == PAGE_FILES, f"page/ holds the page's files and nothing else ({', '.join(sorted(listed))})")
    with urllib.request.urlopen(f"{session.origin}/", timeout=10) as reply:
        check(b'src="kelvaro-tennis.js"' in reply.read(), "/ opens the game's page")
    try:
        urllib.request.urlopen(f"{session.origin}/CMakeCache.txt", timeout=10)
        found = True
    except urllib.error.HTTPError as error:
        found = error.code != 404
    check(not found, "the build tree is not served")


def scenario(session, artifacts):
    page = session.open("", WIDTH, HEIGHT)
    first = page.wait_for_mark("kelvaro-first-frame")
    print(f"first frame drawn {first:.0f} ms after navigation")
    page.frames(30)
    loading = page.evaluate("[progress.style.width, statusBox.hidden]")
    check(loading == ["100%", True], f"the loading bar filled, then went with the first frame ({loading})")
    check_canvas(page, None, "Home")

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

    page.press(*BACK)
    page.frames(10)
    stays = shot(page, artifacts, "home-back")
    check(share(stays, HOME_RIBBON, YELLOW) > 0.5, "B on Home leads nowhere: the browser has no QUIT")
    check(share(stays, FOOTER_BACK_HINT, WHITE, 60) < 0.002, "Home's footer offers no way out")

    page.click(*at_layout(page, OPTIONS_AT))
    page.frames(10)
    check(share(shot(page, artifacts, "options"), SETTINGS_FIRST_ROW, YELLOW) > 0.5,
          "a click on OPTIONS opens the options")
    page.click(*at_layout(page, BACK_HINT_AT))
    page.frames(10)
    check(share(shot(page, artifacts, "home-from-options"), HOME_LAST_HIGHLIGHTED, YELLOW) > 0.5,
          "a click on the footer's BACK returns Home onto OPTIONS")
    return page


def in_full_screen(page):
    return page.evaluate("document.fullscreenElement === document.documentElement")


def full_screen_scenario(page, artifacts):
    """The page on Home with OPTIONS highlighted, as the scenario leaves it."""
    page.resize(WIDTH, HEIGHT - 20, screen=(WIDTH, HEIGHT))
    page.frames(5)
    check_canvas(page, None, "a viewport shorter than the screen")
    # A key press, then the viewport grows to the screen's size: the browser's own full screen.
    page.press(*DOWN)
    page.resize(WIDTH, HEIGHT, screen=(WIDTH, HEIGHT))
    page.frames(5)
    check(not in_full_screen(page) and page.evaluate("document.fullscreenElement") is None,
          "a viewport the size of the screen does not take the page into full screen by itself")
    check_canvas(page, None, "the viewport grown to the screen's size")
    page.resize(WIDTH - 300, HEIGHT - 200, screen=(WIDTH, HEIGHT))
    page.frames(5)
    check_canvas(page, None, "the viewport made smaller again")
    page.resize(WIDTH, HEIGHT, screen=(WIDTH, HEIGHT))
    page.frames(5)

    page.press(*ENTER, alt=True)
    page.frames(5)
    check(in_full_screen(page), "Alt+Enter takes the page into full screen")
    check_canvas(page, None, "in full screen")
    page.press(*ENTER, alt=True)
    page.frames(5)
    check(page.evaluate("document.fullscreenElement") is None, "Alt+Enter again leaves it")
    check_canvas(page, None, "out of full screen")
    button = (WIDTH - FULL_SCREEN_BUTTON[0], FULL_SCREEN_BUTTON[1])
    page.click(*button)
    page.frames(5)
    check(in_full_screen(page), "the page's button takes the page into full screen")
    page.click(*button)
    page.frames(5)
    check(page.evaluate("document.fullscreenElement") is None, "and the button again out of it")
    check_canvas(page, None, "after the button")
    # Down wrapped the menu from OPTIONS to QUICK PLAY; neither Enter nor the button confirmed it.
    check(share(shot(page, artifacts, "home-after-full-screen"), HOME_RIBBON, YELLOW) > 0.5,
          "no Enter of Alt+Enter and no click on the button reached the menu")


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


def dense_screen_scenario(session, artifacts):
    page = session.open(PAGE, WIDTH // 2, HEIGHT // 2, scale=2)
    page.wait_for_mark("kelvaro-first-frame")
    page.frames(30)
    check_canvas(page, (WIDTH, HEIGHT), "a 640 x 360 page at ratio 2")
    check_home(shot(page, artifacts, "home-ratio-2"), "Home at ratio 2")
    page.click(*at_layout(page, OPTIONS_AT))
    page.frames(10)
    check(share(shot(page, artifacts, "options-ratio-2"), SETTINGS_FIRST_ROW, YELLOW) > 0.5,
          "at ratio 2 a click on OPTIONS opens the options")

    phone = session.open(PAGE, 390, 844, scale=3, mobile=True)
    phone.wait_for_mark("kelvaro-first-frame")
    phone.frames(30)
    # 390 x 844 x 3 x 3 would be 2.96 million pixels: 0.92 million, the desktop's 1280 x 720.
    check_canvas(phone, (653, 1412), "a 390 x 844 phone at ratio 3")
    data, home = phone.screenshot(1 / 3)
    (artifacts / "browser-phone-home.png").write_bytes(data)
    check(share(home, HOME_RIBBON, YELLOW) > 0.5, "the phone shows Home's menu")
    phone.tap(*at_layout(phone, QUICK_PLAY_AT))
    phone.frames(10)
    data, pick = phone.screenshot(1 / 3)
    (artifacts / "browser-phone-pick.png").write_bytes(data)
    check(share(pick, PICK_HEADER, RIN) > 0.5, "a tap on QUICK PLAY opens Pick")
    return [page, phone]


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
        # The message as the page shows it, once its script has run.
        shown = "typeof message === 'undefined' ? 'LOADING' : message.textContent"
        deadline = time.monotonic() + 30
        while page.evaluate(shown).startswith("LOADING") and time.monotonic() < deadline:
            time.sleep(0.1)
        text = page.evaluate("[message.textContent, hint.textContent, hint.hidden, bar.hidden]")
        check(text[0].startswith("KELVARO TENNIS NEEDS WEBGL 2"), f"without WebGL 2 the page says so ({text[0]!r})")
        check("another browser" in text[1] and "hardware acceleration" in text[1] and not text[2] and text[3],
              f"and names what to try, with no loading bar ({text[1]!r})")
        loaded = page.evaluate("performance.getEntriesByType('resource').map(entry => entry.name)")
        check(not any(name.endswith((".js", ".wasm", ".data")) for name in loaded),
              "and has downloaded nothing of the game")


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
            check_served_files(page_dir, session)
            main = scenario(session, artifacts)
            full_screen_scenario(main, artifacts)
            check_console([main, gamepad_scenario(session, artifacts), *dense_screen_scenario(session, artifacts)])
        except Failure:
            print("chromium's own log, last lines:\n" + session.chromium_log()[-3000:])
            raise
    sound_scenario(page_dir)
    no_webgl_scenario(page_dir)


def main(argv):
    if len(argv) != 2:
        print("usage: browser_test.py WEB_BUILD_DIR", file=sys.stderr)
        return 2
    build_dir = pathlib.Path(argv[1])
    page_dir = build_dir / "page"
    if not (page_dir / PAGE).is_file():
        print(f"{page_dir / PAGE} is missing: build the web preset first (scripts/web does)", file=sys.stderr)
        return 1
    artifacts = build_dir / "artifacts"
    artifacts.mkdir(exist_ok=True)
    try:
        run(page_dir, artifacts)
    except (Failure, chromium.BrowserError, TimeoutError) as failure:
        print(f"FAILED: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

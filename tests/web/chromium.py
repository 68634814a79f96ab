"""Drives Debian's chromium, headless, over the DevTools protocol for the browser test and benchmark.

The protocol runs over --remote-debugging-pipe (file descriptors 3 and 4 of
the browser, one JSON message per NUL-terminated frame), so nothing beyond
Python's standard library is needed. WebGL is rendered in software by
SwiftShader. Everything started here is ended by Session.close: the browser's
process group, the localhost server and the fresh profile directory.

    with Session(page_dir) as session:
        page = session.open("kelvaro-tennis.html", 1280, 720)
        page.wait_for_mark("kelvaro-first-frame")
        pixels = page.screenshot()
"""
import base64
import functools
import http.server
import json
import os
import selectors
import shutil
import signal
import struct
import subprocess
import tempfile
import threading
import time
import zlib

# Chromium's connections to the outside are refused on these machines; these
# flags stop it from trying (background networking, updates, sync).
QUIET_FLAGS = [
    "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-default-apps",
    "--disable-extensions", "--metrics-recording-only",
]
# Software WebGL 2.
PAGE_FLAGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"]
# Sound without waiting for a user gesture.
AUTOPLAY_FLAG = "--autoplay-policy=no-user-gesture-required"
COMMAND_TIMEOUT = 30.0
ALT = 1  # the protocol's modifier bit of the Alt key


class BrowserError(RuntimeError):
    pass


def find_chromium():
    """The browser: $KELVARO_CHROMIUM, else chromium or chromium-headless-shell on PATH."""
    named = os.environ.get("KELVARO_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-headless-shell"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("no chromium on PATH (scripts/bootstrap web installs Debian's); "
                       "or name one in KELVARO_CHROMIUM")


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


def serve_directory(directory):
    """A localhost HTTP server for the directory on a free port, running in a thread."""
    handler = functools.partial(_QuietHandler, directory=str(directory))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Pipe:
    """The browser end of the protocol: commands, their results and the events in between."""

    def __init__(self, to_browser, from_browser):
        self.to_browser = to_browser
        self.from_browser = from_browser
        self.pending = b""
        self.next_id = 0
        self.events = []
        self.selector = selectors.DefaultSelector()
        self.selector.register(from_browser, selectors.EVENT_READ)

    def send(self, method, params=None, session=None, timeout=COMMAND_TIMEOUT):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._receive(deadline, method)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise BrowserError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def pump(self, seconds):
        """Collects events for a while without sending anything."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                self.events.append(self._receive(deadline, None))
            except TimeoutError:
                return

    def _receive(self, deadline, method):
        while b"\0" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not self.selector.select(left):
                raise TimeoutError(f"no answer from chromium to {method}")
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("chromium closed its DevTools pipe")
            self.pending += chunk
        frame, self.pending = self.pending.split(b"\0", 1)
        return json.loads(frame)


class Page:
    """One tab: navigation, script, keys, clicks and taps, its viewport, screenshots and what its
    console said."""

    def __init__(self, pipe, session):
        self.pipe = pipe
        self.session = session

    def send(self, method, params=None, timeout=COMMAND_TIMEOUT):
        return self.pipe.send(method, params, self.session, timeout)

    def evaluate(self, expression, timeout=COMMAND_TIMEOUT):
        """The value of a JavaScript expression (awaited when it is a promise)."""
        result = self.send("Runtime.evaluate", {
            "expression": expression, "awaitPromise": True, "returnByValue": True,
            "timeout": int(timeout * 1000)}, timeout + 5)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError(f"script failed: {text}")
        return result["result"].get("value")

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def reload(self):
        self.send("Page.reload", {"ignoreCache": False})

    def wait_for_mark(self, name, timeout=60.0):
        """Waits until the page's timeline holds the performance mark; returns its time in ms."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.evaluate(f"(performance.getEntriesByName({json.dumps(name)})[0] || {{}}).startTime")
            if found is not None:
                return found
            time.sleep(0.1)
        raise TimeoutError(f"the page never marked {name}")

    def frames(self, count=1):
        """Waits for `count` animation frames of the page (the game draws once in each)."""
        self.evaluate(f"""new Promise(resolve => {{
            let left = {count};
            const next = () => (--left <= 0 ? resolve(true) : requestAnimationFrame(next));
            requestAnimationFrame(next);
        }})""")

    def press(self, key, code, key_code, alt=False):
        """Holds a key (with Alt when `alt`) for two animation frames, then releases it for two."""
        event = {"key": key, "code": code, "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code,
                 "modifiers": ALT if alt else 0}
        self.send("Input.dispatchKeyEvent", dict(event, type="rawKeyDown"))
        self.frames(2)
        self.send("Input.dispatchKeyEvent", dict(event, type="keyUp"))
        self.frames(2)

    def click(self, x, y):
        """Moves the mouse to (x, y) in CSS pixels, holds its left button for two frames, lets it go for two."""
        self.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        self.frames(2)
        press = {"x": x, "y": y, "button": "left", "clickCount": 1}
        self.send("Input.dispatchMouseEvent", dict(press, type="mousePressed"))
        self.frames(2)
        self.send("Input.dispatchMouseEvent", dict(press, type="mouseReleased"))
        self.frames(2)

    def tap(self, x, y):
        """Touches (x, y) in CSS pixels with one finger for two frames, then lifts it for two."""
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.frames(2)
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.frames(2)

    def resize(self, width, height, scale=1, mobile=False, screen=None):
        """Gives the tab a viewport of width x height CSS pixels at `scale` device pixels each, on a
        screen of `screen` (width, height) CSS pixels (the viewport's size when None)."""
        screen_width, screen_height = screen or (width, height)
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile,
                   "screenWidth": screen_width, "screenHeight": screen_height})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": mobile, "maxTouchPoints": 5})

    def screenshot(self, scale=1.0):
        """The viewport as PNG bytes and as an Image."""
        metrics = self.send("Page.getLayoutMetrics")["cssVisualViewport"]
        clip = {"x": 0, "y": 0, "width": metrics["clientWidth"], "height": metrics["clientHeight"], "scale": scale}
        data = base64.b64decode(self.send("Page.captureScreenshot", {"format": "png", "clip": clip})["data"])
        return data, decode_png(data)

    def console_problems(self):
        """Exceptions, console errors and warnings, and the browser's error and warning log
        entries other than deprecation notices, seen so far, as text lines."""
        problems = []
        for event in self.pipe.events:
            if event.get("sessionId") != self.session:
                continue
            method, params = event["method"], event["params"]
            if method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                problems.append("exception: " + (details.get("exception", {}).get("description") or details["text"]))
            elif method == "Runtime.consoleAPICalled" and params["type"] in ("error", "warning", "assert"):
                text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"])
                problems.append(f"console.{params['type']}: {text}")
            elif method == "Log.entryAdded" and params["entry"]["level"] in ("error", "warning") \
                    and params["entry"]["source"] != "deprecation":
                problems.append(f"log {params['entry']['level']}: {params['entry']['text']}")
        return problems

    def deprecations(self):
        """The browser's notices about deprecated web APIs the page uses (not faults of the page)."""
        return sorted({event["params"]["entry"]["text"] for event in self.pipe.events
                       if event.get("sessionId") == self.session and event["method"] == "Log.entryAdded"
                       and event["params"]["entry"]["source"] == "deprecation"})

    def console_lines(self, kinds=("log",)):
        """What the page printed to its console with the given calls (log, error, ...), in order."""
        return [" ".join(str(arg.get("value", "")) for arg in event["params"]["args"])
                for event in self.pipe.events
                if event.get("sessionId") == self.session and event["method"] == "Runtime.consoleAPICalled"
                and event["params"]["type"] in kinds]


class Session:
    """A headless chromium with a fresh profile, and a localhost server for one directory.
    With autoplay false, the browser's own rule holds: sound waits for a user gesture.
    `flags` are further command-line switches of the browser."""

    def __init__(self, directory, autoplay=True, flags=()):
        self.directory = directory
        self.autoplay = autoplay
        self.flags = list(flags)
        self.server = None
        self.process = None
        self.profile = None
        self.pipe = None

    def __enter__(self):
        self.server = serve_directory(self.directory)
        self.profile = tempfile.mkdtemp(prefix="kelvaro-chromium-")
        args = [find_chromium(), "--headless", "--remote-debugging-pipe", f"--user-data-dir={self.profile}",
                *QUIET_FLAGS, *PAGE_FLAGS, *([AUTOPLAY_FLAG] if self.autoplay else []), *self.flags]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # chromium refuses to start as root otherwise
        args.append("about:blank")
        to_read, to_write = os.pipe()
        from_read, from_write = os.pipe()

        def child_pipes():
            os.dup2(to_read, 3)
            os.dup2(from_write, 4)

        log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=child_pipes, stdin=subprocess.DEVNULL,
                                        stdout=log, stderr=log, start_new_session=True)
        log.close()
        os.close(to_read)
        os.close(from_write)
        self.pipe = Pipe(to_write, from_read)
        return self

    @property
    def origin(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}"

    def open(self, path, width, height, before_load=None, scale=1, mobile=False):
        """A new tab with a fixed viewport (Page.resize), navigated to the page at path; `before_load`
        is a script run in every document of the tab before the page's own."""
        target = self.pipe.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.pipe.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self.pipe, session)
        for domain in ("Page", "Runtime", "Log"):
            page.send(f"{domain}.enable")
        page.resize(width, height, scale, mobile)
        if before_load:
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
        page.navigate(f"{self.origin}/{path}")
        return page

    def chromium_log(self):
        try:
            with open(os.path.join(self.profile, "chromium.log"), "rb") as log:
                return log.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        if self.process is not None:
            try:
                self.pipe.send("Browser.close", timeout=5)
            except (BrowserError, TimeoutError, OSError):
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
            # Helpers the browser started in its session, should any outlive it.
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process = None
        if self.pipe is not None:
            os.close(self.pipe.to_browser)
            os.close(self.pipe.from_browser)
            self.pipe = None
        if self.server is not None:
            self.server.shutdown()
            self.server.server_close()
            self.server = None
        if self.profile is not None:
            shutil.rmtree(self.profile, ignore_errors=True)
            self.profile = None


class Image:
    """Decoded pixels: rows of bytes, `channels` bytes per pixel, red first."""

    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    def pixels(self, left, top, right, bottom):
        """The (r, g, b) of every pixel in the box, row by row."""
        c = self.channels
        for y in range(max(top, 0), min(bottom, self.height)):
            row = self.rows[y]
            for x in range(max(left, 0), min(right, self.width)):
                yield row[x * c], row[x * c + 1], row[x * c + 2]


def decode_png(data):
    """The Image of an 8-bit, non-interlaced RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    position, chunks, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError("only 8-bit non-interlaced RGB or RGBA PNGs are read here")
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        _unfilter(kind, line, previous, channels)
        rows.append(bytes(line))
        previous = line
    return Image(width, height, channels, rows)


def _unfilter(kind, line, previous, bpp):
    if kind == 1:
        for i in range(bpp, len(line)):
            line[i] = (line[i] + line[i - bpp]) & 0xFF
    elif kind == 2:
        for i in range(len(line)):
            line[i] = (line[i] + previous[i]) & 0xFF
    elif kind == 3:
        for i in range(len(line)):
            left = line[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(len(line)):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (line[i] + predictor) & 0xFF

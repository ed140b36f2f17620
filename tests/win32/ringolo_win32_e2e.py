"""Uses the real ringolo.exe under Wine as a person and a screen reader's automation would:
keys and clicks through the X server (xdotool), texts, focus and the message box read through
window messages by ringolo_window_reader.exe, colours from screenshots of the X server.

Usage: ringolo_win32_e2e.py RINGOLO_EXE READER_EXE LOCALE DPI SCREENSHOT_DIR [GROUP...]
LOCALE is nl-NL or en-US; the groups (all by default) are listed in GROUPS below."""

import json
import os
import subprocess
import sys
import time

EXE, READER, LOCALE, DPI, SHOTS = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
SEPARATOR = {"nl-NL": ",", "en-US": "."}[LOCALE]
NAME = f"{LOCALE}-{DPI}"
# Every program of the prefix's session under the one locale: Wine takes it from the first.
WINE_ENV = dict(os.environ, LC_ALL=LOCALE.replace("-", "_") + ".UTF-8")

COLOURS = {
    "black": 0x000000, "brown": 0x804000, "red": 0xFF0000, "orange": 0xFF8000,
    "yellow": 0xFFFF00, "green": 0x00C000, "blue": 0x0000FF, "violet": 0xFF00FF,
    "grey": 0xC0C0C0, "white": 0xFFFFFF, "gold": 0xEAB62B, "silver": 0xBBBBBB,
    "outOfRange": 0xC8FDBB, "body": 0xF7D784,
}
DUTCH = {"black": "zwart", "brown": "bruin", "red": "rood", "orange": "oranje", "yellow": "geel",
         "green": "groen", "blue": "blauw", "violet": "violet", "grey": "grijs", "white": "wit",
         "gold": "goud", "silver": "zilver", "outOfRange": "buiten bereik"}
INPUTS = ["Text1", "Text2", "Text3"]
RESULTS = ["Text4", "Text5", "Text6", "Text7"]
ROWS = [["Label6", "Text1", "Label9"], ["Label7", "Text2", "Label10"], ["Label8", "Text3", "Label11"]]
REFUSED = "Dit kan niet! Verander de waardes!"
CREDIT = "Als je je LEDjes sloopt, dan is het je eigen schuld!"
SUPPLY_TOO_LOW = "De voeding is te laag voor deze LEDs: kies een hogere spanning of minder LEDs."
INITIAL_RESULTS = ["495", "560", "17,7", "175"]

failures = []
checks = 0


def local(text):
    return text.replace(",", SEPARATOR)


def check(label, actual, expected):
    global checks
    checks += 1
    if actual != expected:
        failures.append(f"{label}: got {actual!r}, expected {expected!r}")
    return actual == expected


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


class Reader:
    """ringolo_window_reader.exe, one command a line, one JSON answer a line."""

    def __init__(self):
        self.process = subprocess.Popen(["wine", READER], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, env=WINE_ENV)

    def ask(self, *words):
        self.process.stdin.write((" ".join(map(str, words)) + "\n").encode())
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise AssertionError(f"the window reader ended (status {self.process.poll()})")
        return json.loads(line)

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=10)


def wait_for(what, probe, timeout=10.0):
    """probe() until it answers something other than None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = probe()
        if found is not None:
            return found
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


class Screen:
    """The X server's pixels, from ImageMagick's import as PPM."""

    def __init__(self):
        self.width = self.height = 0
        self.pixels = b""

    def grab(self):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                              capture_output=True, check=True).stdout
        # P6, width, height, maximum, then the pixels after one whitespace byte.
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]
        return self

    def at(self, x, y):
        i = (y * self.width + x) * 3
        r, g, b = self.pixels[i:i + 3]
        return (r << 16) | (g << 8) | b

    def region(self, rect):
        x0, y0, w, h = rect
        return [self.at(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)]

    def count(self, rect, colour):
        x0, y0, w, h = rect
        return sum(self.at(x, y) == colour for y in range(y0, y0 + h) for x in range(x0, x0 + w))


def save_screenshot(tag):
    os.makedirs(SHOTS, exist_ok=True)
    path = os.path.join(SHOTS, f"{NAME}-{tag}.png")
    subprocess.run(["import", "-window", "root", path], check=False)
    return path


class Ringolo:
    def __init__(self):
        self.reader = Reader()
        self.description = self.reader.ask("controls")
        self.ids = {c["name"]: c["id"] for c in self.description["controls"]}
        self.named = {c["name"]: c for c in self.description["controls"]}
        # The window's own controls; the panel's are made when it first opens.
        self.window_controls = [c for c in self.description["controls"] if not c["panel"]]
        self.panel_controls = [c for c in self.description["controls"] if c["panel"]]
        self.process = subprocess.Popen(["wine", EXE], env=WINE_ENV)
        self.state = wait_for("the main window with its boxes", self.started, 60)
        # Painted: the resistor's body colour is on screen where the description puts it (left
        # of the first ring).
        wait_for("the painted window", lambda: True if Screen().grab().at(
            *self.inside("Shape1", 0.05, 0.5)) == COLOURS["body"] else None, 20)

    def started(self):
        if self.process.poll() is not None:
            raise AssertionError(f"ringolo.exe exited with status {self.process.returncode}")
        state = self.reader.ask("window")
        if not state["found"]:
            return None
        texts = {c["id"]: c["text"] for c in state["children"]}
        return state if texts.get(self.ids["Text1"]) else None

    def refresh(self):
        self.state = self.reader.ask("window")
        if not self.state["found"]:
            raise AssertionError("the main window is gone")
        self.children = {c["id"]: c for c in self.state["children"]}
        return self

    def child(self, name):
        self.refresh()
        found = self.children.get(self.ids[name])
        if found is None:
            raise AssertionError(f"no child window with {name}'s control ID {self.ids[name]}")
        return found

    def text(self, name):
        return self.child(name)["text"]

    def texts(self, names):
        self.refresh()
        return [self.children[self.ids[n]]["text"] if self.ids[n] in self.children else None
                for n in names]

    def focused(self):
        focus = self.refresh().state["focus"]
        return next((n for n, i in self.ids.items() if i == focus), focus)

    def twips_point(self, x, y):
        """A point of the client area given in twips, on the screen."""
        left, top = self.state["client"][:2]
        return left + round(x * DPI / 1440), top + round(y * DPI / 1440)

    def inside(self, name, fx=0.5, fy=0.5):
        """A point inside a control, as a fraction of its box in the description."""
        left, top, width, height = self.named[name]["box"]
        return self.twips_point(left + width * fx, top + height * fy)

    def click(self, name):
        x, y, w, h = self.child(name)["rect"]
        # No --sync: it waits for a motion that never comes when the pointer is already there;
        # the X server takes the move and the click in order anyway.
        xdotool("mousemove", x + w // 2, y + h // 2, "click", 1)

    def key(self, *keys):
        xdotool("key", "--clearmodifiers", "--delay", "30", *keys)

    def type_into(self, name, text):
        """Clicks into a box, empties it as a person does (End, Shift+Home, Backspace), types."""
        self.click(name)
        self.key("End", "shift+Home", "BackSpace")
        if text:
            xdotool("type", "--delay", "20", text)
        wait_for(f"{text!r} in {name}", lambda: True if self.text(name) == text else None, 5)

    def settle(self, names, expected, timeout=3.0):
        """The texts of `names` once they read `expected`, or what they read after a while."""
        try:
            wait_for(expected, lambda: True if self.texts(names) == expected else None, timeout)
        except AssertionError:
            pass
        return self.texts(names)

    def dialog(self):
        answer = self.reader.ask("dialog")
        return answer if answer["found"] else None

    def message(self):
        """The open message box: title, text and buttons, and whether the window is disabled."""
        box = wait_for("a message box", self.dialog, 5)
        self.refresh()
        return {"title": box["title"], "text": box["text"], "buttons": box["buttons"],
                "owner": box["owner"], "window enabled": self.state["enabled"]}

    def close_message(self, key="Return"):
        self.key(key)
        wait_for(f"the message box to close on {key}",
                 lambda: True if self.dialog() is None else None, 5)

    def rings(self, names=("Shape2", "Shape3", "Shape4", "Shape5"), fx=0.3):
        screen = Screen().grab()
        # Left of a ring's middle: clear of its border and of a stripe drawn in its middle.
        shown = [screen.at(*self.inside(n, fx, 0.5)) for n in names]
        names_of = {v: k for k, v in COLOURS.items()}
        return [names_of.get(c, f"#{c:06X}") for c in shown]

    def red_rows(self):
        screen = Screen().grab()
        return [screen.count(self.child(row[0])["rect"], COLOURS["red"]) > 0 for row in ROWS]

    def restart(self):
        """Closed as its close box closes it, then started again in the same prefix."""
        self.reader.ask("close")
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            failures.append("ringolo.exe did not end on WM_CLOSE")
        self.close()
        self.__init__()

    def close(self):
        try:
            self.reader.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()


def colour_code(app, expected):
    return app.settle(["Shape1"], [expected])[0]


def calculate(app, typed):
    for box, text in zip(INPUTS, typed):
        app.type_into(box, local(text))
    app.click("Command1")


# --- The cases, by group -------------------------------------------------------------------

def initial_state(app):
    check("title", app.state["title"], app.description["caption"])
    check("DPI of the window", app.state["dpi"], DPI)
    check("initial inputs", app.texts(INPUTS), [local(t) for t in ["20", "2,1", "12"]])
    check("initial results", app.texts(RESULTS), [local(t) for t in INITIAL_RESULTS])
    check("initial colour code", app.text("Shape1"), "groen, blauw, bruin, goud")
    check("initial focus", app.focused(), "Text1")
    for c in app.window_controls:
        if c["kind"] in ("Label", "Button") and c["caption"]:
            check(f"{c['name']} caption", app.text(c["name"]), c["caption"])
    check("the panel is made when it first opens",
          [c["name"] for c in app.panel_controls if c["id"] in app.refresh().children], [])
    for name in RESULTS:
        check(f"{name} read-only (ES_READONLY)", int(app.child(name)["style"], 16) & 0x0800, 0x0800)
    for name in INPUTS:
        check(f"{name} editable", int(app.child(name)["style"], 16) & 0x0800, 0)
    classes = {"Label": "Static", "TextBox": "Edit", "Button": "Button"}
    for c in app.window_controls:
        if c["kind"] in classes:
            check(f"{c['name']} class", app.child(c["name"])["class"].lower(),
                  classes[c["kind"]].lower())


def layout(app):
    """Boxes and the button where the description puts them, in pixels at the window's DPI."""
    left, top, width, height = app.state["client"]
    size = app.description["twips"]
    check("client width", abs(width - size[0] * DPI / 1440) <= 1, True)
    check("client height", abs(height - size[1] * DPI / 1440) <= 1, True)
    for c in app.window_controls:
        if c["kind"] not in ("TextBox", "Button"):
            continue
        x, y, w, h = app.child(c["name"])["rect"]
        bl, bt, bw, bh = c["box"]
        want = [bl * DPI / 1440, bt * DPI / 1440, bw * DPI / 1440, bh * DPI / 1440]
        got = [x - left, y - top, w, h]
        if not all(abs(g - e) <= 1 for g, e in zip(got, want)):
            failures.append(f"{c['name']} at {got}, expected {[round(v, 1) for v in want]} (±1)")


# Seven characters as wide as a number gets in a sans serif (the exponent and its sign are wider
# than a digit), and the text a box was once seen scrolled with.
WIDE_NUMBERS = ["20,0009", "8888888", "88888E8", "+8E+888", "1.1E+11"]


def captions_whole(app, screen, controls, right):
    for c in controls:
        if c["kind"] != "Label" or not (c["caption"] or c["name"].endswith("Unit")):
            continue
        x, y, w, h = app.child(c["name"])["client"]
        # Only what lies inside the window (the credit caption reaches past its right edge).
        w = min(w, right - x)
        pixels = screen.region([x, y, w, h])
        background = max(set(pixels), key=pixels.count)
        inked = [i for i, p in enumerate(pixels[-w:]) if p != background]
        check(f"{c['name']}: no glyph on its last row (of {h})", inked, [])


def whole(app):
    """What a person sees whole on the screen: no caption's glyph on the last row of the area it
    draws in (g, p and brackets reach down there first), and an input box showing the widest
    numbers from their first character."""
    screen = Screen().grab()
    left, top, width, height = app.state["client"]
    captions_whole(app, screen, app.window_controls, left + width)
    # The panel's, open: its prompts, headings and units (filled by the first calculation).
    app.click("More")
    panel_shown(app, True)
    app.settle(["MoreExactUnit"], ["Ohm"])
    left, top, width, height = app.refresh().state["client"]
    captions_whole(app, Screen().grab(), app.panel_controls, left + width)
    app.click("More")
    panel_shown(app, False)
    # The input boxes are alike (WinWholeText puts its widest number into each, and into the
    # result boxes, at three DPIs); typed, the first stands for them.
    for text in WIDE_NUMBERS:
        app.type_into("Text1", local(text) if text.startswith("20") else text)
        check(f"Text1 shows {text!r} unscrolled",
              app.reader.ask("firstvisible", app.ids["Text1"])["first"], 0)


CALCULATIONS = [
    ("initial values", ["20", "2,1", "12"], ["20", "2,1", "12"], ["495", "560", "17,67", "174,93"],
     "Ohm", ["green", "blue", "brown"]),
    ("kilo ohm", ["2", "2", "12"], ["2", "2", "12"], ["5", "5,6", "1,78", "17,8"], "Kilo Ohm",
     ["green", "blue", "red"]),
    ("gold multiplier", ["20", "2", "2,02"], ["20", "2", "2,02"], ["1", "1,2", "16,66", "0,33"],
     "Ohm", ["brown", "red", "gold"]),
    ("out of range multiplier", ["50", "2", "2,001"], ["50", "2", "2,001"],
     ["0,01", "0,012", "83,33", "0,08"], "Ohm", ["brown", "red", "outOfRange"]),
    ("rounded down", ["20,0009", "2,1", "12"], ["20", "2,1", "12"],
     ["495", "560", "17,67", "174,93"], "Ohm", ["green", "blue", "brown"]),
]

REFUSALS = [
    ("zero current", ["0,0004", "2,1", "12"], ["0", "2,1", "12"], [True, False, False], REFUSED),
    ("led equals supply", ["20", "12", "12"], ["20", "12", "12"], [False, True, True], REFUSED),
    ("not a number", ["twintig", "2,1", "12"], ["twintig", "2,1", "12"], [True, False, False],
     REFUSED),
    ("empty", ["20", "", "12"], ["20", "", "12"], [False, True, False], REFUSED),
    ("overflow", ["1", "2", "1E+304"], ["1", "2", "1E+304"], [True, True, True], REFUSED),
    ("too small a resistance", ["100", "2", "2,001"], ["100", "2", "2,001"],
     [False, False, False], "Fout opgetreden, te kleine weerstand"),
]


def calculations(app):
    for name, typed, inputs, results, unit, rings in CALCULATIONS:
        calculate(app, typed)
        expected = [local(t) for t in results]
        check(f"{name}: results", app.settle(RESULTS, expected), expected)
        check(f"{name}: no message", app.dialog(), None)
        check(f"{name}: inputs", app.texts(INPUTS), [local(t) for t in inputs])
        check(f"{name}: units", app.texts(["Label13", "Label15"]), [unit, unit])
        code = ", ".join(DUTCH[r] for r in rings + ["gold"])
        check(f"{name}: colour code", colour_code(app, code), code)
        check(f"{name}: rings on screen", app.rings(), rings + ["gold"])
        check(f"{name}: no red row", app.red_rows(), [False, False, False])


def refusals(app):
    for name, typed, inputs, red, message in REFUSALS:
        before = app.texts(RESULTS)
        calculate(app, typed)
        shown = app.message()
        check(f"{name}: message", shown, {"title": app.description["messageTitle"],
                                          "text": message, "buttons": ["OK"], "owner": "main",
                                          "window enabled": False})
        check(f"{name}: inputs", app.texts(INPUTS), [local(t) for t in inputs])
        check(f"{name}: red rows", app.red_rows(), red)
        # Modal: a click on Bereken and a key in the first box do nothing while it is open.
        app.click("Text1")
        xdotool("type", "9")
        app.click("Command1")
        time.sleep(0.3)
        check(f"{name}: blocked while open", app.text("Text1"), local(inputs[0]))
        app.close_message()
        check(f"{name}: results kept", app.texts(RESULTS), before)


def tolerance(app):
    calculate(app, ["2", "2", "12"])
    app.settle(["Text5"], [local("5,6")])
    app.click("Label5")
    check("10 %: caption", app.settle(["Label5"], ["10% (tolerantie)"]), ["10% (tolerantie)"])
    check("10 %: colour code", colour_code(app, "groen, blauw, rood, zilver"),
          "groen, blauw, rood, zilver")
    check("10 %: ring", app.rings(["Shape5"]), ["silver"])
    app.click("Command1")  # a calculation leaves the tolerance alone
    time.sleep(0.3)
    check("10 % after a calculation", app.rings(["Shape5"]), ["silver"])
    app.click("Label5")
    check("5 % again: caption", app.settle(["Label5"], ["5% (tolerantie)"]), ["5% (tolerantie)"])
    check("5 % again: colour code", colour_code(app, "groen, blauw, rood, goud"),
          "groen, blauw, rood, goud")
    check("5 % again: ring", app.rings(["Shape5"]), ["gold"])


def credit(app):
    expected = {"title": app.description["messageTitle"], "text": CREDIT, "buttons": ["OK"],
                "owner": "main", "window enabled": False}
    before = app.texts(INPUTS + RESULTS)
    for closing in ("Return", "Escape", "space"):
        app.click("Label19")
        check(f"credit message (closed with {closing})", app.message(), expected)
        app.click("Label19")  # no second box while one is open
        time.sleep(0.3)
        check("still the one box", app.dialog() is not None, True)
        app.close_message(closing)
    check("credit changes nothing", app.texts(INPUTS + RESULTS), before)


def tab_path(app):
    stops = sorted((c["tab"], c["name"]) for c in app.window_controls if c["tab"] > 0)
    path = [name for _, name in stops]
    check("the description's Tab path", path,
          ["Text1", "Text2", "Text3", "Command1", "Label5", "Label19", "More"])
    app.click("Text1")
    check("focus on Text1", app.focused(), "Text1")
    # The captions as drawn without the focus, to see the focus mark against.
    unfocused = Screen().grab()
    captions = {name: app.child(name)["rect"] for name in ("Label5", "Label19")}
    unfocused = {name: unfocused.region(rect) for name, rect in captions.items()}
    seen = []
    for _ in path:
        app.key("Tab")
        seen.append(app.focused())
    check("Tab path", seen, path[1:] + path[:1])
    app.key("shift+Tab")
    check("Shift+Tab back", app.focused(), path[-1])

    # Enter on Bereken does nothing; Space calculates.
    for box, text in zip(INPUTS, ["2", "2", "12"]):
        app.type_into(box, text)
    before = app.texts(RESULTS)
    while app.focused() != "Command1":
        app.key("Tab")
    app.key("Return")
    time.sleep(0.4)
    check("Enter on Bereken: nothing", [app.texts(RESULTS), app.dialog()], [before, None])
    app.key("space")
    expected = [local(t) for t in ["5", "5,6", "1,78", "17,8"]]
    check("Space on Bereken calculates", app.settle(RESULTS, expected), expected)
    check("focus stays on Bereken", app.focused(), "Command1")

    # Space and Enter on the captions do what a click does.
    app.key("Tab")
    check("Tab to the tolerance", app.focused(), "Label5")
    time.sleep(0.2)
    check("a focus mark on the tolerance",
          Screen().grab().region(captions["Label5"]) != unfocused["Label5"], True)
    app.key("space")
    check("Space on the tolerance", app.settle(["Label5"], ["10% (tolerantie)"]),
          ["10% (tolerantie)"])
    app.key("Return")
    check("Enter on the tolerance", app.settle(["Label5"], ["5% (tolerantie)"]),
          ["5% (tolerantie)"])
    app.key("Tab")
    check("Tab to the credit", app.focused(), "Label19")
    time.sleep(0.2)
    check("a focus mark on the credit",
          Screen().grab().region(captions["Label19"]) != unfocused["Label19"], True)
    for key, closing in (("space", "Escape"), ("Return", "space")):
        app.key(key)
        shown = app.message()
        check(f"{key} on the credit", shown["text"], CREDIT)
        app.close_message(closing)
        check(f"focus back on the credit after {closing}", app.focused(), "Label19")


def edit_rule(app):
    # Typing: seven characters a box.
    for box in INPUTS:
        app.click(box)
        app.key("End", "shift+Home", "BackSpace")
        xdotool("type", "--delay", "20", "12345678")
        check(f"{box}: typed past the limit", app.settle([box], ["1234567"]), ["1234567"])

    def paste(box, text, expected, keep=""):
        app.type_into(box, keep)
        app.reader.ask("clip", text.encode().hex())
        app.key("ctrl+v")
        check(f"paste of {text!r} after {keep!r}", app.settle([box], [expected]), [expected])

    paste("Text1", "\t12,5\r\n", "12,5")
    paste("Text1", "1234567890", "1234567")
    paste("Text1", "45678", "1234567", keep="123")
    paste("Text1", "\U0001F600" * 9, "\U0001F600" * 7)
    paste("Text1", "e\u0301" * 8, "e\u0301" * 7)
    paste("Text1", "8", "1234567", keep="1234567")

    # Another program's messages go through the same rule; the result boxes refuse them.
    app.type_into("Text1", "12")
    check("EM_REPLACESEL into Text1", app.reader.ask("replacesel", app.ids["Text1"],
                                                     "345678".encode().hex())["text"], "1234567")
    check("WM_SETTEXT into Text2", app.reader.ask("settext", app.ids["Text2"],
                                                  "123456789".encode().hex())["text"], "1234567")
    app.reader.ask("clip", "\t99\n".encode().hex())
    app.type_into("Text3", "")
    check("WM_PASTE into Text3", app.reader.ask("paste", app.ids["Text3"])["text"], "99")
    for box in RESULTS:
        shown = app.text(box)
        app.reader.ask("settext", app.ids[box], "999".encode().hex())
        app.reader.ask("replacesel", app.ids[box], "9".encode().hex())
        check(f"{box} refuses another program's text", app.text(box), shown)
        # Typed into, it takes nothing either.
        app.click(box)
        xdotool("type", "9")
        app.key("BackSpace")
        check(f"{box} refuses typing", app.text(box), shown)


# --- The "Meer" panel ---------------------------------------------------------------------

ROW_PARTS = ["Value", "Current", "Power", "Rating", "CurrentLow", "CurrentHigh", "Code"]
PANEL_OUTPUTS = (["MoreExact", "MoreExactUnit", "BelowUnit", "AboveUnit"]
                 + [column + part for column in ("Below", "Above") for part in ROW_PARTS])
# Rows of the rules' own table (tests/calc/MorePanelTest.cpp): value, current, power, rating,
# current at either end of the tolerance, colour words; the unit is Ohm in each.
E12_ROWS = (["470", "21,06", "208,49", "0,5 W", "20,06", "22,17", "geel, violet, bruin, goud"],
            ["560", "17,67", "174,93", "0,5 W", "16,83", "18,6", "groen, blauw, bruin, goud"])
E12_TEN_ROWS = (["470", "21,06", "208,49", "0,5 W", "19,14", "23,4", "geel, violet, bruin, zilver"],
                ["560", "17,67", "174,93", "0,5 W", "16,07", "19,64", "groen, blauw, bruin, zilver"])
PANEL_CASES = [
    ("E24", ["20", "2,1", "12"], "E24", "1", "495",
     (E12_ROWS[0], ["510", "19,41", "192,15", "0,5 W", "18,48", "20,43", "groen, bruin, bruin, goud"]),
     ["green", "brown", "brown", "body", "gold"]),
    ("three LEDs in E96", ["20", "2", "12"], "E96", "3", "300",
     (["294", "20,4", "122,4", "0,25 W", "20,2", "20,61", "rood, wit, geel, zwart, bruin"],
      ["301", "19,93", "119,58", "0,25 W", "19,73", "20,13", "oranje, zwart, bruin, zwart, bruin"]),
     ["orange", "black", "brown", "black", "brown"]),
    ("1000 ohm in E96", ["10", "2", "12"], "E96", "1", "1000",
     (["1000", "10", "100", "0,25 W", "9,9", "10,1", "bruin, zwart, zwart, bruin, bruin"],) * 2,
     ["brown", "black", "black", "brown", "brown"]),
]
RING_PLACES = [f"AboveRing{i}" for i in range(1, 6)]


def panel_texts(exact, rows, unit="Ohm"):
    """What the outputs read for an answer: the exact value and the two rows."""
    texts = [local(exact), unit, unit, unit]
    for row in rows:
        texts += [local(t) for t in row[:-1]] + [row[-1]]  # the words keep their commas
    return texts


EMPTY_PANEL = [""] * len(PANEL_OUTPUTS)


def client_width(app, open_):
    return round((app.description["twips"][0] + (app.description["panelWidth"] if open_ else 0))
                 * DPI / 1440)


def panel_shown(app, open_):
    """Waits for the client area of the panel open or closed."""
    want = client_width(app, open_)
    return wait_for(f"the panel {'open' if open_ else 'closed'}", lambda: True if abs(
        app.refresh().state["client"][2] - want) <= 1 else None, 5)


def choose_series(app, name):
    """By keyboard, as a list box that is not dropped down takes it: Home, then Down, each
    key once the one before has shown (keys sent at once may reach the list after a click)."""
    app.click("LedCount")
    app.key("shift+Tab")
    check(f"focus on Series for {name}", app.focused(), "Series")
    choices = app.named["Series"]["choices"]
    app.key("Home")
    app.settle(["Series"], [choices[0]])
    for choice in choices[1:choices.index(name) + 1]:
        app.key("Down")
        app.settle(["Series"], [choice])
    check(f"{name} chosen", app.texts(["Series"]), [name])


def prompt_red(app, name="LedCountPrompt"):
    return Screen().grab().count(app.child(name)["rect"], COLOURS["red"]) > 0


def window_pixels(app):
    left, top = app.state["client"][:2]
    width, height = client_width(app, False), app.state["client"][3]
    return Screen().grab().region([left, top, width, height])


def same_pixels(app, before, timeout=3.0):
    """'the same' once the window's client area shows `before` again; else where it differs."""
    deadline = time.monotonic() + timeout
    while True:
        after = window_pixels(app)
        if after == before:
            return "the same"
        if time.monotonic() > deadline:
            width = client_width(app, False)
            differ = [i for i, (a, b) in enumerate(zip(before, after)) if a != b]
            xs, ys = [i % width for i in differ], [i // width for i in differ]
            return (f"{len(differ)} pixels differ, from {min(xs)},{min(ys)} to {max(xs)},{max(ys)}"
                    if differ else "another size")
        time.sleep(0.2)


def panel(app):
    # From the window's first inputs, whatever the groups before left in it.
    calculate(app, ["20", "2,1", "12"])
    app.settle(RESULTS, [local(t) for t in CALCULATIONS[0][3]])
    # By keyboard: Tab from the credit to the caption, Space opens, Space closes.
    app.click("Text1")
    app.key(*["Tab"] * 6)
    check("Tab after the credit", app.focused(), "More")
    time.sleep(0.3)
    before = window_pixels(app)
    app.key("space")
    panel_shown(app, True)
    check("open: the window's controls stay", app.texts(RESULTS),
          [local(t) for t in CALCULATIONS[0][3]])
    check("open: first series and count", app.texts(["Series", "LedCount"]), ["E12", "1"])
    check("open: the window's E12 answer", app.settle(PANEL_OUTPUTS, panel_texts("495", E12_ROWS)),
          panel_texts("495", E12_ROWS))
    check("open: the drawn resistor's words", app.text("AboveLeadLeft"), E12_ROWS[1][-1])
    check("open: four rings, the fourth place empty", app.rings(RING_PLACES, 0.15),
          ["green", "blue", "brown", "body", "gold"])
    check("open: no message", app.text("MoreMessage"), "")
    left, top = app.state["client"][:2]
    for c in app.panel_controls:
        if c["kind"] in ("TextBox", "Choice"):
            x, y, w, h = app.child(c["name"])["rect"]
            bl, bt, bw, bh = c["box"]
            got, want = [x - left, y - top, w], [bl * DPI / 1440, bt * DPI / 1440, bw * DPI / 1440]
            if c["kind"] == "TextBox":  # a drop-down list's window holds its list too
                got.append(h)
                want.append(bh * DPI / 1440)
            if not all(abs(g - e) <= 1 for g, e in zip(got, want)):
                failures.append(f"{c['name']} at {got}, expected {[round(v, 1) for v in want]} (±1)")
        if c["kind"] == "TextBox":
            style = int(app.child(c["name"])["style"], 16)
            check(f"{c['name']}: read-only, no Tab stop", [style & 0x0800, style & 0x00010000],
                  [0, 0x00010000] if c["name"] == "LedCount" else [0x0800, 0])
    check("Series is a drop-down list", [app.child("Series")["class"].lower(),
                                         int(app.child("Series")["style"], 16) & 0x3], ["combobox", 3])
    # No focus in the window's boxes until the second grab: at 144 dpi the first two overlap
    # by a row of pixels, which shows the box painted last.
    app.key("Tab")
    check("Tab to Series", app.focused(), "Series")
    app.key("Down")  # E24, then closed from the caption again
    check("Down chooses E24", app.settle(["Series"], ["E24"]), ["E24"])
    app.key("shift+Tab")
    app.key("Return")
    panel_shown(app, False)
    check("closed: the window as it was, pixel for pixel", same_pixels(app, before), "the same")
    check("closed: the panel hidden", [app.child(n)["visible"] for n in ("Series", "MoreExact")],
          [False, False])
    app.click("More")
    panel_shown(app, True)
    check("opened by a click, as it was left", app.texts(["Series", "LedCount"]), ["E24", "1"])
    app.click("Series")  # drops its list down; Tab closes it and goes on
    app.key("Escape")
    app.key("Tab")
    check("Tab to LedCount", app.focused(), "LedCount")
    app.key("Tab")
    check("Tab back to the first box", app.focused(), "Text1")
    app.key("shift+Tab", "shift+Tab")
    check("Shift+Tab to Series", app.focused(), "Series")

    for name, typed, series, leds, exact, rows, rings in PANEL_CASES:
        choose_series(app, series)
        app.type_into("LedCount", leds)
        calculate(app, typed)
        expected = panel_texts(exact, rows)
        check(f"{name}: outputs", app.settle(PANEL_OUTPUTS, expected), expected)
        check(f"{name}: words", app.settle(["AboveLeadLeft"], [rows[1][-1]]), [rows[1][-1]])
        check(f"{name}: rings", app.rings(RING_PLACES, 0.15), rings)
        check(f"{name}: no red prompt", prompt_red(app), False)

    # The count: digits only, two at most; empty or 0 refused in red, no message box.
    choose_series(app, "E12")
    calculate(app, ["20", "2,1", "12"])
    for typed, shown, red, outputs in (("x7", "7", False, None), ("123", "12", False, None),
                                       ("0", "0", True, EMPTY_PANEL), ("", "", True, EMPTY_PANEL),
                                       ("6", "6", False, EMPTY_PANEL), ("1", "1", False,
                                                                        panel_texts("495", E12_ROWS))):
        app.click("LedCount")
        app.key("End", "shift+Home", "BackSpace")
        if typed:
            xdotool("type", "--delay", "20", typed)
        check(f"count {typed!r} reads", app.settle(["LedCount"], [shown]), [shown])
        if outputs is not None:
            check(f"count {typed!r}: outputs", app.settle(PANEL_OUTPUTS, outputs), outputs)
        check(f"count {typed!r}: prompt red", prompt_red(app), red)
        check(f"count {typed!r}: no message box", app.dialog(), None)
    # Six LEDs of 2,1 V want more than 12 V.
    app.type_into("LedCount", "6")
    check("too many LEDs: the message", app.settle(["MoreMessage"], [SUPPLY_TOO_LOW]), [SUPPLY_TOO_LOW])
    check("too many LEDs: rings gone", app.rings(RING_PLACES, 0.15), ["body"] * 5)
    app.type_into("LedCount", "1")
    check("one LED: message gone", app.settle(["MoreMessage"], [""]), [""])

    # A refused "Bereken" empties the panel until one is accepted again.
    calculate(app, ["0,0004", "2,1", "12"])
    app.message()
    check("refused: emptied", app.settle(PANEL_OUTPUTS, EMPTY_PANEL), EMPTY_PANEL)
    app.close_message()
    choose_series(app, "E24")
    check("refused: still empty on another series", app.settle(PANEL_OUTPUTS, EMPTY_PANEL), EMPTY_PANEL)
    choose_series(app, "E12")
    calculate(app, ["20", "2,1", "12"])
    check("accepted again", app.settle(PANEL_OUTPUTS, panel_texts("495", E12_ROWS)),
          panel_texts("495", E12_ROWS))

    # The tolerance caption: 10 % for E12, and back.
    app.click("Label5")
    check("10 %", app.settle(PANEL_OUTPUTS, panel_texts("495", E12_TEN_ROWS)),
          panel_texts("495", E12_TEN_ROWS))
    check("10 %: rings", app.rings(RING_PLACES, 0.15), ["green", "blue", "brown", "body", "silver"])
    app.click("Label5")
    check("5 % again", app.settle(PANEL_OUTPUTS, panel_texts("495", E12_ROWS)),
          panel_texts("495", E12_ROWS))
    # Closed by a click while the count has the focus: the keyboard is not left in what hides.
    app.type_into("LedCount", "1")
    app.click("More")
    panel_shown(app, False)
    check("closed from the count: the focus on the caption", app.focused(), "More")
    app.key("Tab")
    check("and Tab goes on to the first box", app.focused(), "Text1")


def reg(*args):
    subprocess.run(["wine", "reg", *args], env=WINE_ENV, check=True, capture_output=True)


# What the registry may hold, written by anyone: the series' and the count's values (type and
# data as reg.exe takes them; None: no value), and what the panel shows of them.
HOSTILE_SETTINGS = [
    ("a series that is none, a count with letters", ("REG_SZ", "E97"), ("REG_SZ", "x4y"),
     "E12", "4", False),
    ("a series as bytes, a count of no digits", ("REG_BINARY", "450032003400"), ("REG_SZ", "abc"),
     "E12", "", True),
    ("a number, a count too long to be ours", ("REG_DWORD", "24"), ("REG_SZ", "7" * 40),
     "E12", "1", False),
    ("a list of names, three digits", ("REG_MULTI_SZ", "E24\\0E6"), ("REG_SZ", "123"),
     "E12", "12", False),
    ("a name in lower case, no count", ("REG_SZ", "e96"), None, "E12", "1", False),
]


def remember(app):
    app.click("More")
    panel_shown(app, True)
    choose_series(app, "E96")
    app.type_into("LedCount", "3")
    app.restart()
    check("after a restart: closed", app.refresh().state["client"][2], client_width(app, False))
    app.click("More")
    panel_shown(app, True)
    check("after a restart: remembered", app.settle(["Series", "LedCount"], ["E96", "3"]), ["E96", "3"])
    for name, series, count, shown_series, shown_count, red in HOSTILE_SETTINGS:
        app.reader.ask("close")
        app.process.wait(timeout=20)
        for value, setting in (("Series", series), ("LedCount", count)):
            if setting is None:
                subprocess.run(["wine", "reg", "delete", r"HKCU\Software\Ringolo", "/v", value, "/f"],
                               env=WINE_ENV, capture_output=True)
            else:
                reg("add", r"HKCU\Software\Ringolo", "/v", value, "/t", setting[0], "/d", setting[1], "/f")
        app.close()
        app.__init__()
        app.click("More")
        panel_shown(app, True)
        check(f"{name}: shown", app.settle(["Series", "LedCount"], [shown_series, shown_count]),
              [shown_series, shown_count])
        check(f"{name}: prompt red", prompt_red(app), red)
    app.click("More")
    panel_shown(app, False)


GROUPS = {"initial": initial_state, "layout": layout, "whole": whole, "calculations": calculations,
          "refusals": refusals, "tolerance": tolerance, "credit": credit, "tab": tab_path,
          "edit": edit_rule, "panel": panel, "remember": remember}


def main():
    groups = sys.argv[6:] or list(GROUPS)
    try:
        app = Ringolo()
    except AssertionError as error:
        print(f"FAIL: start-up: {error}; screenshot {save_screenshot('start')}")
        sys.exit(1)
    try:
        for group in groups:
            started = time.monotonic()
            before = len(failures)
            try:
                GROUPS[group](app)
            except AssertionError as error:
                failures.append(f"{group}: {error}")
            if len(failures) > before:
                failures.append(f"{group}: screenshot {save_screenshot(group)}; the window read "
                                + json.dumps({c['name']: app.children.get(c['id'], {}).get('text')
                                              for c in app.description['controls']
                                              if c['id'] in app.refresh().children},
                                             ensure_ascii=False))
                # Whatever the failure left open is closed before the next group.
                while app.dialog() is not None:
                    app.key("Return")
                    time.sleep(0.2)
            print(f"{group}: {time.monotonic() - started:.1f} s", flush=True)
    finally:
        save_screenshot("last")
        app.close()

    for failure in failures:
        print("FAIL:", failure)
    print(f"{NAME}: {checks - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

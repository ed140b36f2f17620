"""Uses the real ringolo binary as a person would: type into the boxes, click "Bereken",
read the results back through the accessibility bus and close the message box."""

import subprocess
import sys
import tempfile
import time

import pyatspi

BINARY = sys.argv[1]
failures = []
checks = 0


def wait_for(what, find, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def descendant(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda a: a is not None and a.getRole() == role and (name is None or a.name == name)
    )


def centre(accessible):
    x, y, w, h = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + w // 2, y + h // 2


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def click(accessible):
    x, y = centre(accessible)
    xdotool("mousemove", "--sync", x, y, "click", 1)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def check(label, actual, expected):
    global checks
    checks += 1
    if actual != expected:
        failures.append(f"{label}: got {actual!r}, expected {expected!r}")


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "ringolo":
            return app
    return None


PROMPTS = [
    "Geef de gewenste LEDstroom:",
    "Geef de werkspanning van de LED:",
    "Geef de spanning van de voeding:",
]
RESULTS = [
    "De exacte weerstand moet zijn:",
    "De naar boven afgeronde E12 waarde is:",
    "De stroom bij die E12 weerstand bedraagt:",
    "Het gedissipeerd vermogen door weerstand:",
]


class Ringolo:
    def __init__(self):
        self.process = subprocess.Popen([BINARY, "--ignored-argument"])
        # A loaded machine may take a while to start it; one that cannot start it says so at once.
        self.app = wait_for("the application on the accessibility bus", self.started_app, 30)
        self.window = wait_for("the main window", lambda: self.main_window())
        self.inputs = [wait_for(p, lambda p=p: descendant(self.window, pyatspi.ROLE_TEXT, p))
                       for p in PROMPTS]
        self.results = [descendant(self.window, pyatspi.ROLE_TEXT, r) for r in RESULTS]
        self.button = descendant(self.window, pyatspi.ROLE_PUSH_BUTTON, "Bereken")
        self.picture = pyatspi.findDescendant(self.window, lambda a: a is not None and a.name == "Weerstand")
        self.tolerance = descendant(self.window, pyatspi.ROLE_LABEL, "5% (tolerantie)")
        self.credit = descendant(self.window, pyatspi.ROLE_LABEL, "Korvanti maakt het")
        self.more = descendant(self.window, pyatspi.ROLE_LABEL, "Meer…")
        self.series = self.led_count = None  # the panel's, once it is built

    def started_app(self):
        if self.process.poll() is not None:
            raise AssertionError(f"ringolo exited with status {self.process.returncode}")
        return find_app()

    def press(self, accessible):
        """Presses a control through its accessible action, as a screen reader user would."""
        actions = accessible.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        check(f"actions of {accessible.name!r}", "Press" in names, True)
        actions.doAction(names.index("Press"))

    def colour_code(self, expected):
        """The picture's description once it reads `expected` (or what it reads after a wait)."""
        try:
            wait_for(expected, lambda: True if self.picture.description == expected else None, 3)
        except AssertionError:
            pass
        return self.picture.description

    def top_level(self, title):
        for window in self.app:
            if window is not None and window.name == title:
                return window
        return None

    def main_window(self):
        return self.top_level("Ringolo V1.1")

    def type(self, box, text):
        click(box)
        xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
        xdotool("type", "--delay", "5", text)
        wait_for(f"{text!r} in the box", lambda: True if text_of(box) == text else None)

    def calculate(self, current, led, supply):
        for box, value in zip(self.inputs, (current, led, supply)):
            self.type(box, value)
        click(self.button)

    def message(self, try_main_window=False):
        """The open message box's text; closes it with its OK button. With try_main_window,
        first clicks "Bereken" and types into the current box, which the open box must block."""
        dialog = wait_for("a message box", lambda: self.top_level("Ringolo"))
        if try_main_window:
            # The clicks must land on the main window itself, beside the box.
            bx, by, bw, bh = dialog.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            for target in (self.inputs[0], self.button):
                x, y = centre(target)
                check(f"{target.name!r} clear of the box",
                      bx <= x < bx + bw and by <= y < by + bh, False)
            before = text_of(self.inputs[0])
            click(self.inputs[0])
            xdotool("type", "9")
            click(self.button)
            time.sleep(0.3)
            check("blocked while the box is open", text_of(self.inputs[0]), before)
            boxes = [w for w in self.app if w is not None and w.name == "Ringolo"]
            check("still one message box", len(boxes), 1)
        check("message box role", dialog.getRoleName(), "alert")
        # The box's icon label is there but empty: the box has no icon.
        texts = [c.name for c in dialog if c.getRole() == pyatspi.ROLE_LABEL and c.name]
        text = texts[0] if len(texts) == 1 else repr(texts)
        click(descendant(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        wait_for("the message box to close",
                 lambda: None if self.top_level("Ringolo") else True)
        return text

    def tab_stops(self):
        stops = [("current", self.inputs[0]), ("LED voltage", self.inputs[1]),
                 ("supply", self.inputs[2]), ("Bereken", self.button),
                 ("tolerance", self.tolerance), ("credit", self.credit), ("more", self.more)]
        if self.series is not None:
            stops += [("series", self.series), ("LED count", self.led_count)]
        return stops

    def find_panel(self):
        self.series = wait_for("the series", lambda: descendant(self.window, pyatspi.ROLE_COMBO_BOX))
        self.led_count = wait_for("the LED count", lambda: descendant(
            self.window, pyatspi.ROLE_TEXT, "LEDs in serie:"))

    def output(self, name):
        return wait_for(name, lambda: descendant(self.window, pyatspi.ROLE_TEXT, name))

    def grab(self, path):
        """The window's pixels as the X server has them, and its size."""
        window = subprocess.run(["xdotool", "search", "--name", "^Ringolo V1.1$"], check=True,
                                capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["import", "-window", window, path], check=True)
        return subprocess.run(["convert", path, "rgb:-"], check=True, capture_output=True).stdout, \
            self.window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)[2:]

    def focused(self):
        """Which control of the window has the focus, by the bus's word."""
        everything = self.tab_stops() + [(f"result {i + 1}", b) for i, b in enumerate(self.results)]
        for name, accessible in everything:
            if accessible.getState().contains(pyatspi.STATE_FOCUSED):
                return name
        return None

    def key(self, key, then_focused):
        """Presses a key on the X server, as a person does; where the focus then lands."""
        xdotool("key", "--clearmodifiers", key)
        try:
            wait_for(then_focused, lambda: True if self.focused() == then_focused else None, 3)
        except AssertionError:
            pass
        return self.focused()

    def message_boxes(self):
        return [w for w in self.app if w is not None and w.name == "Ringolo"]

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


app = Ringolo()
try:
    # The system locale here is C, so numbers use a decimal point.
    check("input names", [b.name for b in app.inputs], PROMPTS)
    check("input units", [b.description for b in app.inputs], ["mA", "Volt", "Volt"])
    check("result names", [b.name for b in app.results], RESULTS)
    check("result units", [b.description for b in app.results], ["Ohm", "Ohm", "mA", "mW"])
    check("button", app.button is not None, True)
    check("picture", app.picture is not None, True)
    check("initial colour code", app.colour_code("groen, blauw, bruin, goud"),
          "groen, blauw, bruin, goud")
    check("initial inputs", [text_of(b) for b in app.inputs], ["20", "2.1", "12"])
    check("initial results", [text_of(b) for b in app.results], ["495", "560", "17.7", "175"])

    app.calculate("20", "2.1", "12")
    wait_for("the results", lambda: True if text_of(app.results[3]) == "174.93" else None)
    check("initial example", [text_of(b) for b in app.results], ["495", "560", "17.67", "174.93"])
    check("unit", app.results[0].description, "Ohm")

    app.calculate("2", "2", "12")
    wait_for("the kilo-ohm results", lambda: True if text_of(app.results[1]) == "5.6" else None)
    check("kilo ohm", [text_of(b) for b in app.results], ["5", "5.6", "1.78", "17.8"])
    check("kilo ohm unit", app.results[1].description, "Kilo Ohm")
    check("kilo ohm colour code", app.colour_code("groen, blauw, rood, goud"),
          "groen, blauw, rood, goud")

    app.press(app.tolerance)
    check("10 % colour code", app.colour_code("groen, blauw, rood, zilver"),
          "groen, blauw, rood, zilver")
    check("10 % caption", app.tolerance.name, "10% (tolerantie)")
    app.press(app.tolerance)
    check("5 % again", app.colour_code("groen, blauw, rood, goud"), "groen, blauw, rood, goud")

    # While the box is open nothing of the window answers the bus: a second press of the credit
    # label or of the button opens no second box, and an input box takes no edit.
    app.press(app.credit)
    wait_for("a message box", lambda: app.top_level("Ringolo"))
    typed = text_of(app.inputs[0])
    app.press(app.credit)
    app.press(app.button)
    app.inputs[0].queryEditableText().setTextContents("7")
    time.sleep(0.2)  # the button's press lands after 100 ms
    check("input while the box is open", text_of(app.inputs[0]), typed)
    check("one message box after a second press", len(app.message_boxes()), 1)
    check("credit message", app.message(), "Als je je LEDjes sloopt, dan is het je eigen schuld!")

    for box in app.results:
        shown = text_of(box)
        box.queryEditableText().setTextContents("999")
        box.queryEditableText().insertText(0, "9", 1)
        check(f"{box.name!r} written through the bus", text_of(box), shown)

    app.calculate("20", "12", "12")
    check("refusal message", app.message(try_main_window=True),
          "Dit kan niet! Verander de waardes!")
    check("results kept", [text_of(b) for b in app.results], ["5", "5.6", "1.78", "17.8"])

    app.calculate("1E400", "2", "12")
    check("not a number", app.message(), "Dit kan niet! Verander de waardes!")
    check("typed text kept", text_of(app.inputs[0]), "1E400")

    # The keyboard's path: the boxes, Bereken, then the tolerance and credit captions, and round.
    check("captions are focusable",
          [c.getState().contains(pyatspi.STATE_FOCUSABLE) for c in (app.tolerance, app.credit)],
          [True, True])
    click(app.inputs[0])
    check("clicked box focused", app.key("End", "current"), "current")
    path = ["LED voltage", "supply", "Bereken", "tolerance", "credit", "more", "current"]
    check("Tab path", [app.key("Tab", name) for name in path], path)
    back = ["more", "credit", "tolerance", "Bereken", "supply", "LED voltage", "current"]
    check("Shift+Tab path", [app.key("shift+Tab", name) for name in back], back)
    # A click on a caption does what it does and leaves the cursor in its box.
    click(app.tolerance)
    check("click: 10 %", app.colour_code("groen, blauw, rood, zilver"), "groen, blauw, rood, zilver")
    check("focus after a click on the caption", app.focused(), "current")
    for key, code in (("space", "groen, blauw, rood, goud"), ("Return", "groen, blauw, rood, zilver"),
                      ("KP_Enter", "groen, blauw, rood, goud")):
        for name in back[:3]:
            app.key("shift+Tab", name)
        check(f"{key} on the tolerance caption reached by keys", app.focused(), "tolerance")
        xdotool("key", "--clearmodifiers", key)
        check(f"{key} on the tolerance caption", app.colour_code(code), code)
        for name in ("credit", "more", "current"):
            app.key("Tab", name)
    for key in ("space", "Return"):
        app.key("shift+Tab", "more")
        app.key("shift+Tab", "credit")
        xdotool("key", "--clearmodifiers", key)
        check(f"{key} on the credit caption", app.message(),
              "Als je je LEDjes sloopt, dan is het je eigen schuld!")
        # Without a window manager nothing hands the window the keyboard back: a click does.
        click(app.inputs[0])
        app.key("End", "current")
    # Enter on Bereken does nothing: the refused boxes would open a message.
    app.key("shift+Tab", "more")
    app.key("shift+Tab", "credit")
    app.key("shift+Tab", "tolerance")
    app.key("shift+Tab", "Bereken")
    xdotool("key", "--clearmodifiers", "Return")
    time.sleep(0.3)
    check("Enter on Bereken", len(app.message_boxes()), 0)
    xdotool("key", "--clearmodifiers", "space")
    check("Space on Bereken", app.message(), "Dit kan niet! Verander de waardes!")

    # The "Meer" panel, opened and closed with the keyboard: the window it closes to is the one
    # it opened from, pixel for pixel.
    scratch = tempfile.mkdtemp()
    app.calculate("20", "2.1", "12")
    for name in ("tolerance", "credit", "more"):
        app.key("Tab", name)
    before = app.grab(f"{scratch}/before.png")
    check("panel built only when opened", descendant(app.window, pyatspi.ROLE_COMBO_BOX), None)
    check("more collapsed", app.more.getState().contains(pyatspi.STATE_EXPANDED), False)
    xdotool("key", "--clearmodifiers", "space")
    app.find_panel()
    check("more expanded", app.more.getState().contains(pyatspi.STATE_EXPANDED), True)
    check("panel widens the window",
          app.window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)[2] > before[1][0], True)
    # inputs, Down presses on the series, the LED count, outputs by their names
    panel_rows = [
        (("20", "2.1", "12"), 0, "1", {
            "Exacte weerstand:": "495", "Waarde: Naar beneden": "470", "Waarde: Naar boven": "560",
            "Stroom (mA): Naar boven": "17.67", "Vermogen (mW): Naar boven": "174.93",
            "Kleuren naar boven:": "groen, blauw, bruin, goud"}),
        (("20", "2", "12"), 3, "3", {
            "Exacte weerstand:": "300", "Waarde: Naar beneden": "294", "Waarde: Naar boven": "301",
            "Koop minstens: Naar boven": "0.25 W", "Laagste stroom (mA): Naar boven": "19.73",
            "Hoogste stroom (mA): Naar beneden": "20.61",
            "Kleuren naar beneden:": "rood, wit, geel, zwart, bruin",
            "Kleuren naar boven:": "oranje, zwart, bruin, zwart, bruin"}),
        (("20", "2", "12"), 0, "0", {
            "Exacte weerstand:": "", "Waarde: Naar boven": "", "Kleuren naar boven:": ""}),
    ]
    for inputs, downs, leds, outputs in panel_rows:
        app.calculate(*inputs)
        for name in ("tolerance", "credit", "more", "series"):
            app.key("Tab", name)
        for _ in range(downs):
            xdotool("key", "--clearmodifiers", "Down")
        app.key("Tab", "LED count")
        xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
        xdotool("type", "--delay", "5", leds)
        for name, expected in outputs.items():
            box = app.output(name)
            try:
                wait_for(f"{name} {expected!r}", lambda: True if text_of(box) == expected else None, 3)
            except AssertionError:
                pass
            check(f"panel {inputs} {leds} LEDs: {name}", text_of(box), expected)
        words = outputs["Kleuren naar boven:"]
        if words:
            check(f"resistor named {words}",
                  pyatspi.findDescendant(app.window, lambda a: a is not None and a.name == words) is not None,
                  True)
    app.calculate("20", "2.1", "12")
    for name in ("tolerance", "credit", "more"):
        app.key("Tab", name)
    xdotool("key", "--clearmodifiers", "Return")
    wait_for("the panel to close", lambda: None if app.series.getState().contains(pyatspi.STATE_SHOWING) else True)
    check("more collapsed again", app.more.getState().contains(pyatspi.STATE_EXPANDED), False)
    after = app.grab(f"{scratch}/after.png")
    check("window size after closing", after[1], before[1])
    check("window pixels after closing", after[0] == before[0], True)
finally:
    app.close()

for failure in failures:
    print("FAIL:", failure)
passed = checks - len(failures)
print(f"{passed} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)

"""Starts the real ringolo binary on Wayland, checks the app id its window asks the compositor
for, and calculates through the accessibility bus (no pointer: set the texts, press "Bereken")."""

import re
import subprocess
import sys
import time

import pyatspi

BINARY, CLIENT_LOG = sys.argv[1:3]
APP_ID = "nl.ringolo.Ringolo"


def wait_for(what, find, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def find(root, role, name):
    return pyatspi.findDescendant(
        root, lambda a: a is not None and a.getRole() == role and a.name == name)


def main_window():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "ringolo":
            for window in app:
                if window is not None and window.name == "Ringolo V1.1":
                    return window
    return None


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def client_log():
    with open(CLIENT_LOG, encoding="utf-8", errors="replace") as log:
        return log.read()


def app_ids():
    return re.findall(r'xdg_toplevel@\d+\.set_app_id\("([^"]*)"\)', client_log())


def shown():
    """The compositor configured the window and the program answered with a drawn buffer."""
    log = client_log()
    acked = log.find("ack_configure(")
    return acked >= 0 and re.search(r"wl_surface@\d+\.attach\(wl_buffer@", log[acked:])


with open(CLIENT_LOG, "w") as log:
    process = subprocess.Popen([BINARY], stderr=log)
try:
    window = wait_for("the main window on the accessibility bus", main_window)
    wait_for("the window's app id", app_ids)
    assert app_ids() == [APP_ID], f"app ids asked for: {app_ids()}"
    wait_for("a drawn frame", shown)
    assert process.poll() is None, "the program ended"

    boxes = [wait_for(name, lambda name=name: find(window, pyatspi.ROLE_TEXT, name))
             for name in ("Geef de gewenste LEDstroom:", "Geef de werkspanning van de LED:",
                          "Geef de spanning van de voeding:")]
    result = find(window, pyatspi.ROLE_TEXT, "De naar boven afgeronde E12 waarde is:")
    for box, value in zip(boxes, ("2", "2", "12")):
        box.queryEditableText().setTextContents(value)
    button = find(window, pyatspi.ROLE_PUSH_BUTTON, "Bereken")
    actions = button.queryAction()
    actions.doAction([actions.getName(i) for i in range(actions.nActions)].index("Press"))
    wait_for("the kilo-ohm result", lambda: text_of(result) == "5.6")
    assert result.description == "Kilo Ohm", result.description

    # The "Meer" panel opens here too, with the same value above.
    more = find(window, pyatspi.ROLE_LABEL, "Meer…")
    actions = more.queryAction()
    actions.doAction([actions.getName(i) for i in range(actions.nActions)].index("Press"))
    above = wait_for("the panel", lambda: find(window, pyatspi.ROLE_TEXT, "Waarde: Naar boven"))
    wait_for("the panel's value above", lambda: text_of(above) == "5.6")
    assert more.getState().contains(pyatspi.STATE_EXPANDED), "Meer… not expanded"
finally:
    process.terminate()
    process.wait(timeout=10)
print(f"on Wayland with app id {APP_ID}: calculated 5.6 Kilo Ohm, in the window and its panel")

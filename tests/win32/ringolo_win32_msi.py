"""The MSI under Wine: msiexec /i /qn installs the exe and the Start-menu shortcut with an
entry under installed apps, the shortcut starts the installed exe, and msiexec /x /qn leaves
the prefix's files and registry as they were before.

Usage: ringolo_win32_msi.py MSI READER_EXE RINGOLO_EXE SCRATCH (WINEPREFIX set)"""

import json
import os
import subprocess
import sys
import time

MSI, READER, BUILT_EXE, SCRATCH = sys.argv[1:5]
PREFIX = os.environ["WINEPREFIX"]
DRIVE_C = os.path.join(PREFIX, "drive_c")
INSTALLED = os.path.join(DRIVE_C, "Program Files", "Ringolo")
# The Start menu of all users, where a per-machine install puts its shortcut; Wine 8's msi puts
# it into the installing user's Start menu instead (ProgramMenuFolder), so either is taken.
START_MENUS = [os.path.join("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs"),
               os.path.join("users", os.environ.get("USER", "root"), "AppData", "Roaming",
                            "Microsoft", "Windows", "Start Menu", "Programs")]
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"

failures = []


def check(label, actual, expected):
    if actual != expected:
        failures.append(f"{label}: got {actual!r}, expected {expected!r}")
    return actual == expected


def wine(*args, timeout=120):
    return subprocess.run(["wine", *args], capture_output=True, text=True, errors="replace",
                          timeout=timeout)


def files():
    """Every file and folder of drive C:, but the temporary folders programs write into."""
    found = set()
    for root, dirs, names in os.walk(DRIVE_C):
        relative = os.path.relpath(root, DRIVE_C)
        parts = relative.lower().split(os.sep)
        if "temp" in parts:
            continue
        found.update(os.path.join(relative, n) for n in dirs + names)
    # msiexec's cache folder, which Windows always has, and keeps.
    found.discard(os.path.join("windows", "Installer"))
    return found


def registry_mentions():
    """Lines of the whole registry, exported by regedit, that name Ringolo."""
    out = os.path.join(SCRATCH, "registry.reg")
    wine("regedit", "/E", "Z:" + out)
    text = open(out, encoding="utf-16", errors="replace").read()
    return sorted(line for line in text.splitlines() if "ringolo" in line.lower())


def uninstall_entry():
    query = wine("reg", "query", UNINSTALL, "/s").stdout
    entries, current = {}, None
    for line in query.splitlines():
        if line.startswith("HKEY_"):
            current = line
        elif current and line.strip():
            name, _, value = line.strip().partition("    REG_SZ    ")
            entries.setdefault(current, {})[name] = value.strip()
    return next((e for e in entries.values() if e.get("DisplayName") == "Ringolo"), None)


def reader(*commands):
    answer = subprocess.run(["wine", READER], input="\n".join(commands) + "\n",
                            capture_output=True, text=True, timeout=30)
    return [json.loads(line) for line in answer.stdout.splitlines()]


def wait_for(what, probe, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = probe()
        if found is not None:
            return found
        time.sleep(0.2)
    failures.append(f"timed out waiting for {what}")
    return None


msi = "Z:" + MSI.replace("/", "\\")
files_before = files()
registry_before = registry_mentions()

done = wine("msiexec", "/i", msi, "/qn", timeout=180)
check("msiexec /i /qn status", done.returncode, 0)
check("the exe installed", os.path.isfile(os.path.join(INSTALLED, "ringolo.exe")), True)
if os.path.isfile(os.path.join(INSTALLED, "ringolo.exe")):
    check("the installed exe is the built one",
          open(os.path.join(INSTALLED, "ringolo.exe"), "rb").read() == open(BUILT_EXE, "rb").read(),
          True)
check("the licence installed", os.path.isfile(os.path.join(INSTALLED, "LICENCE.txt")), True)
shortcut = next((os.path.join(m, "Ringolo.lnk") for m in START_MENUS
                 if os.path.isfile(os.path.join(DRIVE_C, m, "Ringolo.lnk"))), None)
if not check("a Start-menu shortcut named Ringolo", shortcut is not None, True):
    failures.append(f"the install added {sorted(files() - files_before)}")
else:
    print("shortcut: C:\\" + shortcut.replace("/", "\\"))
entry = uninstall_entry()
check("an entry under installed apps", entry is not None, True)
if entry:
    check("its version", entry.get("DisplayVersion"), "1.1.0")
    check("its publisher", entry.get("Publisher"), "Ringolo developers")

# The shortcut, opened as the Start menu opens it, starts the installed exe.
window = None
if shortcut:
    # Not through pipes: the program started keeps them open as long as it runs.
    started = subprocess.run(["wine", "start", "C:\\" + shortcut.replace("/", "\\")],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    check("start of the shortcut", started.returncode, 0)
    window = wait_for("the window started from the shortcut",
                      lambda: next((w for w in reader("window") if w.get("found")), None), 60)
if window:
    check("the shortcut's program", window["program"].lower(),
          "c:\\program files\\ringolo\\ringolo.exe")
    check("its window", window["title"], "Ringolo V1.1")
    reader("close")
    wait_for("the window to close", lambda: True if not reader("window")[0]["found"] else None, 20)

done = wine("msiexec", "/x", msi, "/qn", timeout=180)
check("msiexec /x /qn status", done.returncode, 0)
left = sorted(files() - files_before)
check("files left behind", left, [])
check("files gone that were there before", sorted(files_before - files()), [])
check("registry left behind", registry_mentions(), registry_before)
check("the entry under installed apps after removal", uninstall_entry(), None)

for failure in failures:
    print("FAIL:", failure)
print(f"MSI: {len(failures)} failed")
sys.exit(1 if failures else 0)

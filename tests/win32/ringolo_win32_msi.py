"""The MSI under Wine's msiexec, one case a run:
- install: msiexec /i /qn installs the exe and the Start-menu shortcut with an entry under
  installed apps, the shortcut starts the installed exe, and msiexec /x /qn leaves the prefix's
  files and registry as they were before;
- upgrade: one version is one product: the same MSI twice, and a rebuild of the same version,
  leave one entry; 1.0 -> 1.1 -> 1.2 each replace the one before; 1.1 over 1.2 is refused as a
  downgrade; removal leaves nothing. The other versions are built here with msi.py
  from the sources the build staged;
- unicode: installed into a folder named beyond ASCII, with the zip unpacked beside, and both
  exes calculating there (ringolo_win32_e2e.py); 1.2.0 replaces it in that folder, and its
  removal leaves the zip's folder alone.

Usage: ringolo_win32_msi.py MSI READER_EXE RINGOLO_EXE SCRATCH install
       ringolo_win32_msi.py MSI READER_EXE RINGOLO_EXE SCRATCH upgrade EPOCH MSI_PY WXS MSI_STAGE
       ringolo_win32_msi.py MSI READER_EXE RINGOLO_EXE SCRATCH unicode EPOCH MSI_PY WXS MSI_STAGE
                            ZIP SCREENSHOTS
(WINEPREFIX set, and the locale Wine runs under in LC_ALL)"""

import json
import os
import re
import subprocess
import sys
import time
import zipfile

MSI, READER, BUILT_EXE, SCRATCH, CASE = sys.argv[1:6]
ARGUMENTS = sys.argv[6:]
HERE = os.path.dirname(os.path.abspath(__file__))
PREFIX = os.environ["WINEPREFIX"]
DRIVE_C = os.path.join(PREFIX, "drive_c")
PROGRAM_FILES = os.path.join(DRIVE_C, "Program Files", "Ringolo")
# The Start menu of all users, where a per-machine install puts its shortcut; Wine 8's msi puts
# it into the installing user's Start menu instead (ProgramMenuFolder), so either is taken.
START_MENUS = [os.path.join("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs"),
               os.path.join("users", os.environ.get("USER", "root"), "AppData", "Roaming",
                            "Microsoft", "Windows", "Start Menu", "Programs")]
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
# Windows Installer's answers; the status of a process under Wine keeps only the low byte.
SUCCESS, FATAL_ERROR, ANOTHER_VERSION_INSTALLED = 0, 1603, 1638

failures = []


def check(label, actual, expected):
    if actual != expected:
        failures.append(f"{label}: got {actual!r}, expected {expected!r}")
    return actual == expected


def wine(*args, timeout=120):
    return subprocess.run(["wine", *args], capture_output=True, text=True, errors="replace",
                          timeout=timeout)


def msiexec(*args):
    return wine("msiexec", *args, "/qn", timeout=180).returncode


def dos(path):
    return "Z:" + path.replace("/", "\\")


def files():
    """Every file and folder of drive C:, but the temporary folders programs write into."""
    found = set()
    for root, dirs, names in os.walk(DRIVE_C):
        relative = os.path.relpath(root, DRIVE_C)
        relative = "" if relative == "." else relative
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
    wine("regedit", "/E", dos(out))
    text = open(out, encoding="utf-16", errors="replace").read()
    return sorted(line for line in text.splitlines() if "ringolo" in line.lower())


def uninstall_entries():
    """The entries under installed apps named Ringolo, by their key's last part."""
    query = wine("reg", "query", UNINSTALL, "/s").stdout
    entries, current = {}, None
    for line in query.splitlines():
        value = re.match(r"\s+(.*?)    REG_\w+    (.*)", line)
        if line.startswith("HKEY_"):
            current = line.rsplit("\\", 1)[-1]
        elif current and value:
            entries.setdefault(current, {})[value[1]] = value[2].strip()
    return {key: e for key, e in entries.items() if e.get("DisplayName") == "Ringolo"}


def shortcut():
    return next((os.path.join(m, "Ringolo.lnk") for m in START_MENUS
                 if os.path.isfile(os.path.join(DRIVE_C, m, "Ringolo.lnk"))), None)


def msi_properties(path):
    lines = subprocess.run(["msiinfo", "export", path, "Property"], capture_output=True,
                           text=True, check=True).stdout.splitlines()[3:]
    return dict(line.split("\t", 1) for line in lines)


def same_bytes(a, b):
    return open(a, "rb").read() == open(b, "rb").read()


def installed_as(step, msi, folder=PROGRAM_FILES):
    """After step, msi's product is installed, alone: one entry under installed apps, its own
    product code and version, with the exe, its licence and the shortcut."""
    properties = msi_properties(msi)
    entries = uninstall_entries()
    check(f"{step}: entries under installed apps",
          {key: e.get("DisplayVersion") for key, e in entries.items()},
          {properties["ProductCode"]: properties["ProductVersion"]})
    entry = entries.get(properties["ProductCode"], {})
    check(f"{step}: the entry's publisher", entry.get("Publisher"), "Ringolo developers")
    exe = os.path.join(folder, "ringolo.exe")
    if check(f"{step}: the exe installed", os.path.isfile(exe), True):
        check(f"{step}: the installed exe is the built one", same_bytes(exe, BUILT_EXE), True)
    check(f"{step}: the licence installed", os.path.isfile(os.path.join(folder, "LICENCE.txt")),
          True)
    check(f"{step}: a Start-menu shortcut named Ringolo", shortcut() is not None, True)


def removed(step, files_before, registry_before):
    check(f"{step}: files left behind", sorted(files() - files_before), [])
    check(f"{step}: files gone that were there before", sorted(files_before - files()), [])
    check(f"{step}: registry left behind", registry_mentions(), registry_before)
    check(f"{step}: entries under installed apps", uninstall_entries(), {})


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


def install_case():
    files_before, registry_before = files(), registry_mentions()
    check("msiexec /i status", msiexec("/i", dos(MSI)), SUCCESS)
    installed_as("installed", MSI)
    link = shortcut()
    if link is None:
        failures.append(f"the install added {sorted(files() - files_before)}")
        return
    print("shortcut: C:\\" + link.replace("/", "\\"))
    # The shortcut, opened as the Start menu opens it, starts the installed exe. Not through
    # pipes: the program started keeps them open as long as it runs.
    started = subprocess.run(["wine", "start", "C:\\" + link.replace("/", "\\")],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    check("start of the shortcut", started.returncode, 0)
    window = wait_for("the window started from the shortcut",
                      lambda: next((w for w in reader("window") if w.get("found")), None), 60)
    if window:
        check("the shortcut's program", window["program"].lower(),
              "c:\\program files\\ringolo\\ringolo.exe")
        check("its window", window["title"], "Ringolo V1.1")
        reader("close")
        wait_for("the window to close",
                 lambda: True if not reader("window")[0]["found"] else None, 20)
    check("msiexec /x status", msiexec("/x", dos(MSI)), SUCCESS)
    removed("removed", files_before, registry_before)


def build_msi(version, epoch):
    msi_py, wxs, stage = ARGUMENTS[1:4]
    output = os.path.join(SCRATCH, f"ringolo-{version}-{epoch}.msi")
    sources = [os.path.join(stage, n) for n in ("ringolo.exe", "LICENCE.txt", "ringolo.ico")]
    subprocess.run(["/usr/bin/python3", msi_py, wxs, version, str(epoch), *sources,
                    os.path.join(SCRATCH, "stage"), output], check=True)
    return output


def upgrade_case():
    epoch = int(ARGUMENTS[0])
    version = msi_properties(MSI)["ProductVersion"]
    # A rebuild of this version at another time: another package, the same product.
    rebuilt = build_msi(version, epoch + 3600)
    older, newer = build_msi("1.0.0", epoch), build_msi("1.2.0", epoch)
    files_before, registry_before = files(), registry_mentions()

    check("install: status", msiexec("/i", dos(MSI)), SUCCESS)
    installed_as("install", MSI)
    check("the same MSI again: status", msiexec("/i", dos(MSI)), SUCCESS)
    installed_as("the same MSI again", MSI)
    # Windows refuses another package of an installed product (1638); Wine 8 installs it over
    # the first. Either way it stays one product.
    status = msiexec("/i", dos(rebuilt))
    check("a rebuild of the same version: status",
          status in (SUCCESS, ANOTHER_VERSION_INSTALLED & 0xFF), True)
    installed_as("a rebuild of the same version", MSI)
    check("removal: status", msiexec("/x", dos(MSI)), SUCCESS)
    removed("removal", files_before, registry_before)

    for step, msi in (("1.0.0", older), (version, MSI), ("1.2.0", newer)):
        check(f"upgrade to {step}: status", msiexec("/i", dos(msi)), SUCCESS)
        installed_as(f"upgrade to {step}", msi)

    log = os.path.join(SCRATCH, "downgrade.log")
    check("downgrade: status", msiexec("/i", dos(MSI), "/l*v", dos(log)), FATAL_ERROR & 0xFF)
    # Refused as a downgrade: the search for newer versions found 1.2.0. (Under /qn the message
    # itself is shown to no one, and Wine's log leaves it out.)
    said = open(log, "rb").read().decode("latin-1") if os.path.isfile(log) else ""
    check("downgrade: the newer product found",
          f"WIX_DOWNGRADE_DETECTED = {msi_properties(newer)['ProductCode']}" in said, True)
    installed_as("downgrade refused", newer)
    check("removal of 1.2.0: status", msiexec("/x", dos(newer)), SUCCESS)
    removed("removal of 1.2.0", files_before, registry_before)


def unicode_case():
    zip_path, screenshots = ARGUMENTS[4:6]
    newer = build_msi("1.2.0", int(ARGUMENTS[0]))
    windows_folder = "C:\\Mijn programma's\\Ringolo ëü 抵抗 🙂\\"
    folder = os.path.join(DRIVE_C, "Mijn programma's", "Ringolo ëü 抵抗 🙂")
    files_before = files()
    check("msiexec /i INSTALLDIR status", msiexec("/i", dos(MSI), "INSTALLDIR=" + windows_folder),
          SUCCESS)
    installed_as("installed", MSI, folder)
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(folder)
        unpacked = os.path.join(folder, archive.namelist()[0], "ringolo.exe")
    for name, exe, groups in (("installed", os.path.join(folder, "ringolo.exe"),
                               ["initial", "calculations"]),
                              ("zip", unpacked, ["calculations"])):
        run = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "ringolo_win32_e2e.py"), exe,
                              READER, "nl-NL", "96", os.path.join(screenshots, name), *groups],
                             capture_output=True, text=True, timeout=240)
        print(f"--- the {name} exe, from {exe}\n{run.stdout}{run.stderr}", end="")
        check(f"the {name} exe calculating", run.returncode, 0)
    # The upgrade goes where the first install went, and so does the removal.
    check("upgrade to 1.2.0: status", msiexec("/i", dos(newer)), SUCCESS)
    installed_as("upgrade to 1.2.0", newer, folder)
    check("nothing under Program Files", os.path.exists(PROGRAM_FILES), False)
    check("msiexec /x status", msiexec("/x", dos(newer)), SUCCESS)
    check("the folder after removal: the zip's alone", os.listdir(folder),
          [os.path.basename(os.path.dirname(unpacked))])
    check("files left elsewhere", sorted(f for f in files() - files_before
                                         if not f.startswith("Mijn programma's")), [])

{"install": install_case, "upgrade": upgrade_case, "unicode": unicode_case}[CASE]()
for failure in failures:
    print("FAIL:", failure)
print(f"MSI {CASE}: {len(failures)} failed")
sys.exit(1 if failures else 0)

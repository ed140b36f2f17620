"""The Windows artefacts as built, read without Wine: ringolo.exe's PE header (Windows 10, the
build's time stamp, a valid checksum), the MSI's File table and summary, the zip's entries; and
msi.py giving the same bytes again under another umask and time zone.

Usage: ringolo_win32_artefacts.py EXE ZIP MSI EPOCH MSI_PY WXS MSI_STAGE SCRATCH
(MSI_STAGE: where msi.py put the MSI's sources, the exe, licence and icon)"""

import os
import struct
import subprocess
import sys
import time
import zipfile

EXE, ZIP, MSI, EPOCH, MSI_PY, WXS, MSI_STAGE, SCRATCH = sys.argv[1:9]
EPOCH = int(EPOCH)

failures = []


def check(label, actual, expected):
    if actual != expected:
        failures.append(f"{label}: got {actual!r}, expected {expected!r}")


def pe_checksum(data, at):
    """The PE checksum: the file's 16-bit words summed with their carries folded in, the
    checksum field itself as zero, plus the file's length."""
    length = len(data)
    data = data[:at] + b"\0\0\0\0" + data[at + 4:] + b"\0" * (length % 2)
    total = 0
    for (word,) in struct.iter_unpack("<H", data):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return total + length


def pe_header():
    data = open(EXE, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    check("PE signature", data[pe:pe + 4], b"PE\0\0")
    machine, _, stamp = struct.unpack_from("<HHI", data, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    os_version = struct.unpack_from("<HH", data, optional + 40)
    subsystem_version = struct.unpack_from("<HH", data, optional + 48)
    checksum, subsystem = struct.unpack_from("<IH", data, optional + 64)
    check("machine (x64)", hex(machine), hex(0x8664))
    check("optional header (PE32+)", hex(magic), hex(0x20B))
    check("subsystem (Windows GUI)", subsystem, 2)
    check("subsystem version", subsystem_version, (10, 0))
    check("operating system version", os_version, (10, 0))
    check("time stamp (SOURCE_DATE_EPOCH)", stamp, EPOCH)
    check("checksum", hex(checksum), hex(pe_checksum(data, optional + 64)))


def msi_table(path, table):
    text = subprocess.run(["msiinfo", "export", path, table], capture_output=True, text=True,
                          check=True).stdout
    lines = text.splitlines()
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:]]


def msi_summary(path):
    # Its times in the local zone: UTC here.
    text = subprocess.run(["msiinfo", "suminfo", path], capture_output=True, text=True,
                          check=True, env=dict(os.environ, TZ="UTC0")).stdout
    return dict(line.split(": ", 1) for line in text.splitlines() if ": " in line)


def exe_version():
    data = open(EXE, "rb").read()
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    high, low = struct.unpack_from("<II", data, at + 8)
    return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"


def msi():
    files = {row["File"]: row for row in msi_table(MSI, "File")}
    properties = {row["Property"]: row["Value"] for row in msi_table(MSI, "Property")}
    version = properties["ProductVersion"]
    check("the exe's own version", exe_version(), version + ".0")
    check("ringolo.exe's version in the File table", files["RingoloExe"]["Version"], version + ".0")
    check("ringolo.exe's language in the File table", files["RingoloExe"]["Language"], "1043")
    check("LICENCE.txt unversioned", files["LicenceTxt"]["Version"], "")
    check("the refusal of a downgrade", msi_table(MSI, "LaunchCondition"),
          [{"Condition": "NOT WIX_DOWNGRADE_DETECTED",
            "Description": "Er is al een nieuwere versie van Ringolo geïnstalleerd."}])
    summary = msi_summary(MSI)
    stamp = time.asctime(time.gmtime(EPOCH))
    check("summary: created", summary.get("Created"), stamp)
    check("summary: last saved", summary.get("Last saved"), stamp)
    # Another build of the same inputs, under another umask and zone, is the same file; one of
    # another time is another package of the same product.
    again = os.path.join(SCRATCH, "again.msi")
    other = os.path.join(SCRATCH, "other.msi")
    os.umask(0o077)
    for output, epoch, zone in ((again, EPOCH, "Pacific/Auckland"), (other, EPOCH + 60, "UTC0")):
        sources = [os.path.join(MSI_STAGE, name)
                   for name in ("ringolo.exe", "LICENCE.txt", "ringolo.ico")]
        subprocess.run(["/usr/bin/python3", MSI_PY, WXS, version, str(epoch), *sources,
                        os.path.join(SCRATCH, "stage"), output],
                       check=True, env=dict(os.environ, TZ=zone))
    check("the MSI built again", open(again, "rb").read() == open(MSI, "rb").read(), True)
    other_properties = {row["Property"]: row["Value"] for row in msi_table(other, "Property")}
    check("another build's product code", other_properties["ProductCode"],
          properties["ProductCode"])
    if msi_summary(other)["Revision number (UUID)"] == summary["Revision number (UUID)"]:
        failures.append("another build's package code is the same")


def zip_entries():
    folder = os.path.basename(ZIP)[:-len(".zip")]
    with zipfile.ZipFile(ZIP) as archive:
        entries = archive.infolist()
    check("entries in order", [e.filename for e in entries],
          [f"{folder}/", f"{folder}/ringolo.exe", f"{folder}/LICENCE.txt", f"{folder}/README.txt"])
    # DOS times count seconds in twos; zip rounds an odd one up.
    stamp = list(time.gmtime(EPOCH + EPOCH % 2)[:6])
    for e in entries:
        check(f"{e.filename}: time (SOURCE_DATE_EPOCH, UTC)", list(e.date_time), stamp)
        check(f"{e.filename}: mode", oct(e.external_attr >> 16),
              oct(0o40755 if e.is_dir() else 0o100644))
        check(f"{e.filename}: extra fields", e.extra, b"")
    with zipfile.ZipFile(ZIP) as archive:
        check("the zip's exe is the built one",
              archive.read(f"{folder}/ringolo.exe") == open(EXE, "rb").read(), True)


pe_header()
msi()
zip_entries()
for failure in failures:
    print("FAIL:", failure)
print(f"artefacts: {len(failures)} failed")
sys.exit(1 if failures else 0)

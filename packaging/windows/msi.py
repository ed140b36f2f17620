"""Builds the MSI with wixl, and mends what wixl leaves to chance or out, so that one version is
always one product and the same inputs always give the same bytes:
- the product code is a name-based UUID of the UpgradeCode and the version;
- the exe, licence and icon are copied with the one time and mode (the cabinet keeps times);
- the summary's creation and save times are SOURCE_DATE_EPOCH, and the package code a name-based
  UUID of the package's own bytes (wixl draws one at random and stamps the time of the build);
- the exe's row in the File table carries its version, read from its version resource (wixl
  leaves it empty, and Windows Installer would treat the exe as unversioned).

Usage: msi.py WXS VERSION EPOCH EXE LICENCE ICON STAGE OUTPUT"""

import hashlib
import os
import shutil
import struct
import subprocess
import sys
import uuid
import xml.etree.ElementTree as ElementTree

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

WIX = "{http://schemas.microsoft.com/wix/2006/wi}"
# FILETIME counts 100 ns from 1601-01-01.
FILETIME_UNIX = 11644473600 * 10_000_000


def product_code(upgrade_code, version):
    return str(uuid.uuid5(uuid.UUID(upgrade_code), version)).upper()


def file_version(exe):
    """dwFileVersionMS and LS of the exe's VS_FIXEDFILEINFO, as a.b.c.d."""
    data = open(exe, "rb").read()
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        sys.exit(f"msi.py: {exe} has no version resource")
    high, low = struct.unpack_from("<II", data, at + 8)
    return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"


def query(database, sql):
    q = Libmsi.Query.new(database, sql)
    q.execute(None)
    q.close()


def mend(path, epoch, package_code, exe_version):
    database = Libmsi.Database.new(path, Libmsi.DbFlags.TRANSACT, None)
    summary = Libmsi.SummaryInfo.new(database, 3)
    filetime = epoch * 10_000_000 + FILETIME_UNIX
    summary.set_filetime(Libmsi.Property.CREATED_TM, filetime)
    summary.set_filetime(Libmsi.Property.LASTSAVED_TM, filetime)
    summary.set_string(Libmsi.Property.UUID, "{" + package_code + "}")
    summary.persist()
    query(database, f"UPDATE `File` SET `Version` = '{exe_version}', `Language` = '1043' "
                    "WHERE `File` = 'RingoloExe'")
    database.commit()


def main():
    wxs, version, epoch, exe, licence, icon, stage, output = sys.argv[1:9]
    epoch = int(epoch)
    upgrade_code = ElementTree.parse(wxs).getroot().find(WIX + "Product").get("UpgradeCode")
    product = product_code(upgrade_code, version)

    shutil.rmtree(stage, ignore_errors=True)
    os.makedirs(stage)
    for source, name in ((exe, "ringolo.exe"), (licence, "LICENCE.txt"), (icon, "ringolo.ico")):
        target = os.path.join(stage, name)
        shutil.copyfile(source, target)
        os.chmod(target, 0o644)
        os.utime(target, (epoch, epoch))

    built = os.path.join(stage, "ringolo.msi")
    # The cabinet's file times are local times: UTC, whatever the builder's zone.
    subprocess.run(["wixl", "--arch", "x64", "-D", f"Version={version}",
                    "-D", f"ProductCode={product}", "-o", built, os.path.abspath(wxs)],
                   cwd=stage, check=True, env=dict(os.environ, TZ="UTC0"))

    # The package code names these bytes: first written with a placeholder, then with the
    # UUID of what that gave.
    exe_version = file_version(exe)
    mend(built, epoch, product, exe_version)
    content = hashlib.sha256(open(built, "rb").read()).hexdigest()
    package = str(uuid.uuid5(uuid.UUID(upgrade_code), f"package {content}")).upper()
    mend(built, epoch, package, exe_version)
    os.replace(built, output)


if __name__ == "__main__":
    main()

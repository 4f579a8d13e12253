#!/usr/bin/env python3
"""Checks the release packages of a Windows build against the program they should carry: the NSIS
installer's file list (read with 7-Zip, which opens NSIS installers) and the zip, each holding exactly the
program, byte for byte; the names saying "stand-ins" when the build carries the stand-ins.

    check_packages.py <build folder> [--stand-ins]
Exits 1 with a message for each failed check."""
import glob
import os
import subprocess
import sys
import zipfile


def main():
    build = sys.argv[1]
    stand_ins = "--stand-ins" in sys.argv[2:]
    with open(os.path.join(build, "bin", "OrluneMapSystem.exe"), "rb") as f:
        program = f.read()
    failures = []
    installers = glob.glob(os.path.join(build, "package", "OrluneMapSystem-*-setup.exe"))
    zips = glob.glob(os.path.join(build, "package", "OrluneMapSystem-*.zip"))
    if len(installers) != 1 or len(zips) != 1:
        print("expected one installer and one zip, found %s %s" % (installers, zips))
        return 1
    installer, archive = installers[0], zips[0]
    for path in (installer, archive):
        if ("-stand-ins" in os.path.basename(path)) != stand_ins:
            failures.append("%s: the name does not say whether it carries the stand-ins" % path)

    # The installer's files: the program and the uninstaller it writes; NSIS's plug-ins live in $PLUGINSDIR.
    listing = subprocess.run(["7z", "l", "-slt", installer], capture_output=True, text=True, check=True).stdout
    paths = [line[len("Path = "):] for line in listing.splitlines() if line.startswith("Path = ")][1:]
    files = sorted(p for p in paths if not p.startswith("$PLUGINSDIR") and not p.startswith("[NSIS]"))
    if files != ["OrluneMapSystem.exe", "uninstall.exe"]:
        failures.append("installer files: %s" % files)
    carried = subprocess.run(["7z", "e", "-so", installer, "OrluneMapSystem.exe"], capture_output=True,
                             check=True).stdout
    if carried != program:
        failures.append("the installer's OrluneMapSystem.exe differs from the build's")

    with zipfile.ZipFile(archive) as z:
        names = [n for n in z.namelist() if not n.endswith("/")]
        folder = os.path.basename(archive)[:-len(".zip")]
        if names != [folder + "/OrluneMapSystem.exe"]:
            failures.append("zip files: %s" % names)
        elif z.read(names[0]) != program:
            failures.append("the zip's OrluneMapSystem.exe differs from the build's")

    for failure in failures:
        print("packages: " + failure)
    if not failures:
        print("packages: %s and %s carry the program" % (os.path.basename(installer), os.path.basename(archive)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

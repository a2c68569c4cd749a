#!/usr/bin/env python3
"""Packs a workspace document into a workspace file: a zip container with
META-INF/container.xml naming workspace.xml."""
import sys
import zipfile

CONTAINER = """<?xml version="1.0" encoding="UTF-8"?>
<container>
  <rootfiles>
    <rootfile full-path="workspace.xml"/>
  </rootfiles>
</container>
"""


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_workspace.py document.xml out.workspace")
    with open(sys.argv[1], "rb") as f:
        document = f.read()
    with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in (("META-INF/container.xml", CONTAINER.encode()), ("workspace.xml", document)):
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data)


if __name__ == "__main__":
    main()

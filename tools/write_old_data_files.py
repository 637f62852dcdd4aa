#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the data files of older versions kept as fixtures in tests/data/datafile/, from the file layout.
# Run once when a fixture is added; the tests read the files, never this script.
import struct
import sys
from pathlib import Path

# Bytes of the result section by version, counted from the layout; the results are all zero.
RESULT_BYTES = {1: 19800, 2: 31752, 5: 31784, 6: 31864}


def old_file(v, wall_type):
    out = bytearray(b"AmboProject\0")
    i32 = lambda *xs: out.extend(struct.pack("<%di" % len(xs), *xs))
    f64 = lambda *xs: out.extend(struct.pack("<%dd" % len(xs), *xs))
    i32(v, wall_type)
    f64(*[0.0] * 5)
    f64(3.5, 3.0, 0.5, 2.5, 0.4, 1.5, 0.0, 0.0, 0.0, 2.0, 1.5, 2.3, 1.2, 2.5, 1.0, 2.7, 0.8)
    f64(3.0, *[0.0] * 15)
    if v >= 2:
        f64(0.6)  # toeLength
        f64(*[1.25] * 5)
    i32(0)
    out.extend(b"\0" * 60)
    f64(2.5, 1.8, 1.0, 1.9, 30.0, 0.5, 0.2, 0.0, 0.6, 0.0, 0.35, 0.35)
    if v >= 2:
        f64(2.0, 210.0)
    i32(16, 250, 120, 19, 125, 150, 22, 250, 100)
    f64(80.0, 1600.0, 3.9, 111.0, 1.5, 1.2, 120.0, 3000.0, 5.8, 222.0, 1.2, 0.0)
    i32(1, 1, 0, 2)
    f64(0.3, 0.4)
    i32(1, 2)
    if v >= 2:
        i32(0)
    if v >= 3:
        i32(0)
    if v >= 4:
        i32(1)
    if v >= 6:
        i32(1, 0, 1, 0, 0)
    i32(1)  # calculated
    out.extend(b"\0" * RESULT_BYTES[v])
    return bytes(out)


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "tests/data/datafile"
    folder.mkdir(parents=True, exist_ok=True)
    for v, wall_type in [(1, 0), (1, 1), (2, 0), (5, 1), (6, 0)]:
        name = "v%d_%s.amb" % (v, "ltype" if wall_type == 0 else "utype")
        (folder / name).write_bytes(old_file(v, wall_type))
        print(folder / name)


if __name__ == "__main__":
    main()

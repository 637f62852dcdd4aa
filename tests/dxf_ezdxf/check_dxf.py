#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Reads every DXF file of a folder with ezdxf: the audit must find no error and fix nothing, and the texts
# (TEXT entities and dimension texts) must decode to exactly the UTF-8 texts listed in NAME.dxf.texts.
import collections
import pathlib
import sys

import ezdxf


def texts_of(doc):
    found = []
    for e in doc.modelspace():
        if e.dxftype() == "TEXT":
            found.append(e.dxf.text)
        elif e.dxftype() == "DIMENSION":
            found.append(e.dxf.text)
    return found


def check(path: pathlib.Path) -> list:
    problems = []
    doc = ezdxf.readfile(str(path))
    if doc.encoding.lower() not in ("cp932", "shift_jis"):
        problems.append(f"encoding {doc.encoding}")
    auditor = doc.audit()
    for e in auditor.errors:
        problems.append(f"audit error: {e.message}")
    for f in auditor.fixes:
        problems.append(f"audit fix: {f.message}")
    for e in doc.modelspace().query("DIMENSION"):
        block = doc.blocks.get(e.dxf.geometry)
        if block is None or len(block) == 0:
            problems.append(f"dimension {e.dxf.text} without its block")
    manifest = path.with_name(path.name + ".texts")
    expected = manifest.read_text(encoding="utf-8").splitlines() if manifest.exists() else None
    if expected is None:
        problems.append("no list of expected texts")
    else:
        got = texts_of(doc)
        if collections.Counter(got) != collections.Counter(expected):
            missing = collections.Counter(expected) - collections.Counter(got)
            extra = collections.Counter(got) - collections.Counter(expected)
            problems.append(f"texts differ: missing {list(missing)} unexpected {list(extra)}")
    return problems


def main() -> int:
    folder = pathlib.Path(sys.argv[1])
    files = sorted(folder.rglob("*.dxf"))
    if not files:
        print(f"no DXF files in {folder}")
        return 1
    failed = 0
    for f in files:
        problems = check(f)
        if problems:
            failed += 1
            print(f"{f.relative_to(folder)}:")
            for p in problems:
                print(f"  {p}")
    print(f"{len(files)} files read, {failed} with problems")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Renders DXF figures to PNG for review: ezdxf's drawing add-on with matplotlib and the IPA Gothic font.
#   render_figures.py FOLDER_OR_DXF... [--out OUTDIR]
#   render_figures.py --design NAME.design.json [--results NAME.results.json] --out OUTDIR
# The second form first writes the design's whole figure series (with the program build/tests/ambo_dxf_samples).
import pathlib
import subprocess
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import ezdxf  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.addons.drawing.properties import LayoutProperties  # noqa: E402

from ezdxf.tools import fonts  # noqa: E402

matplotlib.rcParams["font.family"] = "sans-serif"
matplotlib.rcParams["font.sans-serif"] = ["IPAGothic"]
# The figures name SHX fonts that this machine lacks; every text style is drawn with IPA Gothic instead.
fonts.get_font_face = lambda *args, **kwargs: fonts.FontFace(family="IPAGothic")


def render(dxf_path: pathlib.Path, png_path: pathlib.Path) -> None:
    doc = ezdxf.readfile(str(dxf_path))
    msp = doc.modelspace()
    fig = plt.figure(figsize=(8, 8))
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    props = LayoutProperties.from_layout(msp)
    props.set_colors("#ffffff")
    Frontend(ctx, MatplotlibBackend(ax)).draw_layout(msp, finalize=True, layout_properties=props)
    fig.savefig(str(png_path), dpi=110, facecolor="white")
    plt.close(fig)


def take_option(args: list, name: str):
    if name not in args:
        return None
    i = args.index(name)
    value = args[i + 1]
    del args[i:i + 2]
    return value


def main() -> int:
    if len(sys.argv) < 2:
        print("usage: render_figures.py FOLDER_OR_DXF... [--out OUTDIR]\n"
              "       render_figures.py --design NAME.design.json [--results NAME.results.json] --out OUTDIR",
              file=sys.stderr)
        return 2
    args = sys.argv[1:]
    out = take_option(args, "--out")
    out_dir = pathlib.Path(out) if out else None
    if out_dir:
        out_dir.mkdir(parents=True, exist_ok=True)
    design = take_option(args, "--design")
    results = take_option(args, "--results")
    if design:
        if not out_dir:
            print("--design needs --out", file=sys.stderr)
            return 2
        if not results:
            results = design.replace(".design.json", ".results.json")
        writer = pathlib.Path(__file__).resolve().parent.parent / "build" / "tests" / "ambo_dxf_samples"
        subprocess.run([str(writer), "--design", design, results, str(out_dir)], check=True)
        args.append(str(out_dir))
    files = []
    for a in args:
        p = pathlib.Path(a)
        files += sorted(p.glob("*.dxf")) if p.is_dir() else [p]
    for f in files:
        png = (out_dir / f.with_suffix(".png").name) if out_dir else f.with_suffix(".png")
        render(f, png)
        print(png)
    return 0


if __name__ == "__main__":
    sys.exit(main())

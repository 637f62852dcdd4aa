#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Renders DXF figures to PNG for review: ezdxf's drawing add-on with matplotlib and the IPA Gothic font.
import pathlib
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


def main() -> int:
    if len(sys.argv) < 2:
        print("usage: render_figures.py FOLDER_OR_DXF... [--out OUTDIR]", file=sys.stderr)
        return 2
    args = sys.argv[1:]
    out_dir = None
    if "--out" in args:
        i = args.index("--out")
        out_dir = pathlib.Path(args[i + 1])
        del args[i:i + 2]
        out_dir.mkdir(parents=True, exist_ok=True)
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

"""Helpers for the DXF tests, run with Debian's python3 (ezdxf).

  dxf_werkzeug.py pruefe <datei.dxf>      audit a written file; prints JSON: errors, fixes,
                                          version, layers and model-space entity counts
  dxf_werkzeug.py fixtures <ordner>       writes the reference drawings r12.dxf, r2000.dxf, r2018.dxf
"""
import json
import math
import sys

import ezdxf
from ezdxf import recover


def pruefe(pfad):
    doc, auditor = recover.readfile(pfad)
    zaehlung = {}
    for e in doc.modelspace():
        zaehlung[e.dxftype()] = zaehlung.get(e.dxftype(), 0) + 1
    print(json.dumps({
        "errors": len(auditor.errors),
        "fixes": len(auditor.fixes),
        "meldungen": [str(f.message) for f in auditor.errors],
        "version": doc.dxfversion,
        "ebenen": sorted(layer.dxf.name for layer in doc.layers),
        "bloecke": sorted(b.name for b in doc.blocks if not b.name.startswith("*")),
        "entitaeten": zaehlung,
    }, sort_keys=True))


def zeichnung(version, pfad):
    doc = ezdxf.new(version)
    doc.layers.add("Waende", color=1)
    doc.layers.add("Achsen", color=3, linetype="CENTER" if "CENTER" in doc.linetypes else "CONTINUOUS")
    block = doc.blocks.new(name="TISCH")
    block.add_line((0, 0), (100, 0))
    block.add_circle((0, 0), 50)
    msp = doc.modelspace()
    msp.add_line((0, 0), (1000, 0), dxfattribs={"layer": "Waende"})
    msp.add_arc((0, 0), 500, 0, 90)
    msp.add_circle((2000, 0), 300)
    msp.add_text("Hallo", dxfattribs={"height": 250, "insert": (10, 20)})
    msp.add_blockref("TISCH", (100, 200), dxfattribs={"rotation": 30})
    msp.add_blockref("TISCH", (300, 200))
    msp.add_point((5, 5))
    msp.add_polyline2d([(0, 0), (100, 0), (100, 100)], close=True)
    dim = msp.add_linear_dim(base=(0, 500), p1=(0, 0), p2=(3000, 0))
    dim.render()
    if version != "R12":
        msp.add_lwpolyline([(0, 0), (1000, 0), (1000, 1000), (0, 1000)], close=True,
                           dxfattribs={"layer": "Achsen"})
        msp.add_mtext("Zeile 1\\PZeile 2", dxfattribs={"char_height": 200})
        msp.add_ellipse((0, 0), major_axis=(1000, 0), ratio=0.5)
        msp.add_spline([(0, 0), (1000, 500), (2000, 0), (3000, 500)])
        schraffur = msp.add_hatch()
        schraffur.set_pattern_fill("ANSI31", scale=2.0)
        schraffur.paths.add_polyline_path([(0, 0), (1000, 0), (1000, 1000), (0, 1000)], is_closed=True)
        voll = msp.add_hatch(color=2)
        voll.paths.add_polyline_path([(0, 0), (10, 0), (10, 10)], is_closed=True)
    doc.saveas(pfad)


def fixtures(ordner):
    for version, name in (("R12", "r12.dxf"), ("R2000", "r2000.dxf"), ("R2018", "r2018.dxf")):
        zeichnung(version, f"{ordner}/{name}")


if __name__ == "__main__":
    if sys.argv[1] == "pruefe":
        pruefe(sys.argv[2])
    elif sys.argv[1] == "fixtures":
        fixtures(sys.argv[2])
    else:
        sys.exit("unknown command")

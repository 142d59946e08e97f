#!/usr/bin/python3
"""dxf-importieren of a drawing written by ezdxf, beside ezdxf's own readfile of it, as whole processes
taking turns; medians of the runs. The drawing (R2000, a fixed seed, so every run the same bytes): about
74,000 model-space entities on 12 layers, lines, arcs, circles, light polylines, texts and block
references of 40 blocks, as a plan of that size holds them.

Usage: bench/dxf-ezdxf.py [build dir or kelvocad-cli ...]   (default build/release)
KELVO_BENCH_LAEUFE sets the runs (7 unless it says); several programs given take turns with ezdxf.
Needs Debian's python3 with ezdxf (python3-ezdxf).
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

import ezdxf


def zeichnung(pfad, runden=12_400):
    rng = random.Random(74)
    k = lambda: rng.uniform(-50_000, 50_000)
    doc = ezdxf.new("R2000")
    ebenen = [f"Ebene {i}" for i in range(12)]
    for i, name in enumerate(ebenen):
        doc.layers.add(name, color=1 + i % 7)
    for b in range(40):
        block = doc.blocks.new(name=f"SYM{b}")
        block.add_line((0, 0), (100 + b, 0))
        block.add_circle((0, 0), 50 + b)
    msp = doc.modelspace()
    for i in range(runden):
        a = {"layer": ebenen[i % len(ebenen)]}
        msp.add_line((k(), k()), (k(), k()), dxfattribs=a)
        msp.add_arc((k(), k()), 500, 10, 200, dxfattribs=a)
        msp.add_circle((k(), k()), rng.uniform(50, 900), dxfattribs=a)
        msp.add_lwpolyline([(k(), k()) for _ in range(4)], close=i % 2 == 0, dxfattribs=a)
        msp.add_text("Küche 12,5 m²", dxfattribs=dict(a, height=250, insert=(k(), k())))
        msp.add_blockref(f"SYM{i % 40}", (k(), k()), dxfattribs=dict(a, rotation=30))
    doc.saveas(pfad)
    return len(msp)


def lauf(befehl):
    t = time.perf_counter()
    subprocess.run(befehl, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - t


def main():
    programme = []
    for a in sys.argv[1:] or ["build/release"]:
        a = os.path.realpath(a)
        programme.append(os.path.join(a, "kelvocad-cli", "kelvocad-cli") if os.path.isdir(a) else a)
    laeufe = int(os.environ.get("KELVO_BENCH_LAEUFE", "7"))
    with tempfile.TemporaryDirectory(prefix="kelvo-bench-dxf-") as ordner:
        quelle = os.path.join(ordner, "plan.dxf")
        ziel = os.path.join(ordner, "plan.qvcad")
        n = zeichnung(quelle)
        zeiten = [[] for _ in programme]
        ezdxf_ = []
        for _ in range(laeufe):
            for p, z in zip(programme, zeiten):
                z.append(lauf([p, "dxf-importieren", quelle, "--ziel", ziel]))
            ezdxf_.append(lauf(["/usr/bin/python3", "-c", "import sys, ezdxf; ezdxf.readfile(sys.argv[1])", quelle]))
        b = statistics.median(ezdxf_)
        print(f"entities={n} MB={os.path.getsize(quelle) / 1e6:.1f} runs={laeufe} load={os.getloadavg()[0]:.1f}")
        print(f"ezdxf readfile median_s={b:.3f} min={min(ezdxf_):.3f} max={max(ezdxf_):.3f}")
        for p, z in zip(programme, zeiten):
            a = statistics.median(z)
            paare = " ".join(f"{e / w:.1f}" for w, e in zip(z, ezdxf_))
            print(f"{p}: median_s={a:.3f} min={min(z):.3f} max={max(z):.3f} "
                  f"ezdxf_durch_import={b / a:.2f} (pairs: {paare})")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the C++ path builders of the glyphs that draw icons of the published icon set, from the SVG
assets of the installed npm package @phosphor-icons/core, and the set's licence notice.

Usage: phosphor-pfade.py --paket DIR --katalog KelvoGlyph.hpp --quelle OUT.cpp --hinweis NOTICE

Each glyph's outline is the path of the icon's regular weight, its fill the background layer of the
duotone weight (the path drawn at opacity 0.2). fileGear is our own gear, computed here. The output
depends on nothing but the inputs, so two runs give the same bytes."""

import argparse
import json
import math
import pathlib
import re
import sys
from decimal import Decimal

EINRICHTUNG = "run scripts/install-deps, which installs the npm packages of scripts/node"

# The glyphs of the catalogue that are own drawings; every other one draws an icon of the set.
EIGENE = {
    "replyAll", "eingabe", "ebenen", "imageMinus", "imagePlus", "linie", "spiritLevel", "wand",
    "beschnitt", "falz", "kurve", "verkettung", "separation", "maske", "gewicht", "tuer", "fenster",
    "durchgang", "raum", "symbol", "bemassung", "bogen", "pushPull", "knoten", "kante", "flaeche",
    "gizmo", "geschoss", "schnitt", "plan", "ansicht3D", "rendern", "verteilenHorizontal",
    "verteilenVertikal",
}

# Glyphs whose icon is not named after them. aspect-ratio is not in the set's 2.x naming; the glyph
# shows the same frame as frameCorners.
AUSNAHMEN = {
    "reply": "arrow-bend-up-left",
    "forward": "arrow-bend-up-right",
    "download": "download-simple",
    "arrowLeftRight": "arrows-left-right",
    "arrowsUpDown": "caret-up-down",
    "browser": "globe-hemisphere-west",
    "calendarClock": "calendar-check",
    "dotsThree": "dots-three-outline",
    "fileSearch": "file-magnifying-glass",
    "openFolder": "folder-simple",
    "form": "scroll",
    "polylinie": "line-segments",
    "link": "link-simple",
    "rotateClockwise": "clock-clockwise",
    "rotateCounterClockwise": "clock-counter-clockwise",
    "server": "hard-drives",
    "sparkles": "sparkle",
    "terminal": "terminal-window",
    "split": "arrows-split",
    "equal": "equals",
    "paperPlane": "paper-plane-tilt",
    "aspectRatio": "frame-corners",
}
ZAHNRAD = "fileGear"


class Fehler(Exception):
    pass


def glyphen(katalog):
    """(C++ case name, raw value) of every glyph, in declaration order."""
    text = pathlib.Path(katalog).read_text(encoding="utf-8")
    treffer = re.search(r"enum class KelvoGlyph\b[^{]*\{(.*?)\};", text, re.S)
    if not treffer:
        raise Fehler(f"{katalog}: no enum KelvoGlyph")
    rumpf = re.sub(r"//[^\n]*", "", treffer.group(1))
    namen = [n.strip() for n in rumpf.split(",") if n.strip()]
    for n in namen:
        if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", n):
            raise Fehler(f"{katalog}: unexpected case {n!r}")
    # A trailing underscore stands for a keyword (export_).
    return [(n, n[:-1] if n.endswith("_") else n) for n in namen]


def iconname(raw):
    if raw in AUSNAHMEN:
        return AUSNAHMEN[raw]
    return re.sub(r"(?<!^)([A-Z])", r"-\1", raw).lower()


# --- SVG path data ---------------------------------------------------------------------------------

ZAHL = re.compile(r"[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?")
TRENNER = re.compile(r"[\s,]*")
PARAMETER = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2, "A": 7, "Z": 0}


def zerlege(daten):
    """The path data as (command letter, [numbers]) pairs, one pair per segment; numbers are Decimal,
    arc flags int."""
    befehle, buchstabe = [], None
    n = len(daten)

    def leer(p):
        return TRENNER.match(daten, p).end()

    def zahl(p):
        p = leer(p)
        m = ZAHL.match(daten, p)
        if not m:
            raise Fehler(f"number expected at {p}: {daten[p:p + 20]!r}")
        return Decimal(m.group()), m.end()

    def flagge(p):
        p = leer(p)
        if p >= n or daten[p] not in "01":
            raise Fehler(f"arc flag expected at {p}")
        return int(daten[p]), p + 1

    pos = leer(0)
    while pos < n:
        if daten[pos].isalpha():
            buchstabe = daten[pos]
            if buchstabe.upper() not in PARAMETER:
                raise Fehler(f"unknown path command {buchstabe!r}")
            pos += 1
            if buchstabe.upper() == "Z":
                befehle.append((buchstabe, []))
                pos = leer(pos)
                continue
        elif buchstabe is None or buchstabe.upper() == "Z":
            raise Fehler(f"path data without a command at {pos}")
        werte = []
        for i in range(PARAMETER[buchstabe.upper()]):
            if buchstabe.upper() == "A" and i in (3, 4):
                wert, pos = flagge(pos)
            else:
                wert, pos = zahl(pos)
            werte.append(wert)
        befehle.append((buchstabe, werte))
        # Further coordinate pairs after a move are lines.
        if buchstabe == "M":
            buchstabe = "L"
        elif buchstabe == "m":
            buchstabe = "l"
        pos = leer(pos)
    return befehle


def bogen(x1, y1, rx, ry, gross, positiv, x2, y2):
    """Centre, radius, start and end angle of an arc by the endpoint-to-centre conversion, with the
    scale-up of a radius too small for the chord. Only circles occur in the set, so the rotation does
    not change the result."""
    if rx != ry:
        raise Fehler(f"elliptical arc ({rx}, {ry}) is not supported")
    r = abs(float(rx))
    x1, y1, x2, y2 = float(x1), float(y1), float(x2), float(y2)
    xs, ys = (x1 - x2) / 2, (y1 - y2) / 2
    lam = (xs * xs + ys * ys) / (r * r)
    if lam > 1:
        r *= math.sqrt(lam)
    zaehler = r * r * r * r - r * r * ys * ys - r * r * xs * xs
    nenner = r * r * ys * ys + r * r * xs * xs
    faktor = math.sqrt(max(0.0, zaehler / nenner))
    if gross == positiv:
        faktor = -faktor
    cxs, cys = faktor * ys, -faktor * xs
    cx, cy = cxs + (x1 + x2) / 2, cys + (y1 + y2) / 2
    start = math.atan2((ys - cys) / r, (xs - cxs) / r)
    ende = math.atan2((-ys - cys) / r, (-xs - cxs) / r)
    delta = ende - start
    if not positiv and delta > 0:
        delta -= 2 * math.pi
    elif positiv and delta < 0:
        delta += 2 * math.pi
    return cx, cy, r, start, start + delta, delta


def befehle_aus(daten):
    """The glyph commands of one SVG path: ("move", x, y), ("line", x, y), ("curve", x, y, c1x, c1y,
    c2x, c2y), ("quad", x, y, cx, cy), ("arc", cx, cy, r, start, end, clockwise), ("close",)."""
    aus = []
    x = y = Decimal(0)
    sx = sy = Decimal(0)
    letzte_kontrolle = None  # (letter class, control point) for S and T
    offen = False  # a subpath is open since the last close
    for buchstabe, w in zerlege(daten):
        rel = buchstabe.islower()
        b = buchstabe.upper()
        dx, dy = (x, y) if rel else (Decimal(0), Decimal(0))
        kontrolle = None
        if b != "M" and b != "Z" and not offen:
            # After a close without a move the next subpath starts where the closed one started.
            aus.append(("move", sx, sy))
            offen = True
        if b == "M":
            x, y = w[0] + dx, w[1] + dy
            sx, sy = x, y
            aus.append(("move", x, y))
            offen = True
        elif b == "L":
            x, y = w[0] + dx, w[1] + dy
            aus.append(("line", x, y))
        elif b == "H":
            x = w[0] + (dx if rel else 0)
            aus.append(("line", x, y))
        elif b == "V":
            y = w[0] + (dy if rel else 0)
            aus.append(("line", x, y))
        elif b in ("C", "S"):
            if b == "C":
                c1 = (w[0] + dx, w[1] + dy)
                rest = w[2:]
            else:
                if letzte_kontrolle and letzte_kontrolle[0] == "C":
                    kx, ky = letzte_kontrolle[1]
                    c1 = (2 * x - kx, 2 * y - ky)
                else:
                    c1 = (x, y)
                rest = w
            c2 = (rest[0] + dx, rest[1] + dy)
            x, y = rest[2] + dx, rest[3] + dy
            aus.append(("curve", x, y, c1[0], c1[1], c2[0], c2[1]))
            kontrolle = ("C", c2)
        elif b in ("Q", "T"):
            if b == "Q":
                c = (w[0] + dx, w[1] + dy)
                ziel = (w[2] + dx, w[3] + dy)
            else:
                if letzte_kontrolle and letzte_kontrolle[0] == "Q":
                    kx, ky = letzte_kontrolle[1]
                    c = (2 * x - kx, 2 * y - ky)
                else:
                    c = (x, y)
                ziel = (w[0] + dx, w[1] + dy)
            x, y = ziel
            aus.append(("quad", x, y, c[0], c[1]))
            kontrolle = ("Q", c)
        elif b == "A":
            # The rotation (w[2]) does not change a circle.
            rx, ry, gross, positiv = w[0], w[1], w[3], w[4]
            zx, zy = w[5] + dx, w[6] + dy
            if (zx, zy) == (x, y):
                raise Fehler("arc with equal end points is not supported")
            if rx == 0 or ry == 0:
                aus.append(("line", zx, zy))
            else:
                cx, cy, r, start, ende, delta = bogen(x, y, abs(rx), abs(ry), gross, positiv, zx, zy)
                rs, re_ = runde(start), runde(ende)
                # The rounded angles must still turn the same way by less than a full turn.
                if (re_ - rs) * delta <= 0 or abs(re_ - rs) >= 2 * math.pi:
                    raise Fehler(f"arc to ({zx}, {zy}) degenerates when its angles are rounded")
                aus.append(("arc", cx, cy, r, rs, re_, not positiv))
            x, y = zx, zy
        elif b == "Z":
            aus.append(("close",))
            x, y = sx, sy
            offen = False
        letzte_kontrolle = kontrolle
    return aus


def runde(wert):
    return round(wert, 6)


# --- the own gear ----------------------------------------------------------------------------------


def zahnrad():
    """fileGear: a ring between radius 72 and 88 about (128, 128) with twelve teeth 16 wide every 30°,
    ending in half-rounds of radius 8 centred at radius 104, and three bars 16 wide from the centre at
    0°, 120° and 240°; the openings between the bars run against the outer edge (non-zero rule)."""
    c, innen, aussen, kopf, halb = 128.0, 72.0, 88.0, 104.0, 8.0

    def punkt(r, winkel):
        return c + r * math.cos(winkel), c + r * math.sin(winkel)

    def seitlich(achse, abstand, versatz):
        # The point abstand along the axis and versatz across it (towards increasing angles).
        return (c + abstand * math.cos(achse) - versatz * math.sin(achse),
                c + abstand * math.sin(achse) + versatz * math.cos(achse))

    kontur = []
    halbwinkel_aussen = math.asin(halb / aussen)
    fuss = math.sqrt(aussen * aussen - halb * halb)
    for k in range(12):
        achse = math.radians(30 * k)
        a = seitlich(achse, fuss, -halb)
        kontur.append(("move" if k == 0 else "line",) + a)
        kontur.append(("line",) + seitlich(achse, kopf, -halb))
        kontur.append(("arc",) + punkt(kopf, achse) + (halb, achse - math.pi / 2, achse + math.pi / 2, False))
        kontur.append(("line",) + seitlich(achse, fuss, halb))
        naechste = math.radians(30 * (k + 1))
        kontur.append(("arc", c, c, aussen, achse + halbwinkel_aussen, naechste - halbwinkel_aussen, False))
    kontur.append(("close",))
    halbwinkel_innen = math.asin(halb / innen)
    ecke = halb / math.sin(math.radians(60))
    for k in range(3):
        von, bis = math.radians(120 * k), math.radians(120 * (k + 1))
        kontur.append(("move",) + punkt(ecke, von + math.radians(60)))
        kontur.append(("line",) + seitlich(bis, math.sqrt(innen * innen - halb * halb), -halb))
        kontur.append(("arc", c, c, innen, bis - halbwinkel_innen, von + halbwinkel_innen, True))
        kontur.append(("close",))
    flaeche = [("move", 208.0, 128.0), ("arc", c, c, 80.0, 0.0, math.pi, False),
               ("arc", c, c, 80.0, math.pi, 2 * math.pi, False), ("close",)]
    runden = lambda befehle: [
        (b[0],) + tuple(runde(v) if isinstance(v, float) else v for v in b[1:]) for b in befehle]
    return runden(kontur), runden(flaeche)


# --- output ----------------------------------------------------------------------------------------


def zahl_text(wert):
    if isinstance(wert, Decimal):
        text = format(wert.normalize(), "f")
    else:
        text = f"{runde(wert):.6f}".rstrip("0").rstrip(".")
    if text in ("-0", "-0.0"):
        text = "0"
    return text


def punkt_text(x, y):
    return "{" + zahl_text(x) + ", " + zahl_text(y) + "}"


def befehl_text(b):
    art = b[0]
    if art == "move":
        return f"moveTo({punkt_text(b[1], b[2])})"
    if art == "line":
        return f"addLine({punkt_text(b[1], b[2])})"
    if art == "curve":
        return f"addCurve({punkt_text(b[1], b[2])}, {punkt_text(b[3], b[4])}, {punkt_text(b[5], b[6])})"
    if art == "quad":
        return f"addQuadCurve({punkt_text(b[1], b[2])}, {punkt_text(b[3], b[4])})"
    if art == "arc":
        winkel = ", ".join(zahl_text(runde(v)) for v in b[3:6])
        uhrzeiger = "true" if b[6] else "false"
        return f"addArc({punkt_text(runde(b[1]), runde(b[2]))}, {winkel}, {uhrzeiger})"
    return "closeSubpath()"


def lies_svg(datei, duotone):
    text = datei.read_text(encoding="utf-8")
    pfade = re.findall(r"<path\b([^>]*)/>", text)
    if len(re.findall(r"<(?!svg\b|/svg\b)[a-zA-Z]", text)) != len(pfade):
        raise Fehler(f"{datei.name}: elements other than paths")
    def attribut(pfad, name):
        m = re.search(r'\b' + name + r'="([^"]*)"', pfad)
        return m.group(1) if m else None
    if duotone:
        gewaehlt = [p for p in pfade if attribut(p, "opacity") == "0.2"]
    else:
        gewaehlt = pfade
    if len(gewaehlt) != 1:
        raise Fehler(f"{datei.name}: {len(gewaehlt)} paths where one is expected")
    daten = attribut(gewaehlt[0], "d")
    if daten is None:
        raise Fehler(f"{datei.name}: path without data")
    try:
        return befehle_aus(daten)
    except Fehler as f:
        raise Fehler(f"{datei.name}: {f}") from None


def erzeuge(paket, katalog):
    assets = paket / "assets"
    version = json.loads((paket / "package.json").read_text(encoding="utf-8"))["version"]
    alle = glyphen(katalog)
    eigene_im_katalog = {raw for _, raw in alle if raw in EIGENE}
    if eigene_im_katalog != EIGENE:
        raise Fehler(f"own glyphs missing from the catalogue: {sorted(EIGENE - eigene_im_katalog)}")
    glyphe = [(fall, raw) for fall, raw in alle if raw not in EIGENE]

    # Builders are shared by every glyph whose commands are the same; each is named after the first
    # glyph that uses it.
    builder = {}  # commands → function name
    reihenfolge = []  # (function name, commands)
    zuordnung = {"kontur": [], "flaeche": []}
    for fall, raw in glyphe:
        if raw == ZAHNRAD:
            kontur, flaeche = zahnrad()
        else:
            name = iconname(raw)
            regular = assets / "regular" / f"{name}.svg"
            duotone = assets / "duotone" / f"{name}-duotone.svg"
            for datei in (regular, duotone):
                if not datei.is_file():
                    raise Fehler(f"glyph {raw}: the icon set has no {datei.relative_to(paket)}")
            kontur, flaeche = lies_svg(regular, False), lies_svg(duotone, True)
        for art, befehle in (("kontur", kontur), ("flaeche", flaeche)):
            texte = tuple(befehl_text(b) for b in befehle)
            if texte not in builder:
                funktion = art + raw[0].upper() + raw[1:]
                builder[texte] = funktion
                reihenfolge.append((funktion, texte))
            zuordnung[art].append((fall, builder[texte]))

    zeilen = [
        f"// Generated by scripts/glyphs/phosphor-pfade.py from @phosphor-icons/core {version}; do not edit.",
        "// The outlines are the icons' regular weight, the fills the duotone weight's background layer.",
        '#include "KelvoUI/design/glyphs/KelvoGlyphPathsBau.hpp"',
        "",
        "namespace kelvo::ui::KelvoGlyphPaths::detail {",
        "",
        "namespace {",
        "",
    ]
    for funktion, texte in reihenfolge:
        zeilen.append(f"GlyphPath {funktion}() {{")
        zeilen.append("    GlyphPath p;")
        zeilen.extend(f"    p.{t};" for t in texte)
        zeilen.append("    return p;")
        zeilen.append("}")
        zeilen.append("")
    zeilen.append("} // namespace")
    for art, oeffentlich in (("kontur", "phosphorKontur"), ("flaeche", "phosphorFlaeche")):
        zeilen += ["", f"GlyphPath {oeffentlich}(KelvoGlyph glyph) {{", "    switch (glyph) {"]
        for fall, funktion in zuordnung[art]:
            zeilen.append(f"    case KelvoGlyph::{fall}:")
            zeilen.append(f"        return {funktion}();")
        zeilen += ["    default:", "        break;", "    }",
                   f'    invarianteVerletzt("{oeffentlich}: the glyph draws no icon of the set");', "}"]
    zeilen += ["", "} // namespace kelvo::ui::KelvoGlyphPaths::detail", ""]
    return version, len(glyphe), "\n".join(zeilen)


def hinweis(paket, version):
    lizenz = (paket / "LICENSE").read_text(encoding="utf-8").rstrip("\n")
    return (
        "Third-party notices of KelvoCAD\n"
        "\n"
        "Icon shapes\n"
        "-----------\n"
        f"The shapes of most interface icons are the path data of @phosphor-icons/core {version}\n"
        "(https://phosphoricons.com), regular and duotone weights, used under the MIT licence:\n"
        "\n"
        f"{lizenz}\n"
    )


def schreibe(datei, inhalt):
    # Unchanged output keeps its time stamp, so nothing downstream rebuilds.
    datei = pathlib.Path(datei)
    if datei.is_file() and datei.read_text(encoding="utf-8") == inhalt:
        return
    datei.parent.mkdir(parents=True, exist_ok=True)
    datei.write_text(inhalt, encoding="utf-8", newline="\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--paket", required=True, help="folder of the installed @phosphor-icons/core")
    parser.add_argument("--katalog", required=True, help="KelvoGlyph.hpp")
    parser.add_argument("--quelle", required=True, help="C++ file to write")
    parser.add_argument("--hinweis", required=True, help="licence notice to write")
    args = parser.parse_args()
    paket = pathlib.Path(args.paket)
    if not (paket / "package.json").is_file() or not (paket / "assets").is_dir():
        print(f"phosphor-pfade: the npm package @phosphor-icons/core is not installed in {paket}; "
              f"{EINRICHTUNG}", file=sys.stderr)
        return 1
    try:
        version, anzahl, quelle = erzeuge(paket, args.katalog)
    except Fehler as f:
        print(f"phosphor-pfade: {f}", file=sys.stderr)
        return 1
    if anzahl != 229:
        print(f"phosphor-pfade: {anzahl} glyphs draw icons of the set, 229 expected", file=sys.stderr)
        return 1
    schreibe(args.quelle, quelle)
    schreibe(args.hinweis, hinweis(paket, version))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the three fixture houses of the golden output test (KelvoCAD/tests/exchange/fixtures/golden/)
through kelvocad-cli; the kinds the command line cannot make (stair, lines, arc, polyline, text,
dimension, section, solid, polyhedron) and the wall alignments are added to document.json afterwards
with fixed ids. The houses are committed; rerun this only to change them, then rewrite the hashes
(see the golden test's header).

Usage: golden-haeuser.py <kelvocad-cli> <target folder>"""

import json
import os
import subprocess
import sys
import tempfile
import zipfile


def lauf(cli, *args):
    r = subprocess.run([cli, *args], capture_output=True, text=True, env={**os.environ, "KELVOCAD_LANG": "de"})
    antwort = json.loads(r.stdout)
    if not antwort.get("ok"):
        sys.exit(f"refused: {' '.join(args)}: {antwort.get('meldung')}")
    return antwort


def ring(cli, datei, punkte, dicke, geschoss):
    ids = []
    for i, a in enumerate(punkte):
        z = punkte[(i + 1) % len(punkte)]
        ids.append(lauf(cli, "wand-anlegen", datei, "--von", f"{a[0]},{a[1]}", "--bis", f"{z[0]},{z[1]}",
                        "--dicke", str(dicke), "--geschoss", geschoss)["id"])
    return ids


def patche(datei, aendern):
    with zipfile.ZipFile(datei) as z:
        teile = {n: z.read(n) for n in z.namelist() if n != "assets/plan.pdf"}
    dok = json.loads(teile["document.json"])
    aendern(dok)
    teile["document.json"] = json.dumps(dok, ensure_ascii=False, indent=1, sort_keys=True).encode()
    with zipfile.ZipFile(datei, "w", zipfile.ZIP_DEFLATED) as z:
        for n in sorted(teile):
            info = zipfile.ZipInfo(n, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, teile[n])


def fest(n):
    return f"00000000-0000-4000-8000-{n:012d}"


def geschoss_id(dok, name):
    return next(g["id"] for g in dok["geschosse"] if g["name"] == name)


def ebene_id(dok):
    return dok["ebenen"][0]["id"]


def zweigeschosser(cli, d):
    lauf(cli, "neu", "--titel", "Zweigeschosser", "--ziel", d, "--geschosshoehe", "2750", "--nordwinkel", "15")
    lauf(cli, "geschoss-anlegen", d, "--name", "KG", "--hoehenlage", "-2500", "--geschosshoehe", "2400")
    lauf(cli, "geschoss-anlegen", d, "--name", "OG", "--hoehenlage", "2750", "--geschosshoehe", "2600")
    umriss = [(0, 0), (9000, 0), (9000, 7000), (0, 7000)]
    waende = {}
    for g in ("KG", "EG", "OG"):
        waende[g] = ring(cli, d, umriss, 365 if g != "KG" else 300, g)
    innen = lauf(cli, "wand-anlegen", d, "--von", "4500,0", "--bis", "4500,7000", "--dicke", "115",
                 "--geschoss", "EG")["id"]
    for g in ("KG", "EG", "OG"):
        lauf(cli, "raum-anlegen", d, "--aus-waenden", "--bei", "4500,3500", "--name", f"Raum {g}",
             "--geschoss", g, "--nutzung", "Wohnen", "--bodenbelag", "Parkett")
    lauf(cli, "raum-anlegen", d, "--umriss", "-3000,0;0,0;0,3000;-3000,3000", "--licht", "--name", "Terrasse",
         "--geschoss", "EG", "--ermittlung", "woflv")
    lauf(cli, "oeffnung-anlegen", d, "--wand", waende["EG"][0], "--abstand", "2000", "--breite", "1010",
         "--art", "tuer", "--anschlag", "rechts", "--aufschlag", "aussen")
    lauf(cli, "oeffnung-anlegen", d, "--wand", waende["EG"][1], "--abstand", "3500", "--breite", "1510",
         "--art", "fenster", "--bruestung", "800")
    lauf(cli, "oeffnung-anlegen", d, "--wand", innen, "--abstand", "5000", "--breite", "885", "--art", "durchgang")
    lauf(cli, "oeffnung-anlegen", d, "--wand", waende["OG"][2], "--abstand", "4500", "--breite", "1260",
         "--art", "fenster")
    lauf(cli, "oeffnung-anlegen", d, "--wand", waende["KG"][3], "--abstand", "3000", "--breite", "800",
         "--art", "fenster", "--hoehe", "500", "--bruestung", "1700")
    dach = lauf(cli, "dach-anlegen", d, "--von", "0,0", "--bis", "9000,7000", "--form", "satteldach",
                "--neigung", "38", "--traufhoehe", "300", "--ueberstand", "600", "--geschoss", "OG")["id"]
    lauf(cli, "gaube-anlegen", d, "--dach", dach, "--u", "-1500", "--w", "1800", "--breite", "1600",
         "--tiefe", "1400", "--typ", "giebelgaube")
    lauf(cli, "giebel-anlegen", d, "--dach", dach, "--seite", "1", "--stil", "fachwerk")
    lauf(cli, "giebel-anlegen", d, "--dach", dach, "--seite", "-1", "--stil", "schalung")
    lauf(cli, "dachfenster-anlegen", d, "--dach", dach, "--u", "1500", "--w", "-1500", "--breite", "780",
         "--hoehe", "1180")
    lauf(cli, "gelaende-anlegen", d, "--name", "Grundstück", "--flaeche", "Wiese:-6000,-6000;15000,-6000;15000,13000;-6000,13000",
         "--punkt", "-6000,-6000,-300", "--punkt", "15000,-6000,0", "--punkt", "15000,13000,400",
         "--punkt", "-6000,13000,100")
    lauf(cli, "baustelle-anlegen", d, "--titel", "Dach decken", "--umriss", "0,0;9000,0;9000,7000;0,7000",
         "--gewerk", "Dachdecker", "--status", "laufend", "--von", "2026-03-01", "--bis", "2026-04-15",
         "--geschoss", "OG")
    lauf(cli, "baustelle-anlegen", d, "--titel", "Kran", "--bei", "-2000,-2000", "--von", "2026-02-01")
    lauf(cli, "plan-einstellen", d, "--geschoss", "EG", "--massstab", "100", "--nordwinkel", "15")
    lauf(cli, "plan-einstellen", d, "--geschoss", "OG", "--art", "ansicht", "--richtung", "s")

    def dazu(dok):
        eg, e = geschoss_id(dok, "EG"), ebene_id(dok)
        dok.setdefault("treppen", []).append({
            "id": fest(1), "geschossId": eg, "ebeneId": e, "name": "Haupttreppe", "antritt": {"x": 600, "y": 1200},
            "richtungGrad": 90, "steigungen": 16, "laufbreite": 1000.0, "podest": True})
        kg = geschoss_id(dok, "KG")
        dok["treppen"].append({
            "id": fest(2), "geschossId": kg, "ebeneId": e, "name": "Kellertreppe", "antritt": {"x": 600, "y": 1200},
            "richtungGrad": 90, "steigungen": 14, "laufbreite": 900.0, "podest": False})
    patche(d, dazu)


def detailhaus(cli, d):
    lauf(cli, "neu", "--titel", "Detailhaus", "--ziel", d)
    umriss = [(0, 0), (6000, 0), (6000, 5000), (3000, 7000), (0, 5000)]
    w = ring(cli, d, umriss, 240, "EG")
    lauf(cli, "raum-anlegen", d, "--aus-waenden", "--bei", "3000,3000", "--name", "Atelier", "--nummer", "1.01",
         "--ermittlung", "din277", "--gefaelle", "1,0,20", "--patmuster", "ANSI31")
    lauf(cli, "oeffnung-anlegen", d, "--wand", w[0], "--abstand", "3000", "--breite", "2000", "--art", "fenster",
         "--bruestung", "-200")
    for i, (kat, x, y, dreh) in enumerate((("table", 2000, 2500, 0), ("chair", 2000, 1500, 45),
                                           ("sofa", 4500, 4000, 90), ("wardrobe", 800, 4200, 270))):
        lauf(cli, "symbol-anlegen", d, "--id", kat, "--bei", f"{x},{y},0", "--drehung", str(dreh),
             "--skalierung", "1.25" if i % 2 else "1")
    lauf(cli, "plan-einstellen", d, "--geschoss", "EG", "--massstab", "50")
    lauf(cli, "plan-fenster", d, "--geschoss", "EG", "--add", "grundriss,10,10,180,140,100,Grundriss")
    lauf(cli, "plan-fenster", d, "--geschoss", "EG", "--add", "detail,200,10,80,80,20,Detail, Traufe")
    lauf(cli, "plan-fenster", d, "--geschoss", "EG", "--add", "dreiD,200,100,80,80,100,Ansicht 3D")

    def dazu(dok):
        eg, e = geschoss_id(dok, "EG"), ebene_id(dok)
        dok["linien"] = [{"id": fest(10), "ebeneId": e, "start": {"x": -1000, "y": -1000},
                          "ende": {"x": 7000, "y": -1000}, "z": 0}]
        dok["boegen"] = [{"id": fest(11), "ebeneId": e, "mittelpunkt": {"x": 3000, "y": -1000}, "radius": 1500,
                          "startWinkelGrad": 180, "endWinkelGrad": 360, "z": 0}]
        dok["polylinien"] = [{"id": fest(12), "ebeneId": e, "punkte": [{"x": 7000, "y": 0}, {"x": 8000, "y": 500},
                                                                         {"x": 7500, "y": 1500}],
                              "z": 0, "geschlossen": True}]
        dok["beschriftungen"] = [{"id": fest(13), "ebeneId": e, "position": {"x": 500, "y": 6000}, "z": 0,
                                  "text": "Nordgiebel ä", "schrifthoehe": 250}]
        dok["bemassungen"] = [{"id": fest(14), "ebeneId": e, "art": "linear",
                               "punkte": [{"x": 0, "y": -600}, {"x": 6000, "y": -600}], "versatz": 400,
                               "anker": [{"wandEndpunkt": {"wandId": w[0].lower(), "ende": "start"}},
                                         {"wandEndpunkt": {"wandId": w[0].lower(), "ende": "ende"}}]}]
        dok["schnitte"] = [{"id": fest(15), "ebeneId": e, "name": "A", "start": {"x": 3000, "y": -1500},
                            "ende": {"x": 3000, "y": 8000}, "blickLinks": False}]
        dok["koerper"] = [{"id": fest(16), "geschossId": eg, "ebeneId": e, "name": "Kamin", "art": "quader",
                           "position": {"x": 5200, "y": 4200, "z": 0}, "drehungGrad": 10, "breite": 500,
                           "tiefe": 500, "hoehe": 3200},
                          {"id": fest(17), "geschossId": eg, "ebeneId": e, "name": "Stütze", "art": "zylinder",
                           "position": {"x": 1000, "y": 1000, "z": 0}, "durchmesser": 300, "hoehe": 2500}]
        dok["polyeder"] = [{"id": fest(18), "geschossId": eg, "ebeneId": e, "name": "Keil",
                            "vertices": [{"x": 8000, "y": 3000, "z": 0}, {"x": 9000, "y": 3000, "z": 0},
                                         {"x": 8000, "y": 4000, "z": 0}, {"x": 8000, "y": 3000, "z": 1000}],
                            "facetten": [{"schleife": [0, 2, 1]}, {"schleife": [0, 1, 3]},
                                         {"schleife": [1, 2, 3]}, {"schleife": [0, 3, 2]}]}]
    patche(d, dazu)


def ausrichtungen(cli, d):
    lauf(cli, "neu", "--titel", "Ausrichtungen", "--ziel", d)
    links = ring(cli, d, [(0, 0), (5000, 0), (5000, 4000), (0, 4000)], 300, "EG")
    rechts = ring(cli, d, [(8000, 0), (13000, 0), (13000, 4000), (8000, 4000)], 175, "EG")
    for i, wand in enumerate(links + rechts):
        lauf(cli, "oeffnung-anlegen", d, "--wand", wand, "--abstand", str(1200 + 300 * i % 1500),
             "--breite", "900", "--art", ("tuer", "fenster", "durchgang")[i % 3])
    ids = {x.upper(): "links" for x in links} | {x.upper(): "rechts" for x in rechts}

    def dazu(dok):
        for wand in dok["waende"]:
            wand["ausrichtung"] = ids[wand["id"].upper()]
    patche(d, dazu)
    lauf(cli, "raum-anlegen", d, "--aus-waenden", "--bei", "2500,2000", "--name", "Links")
    lauf(cli, "raum-anlegen", d, "--aus-waenden", "--bei", "10500,2000", "--name", "Rechts")
    patche(d, lambda dok: None)


def main():
    cli, ziel = sys.argv[1], sys.argv[2]
    os.makedirs(ziel, exist_ok=True)
    for name, bau in (("zweigeschosser", zweigeschosser), ("detailhaus", detailhaus),
                      ("ausrichtungen", ausrichtungen)):
        d = os.path.join(ziel, f"{name}.qvcad")
        bau(cli, d)
        print(json.dumps(lauf(cli, "lesen", d)["zaehlung"], sort_keys=True))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Runs a fixed command-line session (the README's plus a batch of about 200 commands over every
command family, errors included) and prints the answers as one transcript. Fresh ids, the work folder
and today's date are replaced by stable tokens, so two builds that answer the same give the same
transcript byte for byte.

Usage: cli-sitzung.py <kelvocad-cli> <resources dir> [--erwartet FILE] [--schreibe FILE]
--erwartet compares with a stored transcript (exit 1 and a diff when they differ);
--schreibe stores the transcript."""

import datetime
import difflib
import json
import os
import re
import subprocess
import sys
import tempfile

UUID = re.compile(r"[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}")
KURZ = re.compile(r"\b([0-9A-F]{8})\b(?!-)")


def readme():
    return [
        ("neu --titel Haus --ziel haus.qvcad", None),
        ("wand-anlegen haus.qvcad --von 0,0 --bis 5000,0 --dicke 240", "w1"),
        ("wand-anlegen haus.qvcad --von 5000,0 --bis 5000,4000 --dicke 240", "w2"),
        ("wand-anlegen haus.qvcad --von 5000,4000 --bis 0,4000 --dicke 240", "w3"),
        ("wand-anlegen haus.qvcad --von 0,4000 --bis 0,0 --dicke 240", "w4"),
        ("raum-anlegen haus.qvcad --aus-waenden --bei 2500,2000 --name Wohnen", "r1"),
        ("lesen haus.qvcad", None),
        ("dxf-exportieren haus.qvcad --ziel haus.dxf --version 2000", None),
        ("dxf-importieren haus.dxf --ziel plan.qvcad", None),
    ]


def stapel():
    b = []
    add = lambda cmd, ref=None: b.append((cmd, ref))
    d = "b.qvcad"
    add(f"neu --titel Stapel --ziel {d} --geschosshoehe 2750 --nordwinkel 12.5")
    add(f"geschoss-anlegen {d} --name OG --hoehenlage 2750 --geschosshoehe 2600", "og")
    add(f"geschoss-anlegen {d} --name DG --hoehenlage 5350")
    # Two rectangles of walls on two storeys, closed into rooms.
    for g, dx in (("EG", 0), ("OG", 8000)):
        ring = [(0, 0), (6000, 0), (6000, 4500), (0, 4500)]
        for i in range(4):
            a, z = ring[i], ring[(i + 1) % 4]
            extra = f" --geschoss {g}" if g != "EG" else ""
            add(f"wand-anlegen {d} --von {a[0] + dx},{a[1]} --bis {z[0] + dx},{z[1]} --dicke {240 + 10 * i}"
                f"{extra}", f"{g}w{i}")
    add(f"raum-anlegen {d} --aus-waenden --bei 3000,2000 --name Wohnen", "raum1")
    add(f"raum-anlegen {d} --aus-waenden --bei 11000,2000 --name Schlafen --geschoss OG", "raum2")
    add(f"raum-anlegen {d} --umriss 20000,0;23000,0;23000,3000;20000,3000 --name Bad --licht", "raum3")
    add(f"raum-anlegen {d} --umriss 30000,0;33000,0;33000,3000 --wanddicke 175 --name Flur", "raum4")
    # Loose walls with every option family, some refused.
    for i in range(12):
        add(f"wand-anlegen {d} --von {i * 1000},10000 --bis {i * 1000 + 900},{10000 + 300 * i} "
            f"--dicke {100 + 20 * i} --hoehe {2000 + 50 * i}", f"lose{i}")
    for bad in ("--von 0,0 --bis 0,0", "--von a,b --bis 1,1", "--von 0,0 --bis 10,0 --dicke -5",
                "--von 0,0 --bis 10,0 --dicke 0", "--von 0,0", "--von 0,0 --bis 1000,0 --farbe rot",
                "--von nan,0 --bis 1000,0", "--von 0,0 --bis 1000,0 --hoehe 1e999"):
        add(f"wand-anlegen {d} {bad}")
    # Openings in walls: fitting, overlapping, too wide, on an unknown wall.
    for i, (ab, br) in enumerate(((500, 900), (2000, 1200), (2500, 800), (5800, 900), (100, 7000))):
        add(f"oeffnung-anlegen {d} --wand @EGw0 --abstand {ab} --breite {br}", f"oe{i}")
    add(f"oeffnung-anlegen {d} --wand @EGw1 --abstand 1000 --breite 900 --art fenster --bruestung 900",
        "oe5")
    add(f"oeffnung-anlegen {d} --wand 00000000-0000-0000-0000-000000000000 --abstand 10 --breite 10")
    add(f"oeffnung-anlegen {d} --abstand 10 --breite 10")
    # Roofs of each form, a polygon roof and the pieces on them.
    for i, form in enumerate(("satteldach", "pultdach", "walmdach", "krueppelwalm")):
        add(f"dach-anlegen {d} --von {i * 7000},20000 --bis {i * 7000 + 6000},24500 --form {form} "
            f"--neigung {30 + 5 * i}", f"dach{i}")
    add(f"dach-anlegen {d} --umriss 0,30000;8000,30000;8000,36000;4000,36000;4000,33000;0,33000", "dachP")
    add(f"dach-anlegen {d} --von 0,0 --bis 0,0")
    add(f"dach-anlegen {d} --von 0,0 --bis 100,100 --form zelt")
    for i in range(4):
        add(f"gaube-anlegen {d} --dach @dach{i} --u {-1000 + 600 * i} --w 600 --breite 1200 --tiefe 1500",
            f"gaube{i}")
        add(f"giebel-anlegen {d} --dach @dach{i} --seite {1 if i % 2 else -1} "
            f"--stil {('putz', 'schalung', 'fachwerk', 'putz')[i]}", f"giebel{i}")
        add(f"dachfenster-anlegen {d} --dach @dach{i} --u {500 * i} --w 1500 --breite 780 --hoehe 1180",
            f"df{i}")
    add(f"gaube-anlegen {d} --dach @dachP --u 0 --w 0 --breite 1000 --tiefe 1000")
    add(f"gaube-aendern {d} --id @gaube0 --breite 1400 --typ satteldachgaube")
    add(f"gaube-aendern {d} --id @gaube1 --tiefe 0")
    add(f"oeffnung-anlegen {d} --dach @dach2 --abstand 800 --w 1000 --breite 900 --hoehe 1100")
    # Symbols.
    for i, kat in enumerate(("table", "chair", "wardrobe", "sofa")):
        add(f"symbol-anlegen {d} --id {kat} --bei {i * 1500},40000,0 --drehung {45 * i} --skalierung 1.5",
            f"sym{i}")
    add(f"symbol-anlegen {d} --id unbekannt-xyz --bei 0,0")
    add(f"symbol-anlegen {d} --id table --bei 0,0 --geschoss OG")
    # Building records.
    for i in range(4):
        typ = ("aufgabe", "befund", "entscheidung", "notiz")[i]
        add(f"akte-hinzufuegen {d} --raum @raum1 --typ {typ} --text Eintrag{i} --gewerk Maler "
            f"--kosten {i * 10050 + i} --datum 2024-0{i + 1}-1{i}", f"akte{i}")
    add(f"akte-hinzufuegen {d} --raum @raum1 --typ notiz --text heute")
    add(f"akte-hinzufuegen {d} --raum @raum1 --typ falsch --text x")
    add(f"akte-hinzufuegen {d} --raum @raum1 --typ notiz --text x --kosten 1.234")
    add(f"akte-status {d} --id @akte0 --status erledigt")
    add(f"akte-status {d} --id 00000000-0000-0000-0000-000000000000 --status erledigt")
    add(f"akte-liste {d}")
    add(f"akte-liste {d} --status offen --raum @raum1")
    for i in range(3):
        add(f"inventar-hinzufuegen {d} --gegenstand Stuhl{i} --menge {i + 1}", f"inv{i}")
    add(f"inventar-hinzufuegen {d} --gegenstand Schrank --menge 0")
    add(f"inventar-liste {d}")
    add(f"inventar-liste {d} --lager")
    add(f"inventar-csv {d} --ziel inventar.csv")
    add(f"fortschritt-setzen {d} --bauteil @EGw0 --zustand abbruch", "fs0")
    add(f"fortschritt-setzen {d} --bauteil @EGw1 --zustand neu --datum 2024-05-01")
    add(f"fortschritt-setzen {d} --bauteil @EGw2 --zustand kaputt")
    add(f"fortschritt-liste {d}")
    add(f"baustelle-anlegen {d} --titel Gerüst --bei 100,100", "bs0")
    add(f"baustelle-anlegen {d} --titel Lager --umriss 0,0;1000,0;1000,1000")
    add(f"baustelle-anlegen {d} --titel Leer")
    add(f"baustelle-liste {d}")
    add(f"baustelle-liste {d} --geschoss OG")
    add(f"gelaende-anlegen {d} --name Grund --flaeche Wiese:0,0;10000,0;10000,10000;0,10000", "gel")
    add(f"gelaende-anlegen {d} --name Kaputt --flaeche Wiese:0,0;1,1")
    add(f"gelaende-hoehe {d} --gelaende Grund --bei 5000,5000")
    add(f"gelaende-hoehe {d} --gelaende Grund --bei 50000,5000")
    # Storeys, document, plans.
    add(f"geschoss-aendern {d} --geschoss OG --name Obergeschoss --geschosshoehe 2700")
    add(f"geschoss-aendern {d} --geschoss XX --name Y")
    add(f"dokument-aendern {d} --nordwinkel 30 --titel Umbenannt")
    add(f"dokument-aendern {d} --nordwinkel inf")
    add(f"plan-einstellen {d} --geschoss EG --nordwinkel 10 --massstab 50")
    add(f"plan-einstellen {d} --geschoss EG --art ansicht --richtung s")
    add(f"plan-einstellen {d} --geschoss EG --massstab 33")
    add(f"plan-fenster {d} --geschoss EG --add grundriss,10,10,200,150,100,Erdgeschoss")
    add(f"plan-fenster {d} --geschoss EG --leeren")
    # Changes and deletions with their cascades.
    add(f"bauteil-aendern {d} --id @lose0 --von 0,9000 --bis 2000,9000 --dicke 300")
    add(f"bauteil-aendern {d} --id @lose1 --dicke -1")
    add(f"bauteil-aendern {d} --id @raum3 --name Bad2")
    for ref in ("oe0", "EGw1", "dach0", "gaube1", "giebel2", "sym0", "raum4", "lose11", "df3", "bs0",
                "inv0", "akte3"):
        add(f"bauteil-loeschen {d} --id @{ref}")
    add(f"bauteil-loeschen {d} --id @oe0")
    add(f"bauteil-loeschen {d} --id kein-uuid")
    # Edit operations on loose walls.
    add(f"skalieren --elemente @lose2,@lose3 --faktor 2 --bezug 0,0 {d}")
    add(f"skalieren --elemente @lose2 --faktor 0 {d}")
    add(f"strecken --elemente @lose4 --fenster 3500,9000;5000,12000 --dx 500 {d}")
    add(f"versatz --elemente @lose5 --abstand 250 --seite links {d}")
    add(f"versatz --elemente @lose5 --abstand 250 --seite oben {d}")
    add(f"abrunden --elemente @lose6,@lose7 --radius 300 {d}")
    add(f"fase --elemente @lose7,@lose8 --abstand 200 {d}")
    add(f"trimmen --elemente @lose8,@lose9 --entferne ende {d}")
    add(f"verlaengern --elemente @lose9,@lose10 {d}")
    # Walls moved one after another, each answer counting the document anew.
    for i in range(24):
        add(f"bauteil-aendern {d} --id @lose{i % 11} --von {i * 100},{15000 + i * 100} --bis {i * 100 + 1500},{15000 + i * 10}")
    # Reports and exports.
    add(f"lesen {d}")
    add(f"bauteile {d}")
    add(f"flaechenberechnung {d} --balkon 0.5 --csv flaechen.csv")
    add(f"flaechenberechnung {d} --balkon 2")
    add(f"raumbuch {d} --csv raumbuch.csv --dezimal komma")
    add(f"raumbuch {d} --dezimal strich")
    add(f"dxf-exportieren {d} --ziel b.dxf --version r12")
    add(f"dxf-exportieren {d} --ziel b2.dxf --version 2007")
    add(f"dxf-importieren b.dxf --ziel b-import.qvcad")
    add("lesen b-import.qvcad")
    add(f"stl-exportieren {d} --ziel b.stl --genauigkeit schnell")
    add(f"obj-exportieren {d} --ziel b.obj")
    add(f"glb-exportieren {d} --ziel b.glb --geschoss EG")
    add(f"plan-exportieren {d} --ziel plan.svg --massstab 100")
    add(f"foto-liste {d}")
    add(f"vorlage --art einzelraum --ziel vorlage.qvcad")
    add(f"vorlage --art schloss --ziel vorlage2.qvcad")
    add("lesen vorlage.qvcad")
    # The batch input, once clean and once with a faulty line (all or nothing).
    add(f"stapel {d} --eingabe gut.jsonl")
    add(f"stapel {d} --eingabe schlecht.jsonl")
    add("lesen " + d)
    # Errors before any document work.
    # (No help or unknown-command answers: they list every command and change whenever one is added.)
    for bad in ("lesen", "lesen fehlt.qvcad", "lesen b.dxf", "neu --ziel",
                "neu --titel X --ziel fehlt/ordner/x.qvcad", "neu --ziel x.qvcad --geschosshoehe 0",
                "neu --ziel x.qvcad --unbekannt 1", "wand-anlegen fehlt.qvcad --von 0,0 --bis 1,0",
                "dxf-importieren fehlt.dxf --ziel y.qvcad", "stapel b.qvcad", "lesen ordner-fehlt/"):
        add(bad)
    return b


STAPEL_GUT = [
    {"befehl": "geschoss-anlegen", "name": "KG", "hoehenlage": -2500, "geschosshoehe": 2400},
    {"befehl": "wand-anlegen", "von": [0, 50000], "bis": [4000, 50000], "geschoss": "KG", "ref": "s1"},
    {"befehl": "wand-anlegen", "von": [4000, 50000], "bis": [4000, 53000], "geschoss": "KG"},
    {"befehl": "oeffnung-anlegen", "wand": "@s1", "abstand": 500, "breite": 900},
    {"befehl": "symbol-anlegen", "id": "table", "bei": [1000, 51000]},
    {"befehl": "geschoss-aendern", "geschoss": "KG", "name": "Keller"},
]
STAPEL_SCHLECHT = STAPEL_GUT[:2] + [{"befehl": "wand-anlegen", "von": [0, 0], "bis": [0, 0]}]


UEBERLAPPUNG = re.compile(r"Hinweis: \d+ Wandpaar\(e\) durchdringen sich \([^)]*\)")


def laufe(cli, ressourcen, befehle):
    heute = datetime.date.today().isoformat()
    with tempfile.TemporaryDirectory(prefix="kelvo-sitzung-") as ordner:
        umgebung = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": ordner,
            "XDG_DATA_HOME": f"{ordner}/xdg/data",
            "XDG_CONFIG_HOME": f"{ordner}/xdg/config",
            "XDG_CACHE_HOME": f"{ordner}/xdg/cache",
            "XDG_STATE_HOME": f"{ordner}/xdg/state",
            "KELVO_RESOURCES_DIR": ressourcen,
            "LANG": "de_DE.UTF-8",
            "LC_ALL": "C.UTF-8",
            "TZ": "UTC",
            "ASAN_OPTIONS": "detect_leaks=0",
        }
        for name, zeilen in (("gut.jsonl", STAPEL_GUT), ("schlecht.jsonl", STAPEL_SCHLECHT)):
            with open(os.path.join(ordner, name), "w", encoding="utf-8") as f:
                f.write("".join(json.dumps(z) + "\n" for z in zeilen))
        refs = {}
        tokens = {}
        protokoll = []

        def token(u):
            u = u.upper()
            if u not in tokens:
                tokens[u] = f"<ID{len(tokens) + 1}>"
            return tokens[u]

        for befehl, ref in befehle:
            woerter = [refs.get(w[1:], w) if w.startswith("@") else w for w in befehl.split(" ") if w]
            woerter = [",".join(refs.get(t[1:], t) if t.startswith("@") else t for t in w.split(","))
                       for w in woerter]
            r = subprocess.run([cli] + woerter, cwd=ordner, env=umgebung, capture_output=True,
                               timeout=120)
            text = r.stdout.decode("utf-8", errors="replace")
            if ref:
                try:
                    antwort = json.loads(text)
                    if isinstance(antwort.get("id"), str):
                        refs[ref] = antwort["id"]
                except ValueError:
                    pass
            text = text.replace(os.path.realpath(ordner), "<ORDNER>").replace(ordner, "<ORDNER>")
            # Which walls own a corner follows their (fresh) ids, so the overlap count may vary by one.
            text = UEBERLAPPUNG.sub("Hinweis: <UEBERLAPPUNGEN>", text)
            text = UUID.sub(lambda m: token(m.group(0)), text)
            kurz = {u[:8]: t for u, t in tokens.items()}
            text = KURZ.sub(lambda m: kurz.get(m.group(1), m.group(1)), text)
            text = text.replace(heute, "<HEUTE>")
            eingabe = UUID.sub(lambda m: token(m.group(0)), " ".join(woerter))
            protokoll.append(f"$ {eingabe}\n{text}[exit {r.returncode}]\n")
        return "".join(protokoll)


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    cli, ressourcen = argv[1], argv[2]
    rest = argv[3:]
    transkript = laufe(cli, ressourcen, readme() + stapel())
    if not rest:
        sys.stdout.write(transkript)
        return 0
    if len(rest) != 2 or rest[0] not in ("--erwartet", "--schreibe"):
        print(f"unknown argument: {rest[0]}")
        return 2
    if rest[0] == "--schreibe":
        with open(rest[1], "w", encoding="utf-8") as f:
            f.write(transkript)
        return 0
    with open(rest[1], encoding="utf-8") as f:
        erwartet = f.read()
    if erwartet == transkript:
        print(f"{transkript.count(chr(10) + '$ ') + 1} commands, answers identical")
        return 0
    sys.stdout.writelines(difflib.unified_diff(erwartet.splitlines(True), transkript.splitlines(True),
                                               "erwartet", "jetzt"))
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Keeps the stock library's catalogue (index.json) in step with its entries.

Writes the entry count, the checksum of the entry ids and each category's count into index.json; with
--zeichner it also draws every entry's picture with the given drawing program (KelvoGrundbestandZeichner
of the build): the thumbnails of the elements from their trees, and the previews of the templates from the
trees in scripts/grundbestand-vorlagen/. --pruefen changes nothing and fails when the catalogue is not
current or an entry lacks a file.

The checksum: the ids sorted by the UTF-8 bytes of their NFC forms, each followed by a line feed, hashed
with SHA-256 and written as 64 lower-case hexadecimal digits.
"""

import argparse
import hashlib
import json
import pathlib
import subprocess
import sys
import unicodedata

WURZEL = pathlib.Path(__file__).resolve().parent.parent
BUNDLE = WURZEL / "resources" / "KelvoAssetKit_KelvoAssetKit.bundle"
VORLAGEN = WURZEL / "scripts" / "grundbestand-vorlagen"
THUMBNAIL_GROESSE = 256
VORSCHAU_GROESSE = 512


def pruefsumme(kennungen):
    geordnet = sorted(kennungen, key=lambda k: (unicodedata.normalize("NFC", k).encode(), k.encode()))
    return [hashlib.sha256(b"".join(k.encode() + b"\n" for k in geordnet)).hexdigest()]


def aufgefrischt(index):
    neu = dict(index)
    elemente = index["elemente"]
    neu["erwarteteAnzahl"] = len(elemente)
    neu["gutKennungenSHA256"] = pruefsumme([e["kennung"] for e in elemente])
    neu["kategorien"] = [
        dict(k, anzahl=sum(1 for e in elemente if e["kategorie"] == k["slug"])) for k in index["kategorien"]
    ]
    return neu


def fehlende_dateien(bundle, index):
    fehlt = []
    slugs = {k["slug"] for k in index["kategorien"]}
    for e in index["elemente"]:
        k = e["kennung"]
        if e["kategorie"] not in slugs:
            fehlt.append(f"{k}: category {e['kategorie']} is not listed")
        if k.startswith("tpl-"):
            pflicht = [bundle / "Grundbestand" / "vorschau" / f"{k}.png"]
        else:
            pflicht = [bundle / "Grundbestand" / "elemente" / f"{k}.json",
                       bundle / "Grundbestand" / "thumbnails" / f"{k}.png"]
        fehlt += [f"{k}: {p.relative_to(bundle)} is missing" for p in pflicht if not p.is_file()]
    return fehlt


def zeichne(zeichner, bundle, index):
    for e in index["elemente"]:
        k = e["kennung"]
        if k.startswith("tpl-"):
            ziel = bundle / "Grundbestand" / "vorschau" / f"{k}.png"
            befehl = [zeichner, "--baum", str(VORLAGEN / f"{k}.json"), str(VORSCHAU_GROESSE), str(ziel)]
        else:
            ziel = bundle / "Grundbestand" / "thumbnails" / f"{k}.png"
            befehl = [zeichner, str(bundle), k, str(THUMBNAIL_GROESSE), str(ziel)]
        ziel.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(befehl, check=True)


def main():
    argumente = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumente.add_argument("--bundle", type=pathlib.Path, default=BUNDLE)
    argumente.add_argument("--zeichner", help="the drawing program; without it no picture is drawn")
    argumente.add_argument("--pruefen", action="store_true", help="check only, write nothing")
    a = argumente.parse_args()

    datei = a.bundle / "Grundbestand" / "index.json"
    text = datei.read_text(encoding="utf-8")
    index = json.loads(text)
    neu = aufgefrischt(index)
    neuer_text = json.dumps(neu, ensure_ascii=False, indent=2) + "\n"
    if a.pruefen:
        probleme = fehlende_dateien(a.bundle, neu)
        if neuer_text != text:
            probleme.insert(0, f"{datei} is not current: run {pathlib.Path(__file__).name}")
        for p in probleme:
            print(p, file=sys.stderr)
        return 1 if probleme else 0
    if neuer_text != text:
        datei.write_text(neuer_text, encoding="utf-8")
    if a.zeichner:
        zeichne(a.zeichner, a.bundle, neu)
    for p in fehlende_dateien(a.bundle, neu):
        print(p, file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())

// The usage text of the help answer: one constant text, one line per entry of this table.
#include "kelvocad-cli/Runner.hpp"

#include <array>
#include <string_view>

namespace kelvo::cli {

namespace {

// Syntax from column 3, descriptions from column 45; continuation lines indented by 44 spaces.
constexpr std::array<std::string_view, 359> zeilen{
    "kelvocad-cli <befehl> [optionen]",
    "",
    "Befehle:",
    "  neu --titel <titel> --ziel <pfad.qvcad> [--geschosshoehe mm] [--nordwinkel grad]",
    "                                            Legt ein leeres Dokument an; ohne --titel heißt es "
    "\"Unbenannt\".",
    "                                            Ein Geschoss EG (2800 mm) und die Ebenen grundriss, "
    "moeblierung, elektro.",
    "                                            --geschosshoehe und --nordwinkel wie bei geschoss-anlegen "
    "und dokument-aendern.",
    "                                            Ein vorhandenes Ziel wird ersetzt (atomar, nicht gegen die "
    "Sperre",
    "                                            eines anderen Programms). Antwort: dokument, titel.",
    "                                            --geschosshoehe muss größer 0 sein; --nordwinkel muss "
    "endlich sein.",
    "                                            Die Datei ist ein .qvcad-Container mit meta.json und "
    "document.json.",
    "  lesen <pfad.qvcad>                        Titel, Anzahl der Elemente je Art und die Geschosse",
    "                                            (Name, ID, Höhenlage und Höhe in mm).",
    "                                            Ändert und sichert nichts. Antwort: titel, zaehlung "
    "(geschosse,",
    "                                            ebenen, waende, …, daecher, treppen, jede Elementart), "
    "geschosse.",
    "                                            Fehlt die Datei oder ist sie nicht lesbar, wird abgelehnt.",
    "                                            IDs stehen in Großbuchstaben; Höhen in Millimetern.",
    "  flaechenberechnung <pfad.qvcad> [--pdf <ziel.pdf>] [--csv <ziel.csv>] [--balkon <anteil>]",
    "                                            Wohnfläche nach WoFlV und Flächen nach DIN 277 je "
    "Geschoss und Gebäude.",
    "                                            --pdf und --csv schreiben die Berechnung zusätzlich als "
    "Datei;",
    "                                            --balkon ist der Anrechnungsfaktor für Balkone und "
    "Terrassen (Standard 0.25).",
    "                                            Antwort: flaechen (je Geschoss und Gebäude).",
    "                                            Die CSV schreibt Zahlen mit zwei Nachkommastellen.",
    "  raumbuch <pfad.qvcad> [--csv <ziel.csv>] [--dezimal komma|punkt]",
    "                                            Raumbuch: eine Zeile je Raum mit Nummer, Name, Geschoss, "
    "Fläche (m²),",
    "                                            Umfang und lichter Höhe (m), Volumen (m³), Nutzung und "
    "Bodenbelag.",
    "                                            --csv schreibt es zusätzlich als CSV-Datei "
    "(Semikolon-getrennt).",
    "                                            --dezimal komma schreibt Zahlen in der CSV mit "
    "Dezimalkomma.",
    "                                            Antwort: raumbuch (Zeilen in Dokumentreihenfolge).",
    "                                            Ohne Räume bleibt die CSV bei der Kopfzeile.",
    "                                            Die CSV hat 16 Spalten: Nummer, Name, Geschoss, Flächen, "
    "Umfang, Höhe,",
    "                                            Volumen, Ermittlung, Nutzung, Bodenbelag, Fußboden, "
    "Aufgaben, Foto.",
    "  foto-setzen <pfad.qvcad> --bild <datei> --bei x,y [--geschoss <name|id>]",
    "                                            [--raum <uuid>] [--blickrichtung <grad>] [--notiz <text>] "
    "[--datum yyyy-MM-dd]",
    "                                            Legt das Bild unverändert im Dokument ab und setzt einen "
    "Fotopunkt an x,y (mm).",
    "                                            Ohne --datum gilt das Aufnahmedatum aus den Exif-Daten des "
    "Bildes, sonst heute.",
    "                                            --blickrichtung in Grad, 0 = Osten, positiv gegen den "
    "Uhrzeigersinn (Standard 0).",
    "                                            --raum muss eine Raum-ID des Dokuments sein (siehe "
    "bauteile).",
    "                                            Antwort: foto (ID, Geschoss, Raum, Position, Datum, exif, "
    "Asset) und zaehlung.",
    "                                            Das Bild wird als assets/foto-<id>.<endung> im Dokument "
    "gespeichert.",
    "  foto-liste <pfad.qvcad> [--raum <uuid>] [--geschoss <name|id>]",
    "                                            Fotopunkte nach Aufnahmedatum, dann Notiz und ID; wahlweise "
    "nur eines Raums",
    "                                            und/oder eines Geschosses. Antwort: fotos (ID, Geschoss, "
    "Raum, Position,",
    "                                            Blickrichtung, Datum, Notiz, Asset).",
    "                                            Ohne Optionen alle Fotopunkte.",
    "  akte-hinzufuegen <pfad.qvcad> --raum <uuid> [--typ aufgabe|befund|entscheidung|notiz]",
    "                                            [--text <t>] [--status offen|erledigt] [--datum yyyy-MM-dd] "
    "[--gewerk <t>]",
    "                                            [--kosten <cent>] [--foto <uuid>]… [--inventar <uuid>]… "
    "[--verweis <t>]…",
    "                                            Legt einen Akteneintrag zu einem Raum an und sichert das "
    "Dokument.",
    "                                            --kosten in Cent als ganze Zahl ≥ 0; --foto, --inventar",
    "                                            und --verweis dürfen mehrfach stehen.",
    "                                            Antwort: id des neuen Eintrags und zaehlung.",
    "                                            --typ Standard notiz, --status Standard offen, --datum "
    "Standard heute.",
    "  akte-liste <pfad.qvcad> [--raum <uuid>] [--status offen|erledigt]",
    "                                            Akteneinträge, älteste zuerst; wahlweise nur eines Raums "
    "oder Status.",
    "                                            Antwort: akten (Raum, Typ, Status, Datum, Gewerk, Kosten in "
    "Cent, Text, Verweise).",
    "                                            Ohne Optionen alle Einträge.",
    "  akte-status <pfad.qvcad> --id <uuid> [--status offen|erledigt]",
    "                                            Setzt den Status eines Akteneintrags (Standard offen) und "
    "sichert das Dokument.",
    "                                            Antwort: zaehlung.",
    "                                            Ein unbekannter Eintrag wird abgelehnt.",
    "  inventar-hinzufuegen <pfad.qvcad> --gegenstand <t> [--menge <n>]",
    "                                            [--zustand gut|mittel|schlecht] [--wert <cent>] [--raum "
    "<uuid> | --lagerort <t>]",
    "                                            [--ziel-raum <uuid>] [--foto <uuid>]",
    "                                            Legt einen Inventareintrag in einem Raum oder im Lager an "
    "und sichert.",
    "                                            --wert je Stück in Cent; ohne --raum liegt der Gegenstand "
    "im Lager.",
    "                                            --menge Standard 1, --zustand Standard gut. Antwort: id und "
    "zaehlung.",
    "                                            --ziel-raum nennt den Raum, in den der Gegenstand kommen "
    "soll.",
    "  inventar-liste <pfad.qvcad> [--raum <uuid>] [--lager]",
    "                                            Inventar eines Raums, des Lagers (--lager) oder das ganze "
    "Inventar.",
    "                                            Der Dokumentpfad muss vor --lager stehen.",
    "                                            Antwort: inventar (Bezeichnung, Menge, Zustand, Wert in "
    "Cent, Ort).",
    "                                            Ohne Optionen das ganze Inventar.",
    "  inventar-csv <pfad.qvcad> --ziel <datei.csv> [--raum <uuid>]",
    "                                            Schreibt die Inventarliste als CSV-Datei mit einer "
    "Summenzeile am Ende.",
    "                                            Antwort: datei.",
    "  fortschritt-setzen <pfad.qvcad> --bauteil <uuid> --zustand bestand|abbruch|neu",
    "                                            [--datum yyyy-MM-dd] [--foto <uuid>]",
    "                                            Trägt den Zustand eines Bauteils in den Sanierungsstand des "
    "Datums ein",
    "                                            (ohne --datum: heute) und sichert das Dokument.",
    "                                            Antwort: id des Stands und zaehlung.",
    "  fortschritt-liste <pfad.qvcad>            Sanierungsstände, älteste zuerst, mit Anzahl der Einträge.",
    "                                            Antwort: staende.",
    "  baustelle-anlegen <pfad.qvcad> --titel <t> (--bei x,y | --umriss x,y;x,y;x,y[;…])",
    "                                            [--gewerk <t>] [--status geplant|laufend|abgeschlossen] "
    "[--von yyyy-MM-dd]",
    "                                            [--bis yyyy-MM-dd] [--geschoss <name|id>] [--verweis <t>] "
    "[--foto <uuid>]…",
    "                                            Legt eine Baustelle als Punkt oder Umriss an und sichert "
    "das Dokument.",
    "                                            --bis darf nicht vor --von liegen.",
    "                                            Die Baustelle liegt auf der Ebene baustellen. Antwort: id, "
    "geschoss und zaehlung.",
    "                                            Ein Umriss braucht mindestens drei Punkte.",
    "  baustelle-liste <pfad.qvcad> [--geschoss <name|id>]",
    "                                            Baustellen nach Beginn, dann Titel; wahlweise nur eines "
    "Geschosses.",
    "                                            Antwort: baustellen (Titel, Gewerk, Status, Zeitraum, "
    "Lage).",
    "                                            Ohne --geschoss alle Baustellen.",
    "  gelaende-anlegen <pfad.qvcad> --name <n> --flaeche <name>:x,y;x,y;x,y[;…]",
    "                                            --punkt x,y,h [--punkt x,y,h]… [--geschoss <name|id>]",
    "                                            Legt ein Gelände mit einer Fläche und Höhenpunkten (mm) an "
    "und sichert.",
    "                                            Die Höhen zwischen den Punkten werden dreieckweise "
    "interpoliert.",
    "                                            Der Umriss braucht mindestens drei Punkte; h ist die Höhe "
    "in mm.",
    "                                            Antwort: id (mit --geschoss auch geschoss) und zaehlung.",
    "                                            Das Gelände liegt auf der Ebene gelaende.",
    "  gelaende-hoehe <pfad.qvcad> --gelaende <name|id> --bei x,y",
    "                                            Geländehöhe an x,y; --gelaende: Name oder Anfang der ID.",
    "                                            Antwort: meldung mit der Höhe in ganzen Millimetern.",
    "  geschoss-anlegen <pfad.qvcad> --name <n> [--hoehenlage mm] [--geschosshoehe mm]",
    "                                            Legt ein Geschoss an: Höhenlage (Standard 0, darf negativ "
    "sein) und",
    "                                            Geschosshöhe (Standard 2800, größer 0). Der Name muss neu "
    "sein.",
    "                                            Antwort: id, geschoss, zaehlung.",
    "                                            Ein Name, der sich nur in Groß- und Kleinschreibung "
    "unterscheidet, ist neu.",
    "                                            Die Höhenlage zählt ab Null des Gebäudes.",
    "  wand-anlegen <pfad.qvcad> --von x,y --bis x,y [--dicke mm] [--hoehe mm]",
    "                                            [--basis mm] [--material t] [--geschoss <name|id>]",
    "                                            Legt eine gerade Wand an, die Achse mittig (Standard 200 mm "
    "dick).",
    "                                            Ohne --hoehe gilt die Geschosshöhe; --basis setzt die "
    "Unterkante relativ",
    "                                            zum Geschoss (negativ = tiefer) und muss unter der "
    "Oberkante liegen.",
    "                                            Ohne --geschoss das erste Geschoss; ein leeres Dokument "
    "bekommt EG.",
    "                                            Die Wand wird nicht mit anderen verbunden und bildet keinen "
    "Raum.",
    "                                            Antwort: id, geschoss, hoehe, hoeheQuelle "
    "(option|geschoss), zaehlung.",
    "                                            --von und --bis als x,y in Millimetern, z. B. --von 0,0 "
    "--bis 4000,0;",
    "                                            sie müssen verschieden sein. --dicke und --hoehe größer 0.",
    "                                            --material ist ein freier Text; der Schnittstil ist "
    "vollwand.",
    "                                            Die Meldung nennt Achslänge und Höhe in ganzen Millimetern.",
    "  geschoss-aendern <pfad.qvcad> --geschoss <name|id> [--name <n>] [--hoehenlage mm] [--geschosshoehe "
    "mm]",
    "                                            Ändert Name, Höhenlage oder Geschosshöhe eines Geschosses; "
    "mindestens ein Feld.",
    "                                            Wände behalten ihre Höhe; neue Wände ohne --hoehe nehmen "
    "die neue Geschosshöhe.",
    "                                            --geschoss sucht zuerst den Namen, dann die ID.",
    "                                            Antwort: id, geschoss, zaehlung.",
    "                                            Ein Name, den ein anderes Geschoss trägt, wird abgelehnt.",
    "                                            Die Meldung nennt die geänderten Felder und die neuen "
    "Werte.",
    "  plan-einstellen <pfad.qvcad> --geschoss <n> [--nordwinkel grad] [--massstab 20|50|100|200|einpassen]",
    "                                            Stellt Nordpfeil und Maßstab des Grundrissplans eines "
    "Geschosses ein;",
    "                                            legt den Plan an, wenn das Geschoss noch keinen hat.",
    "                                            einpassen passt den Plan ins Blatt statt eines festen "
    "Maßstabs.",
    "                                            Antwort: meldung mit den geänderten Feldern.",
    "                                            --nordwinkel in Grad, 0 = Norden oben, im Uhrzeigersinn.",
    "                                            Der Plan gehört zum Geschoss --geschoss (Name oder ID).",
    "  plan-einstellen <pfad.qvcad> --geschoss <n> --art grundriss|ansicht [--richtung n|s|o|w]",
    "                                            Wählt den Planinhalt: Grundriss oder Ansicht aus einer "
    "Himmelsrichtung.",
    "                                            Eine Ansicht zeigt die Fassade von der gewählten Seite "
    "(Standard n).",
    "  plan-fenster <pfad.qvcad> --geschoss <n> (--add art,x,y,breite,hoehe,nenner[,titel] | --leeren)",
    "                                            Fügt dem Plan des Geschosses ein Ansichtsfenster hinzu oder "
    "leert die Liste.",
    "                                            art: grundriss, plan, dreiD oder detail; x, y, breite, "
    "hoehe in Blatt-mm;",
    "                                            nenner 20, 50, 100 oder 200; der Titel darf Kommas "
    "enthalten.",
    "                                            Antwort: meldung mit Art, Maßstab und Anzahl der Fenster im "
    "Blatt.",
    "                                            --leeren entfernt alle Fenster des Plans.",
    "  dokument-aendern <pfad.qvcad> [--nordwinkel grad] [--titel t]",
    "                                            Setzt Nordwinkel (Grad, 0 = Norden oben, im Uhrzeigersinn) "
    "oder Titel;",
    "                                            auch `neu --nordwinkel`. Die Geschosshöhe eines neuen "
    "Dokuments setzt",
    "                                            `neu --geschosshoehe mm`.",
    "                                            Mindestens eine Option. Antwort: meldung mit den geänderten "
    "Feldern.",
    "                                            Der Nordwinkel wird nicht auf 0 bis 360 gekürzt.",
    "  stapel <pfad.qvcad> --eingabe <datei.jsonl>",
    "                                            Führt viele Befehle auf einem Dokument aus: eine Zeile je "
    "Befehl als",
    "                                            JSON-Objekt mit \"befehl\" und den Optionen als Feldern "
    "(\"_\" wird \"-\"),",
    "                                            z. B. "
    "{\"befehl\":\"wand-anlegen\",\"von\":[0,0],\"bis\":[4000,0],\"ref\":\"w1\"}.",
    "                                            Erlaubt: geschoss-anlegen, geschoss-aendern, wand-anlegen, "
    "oeffnung-anlegen,",
    "                                            raum-anlegen, symbol-anlegen. \"ref\" benennt das neue "
    "Element, \"@name\"",
    "                                            verweist später darauf. Leere Zeilen und Zeilen mit # "
    "zählen mit, laufen nicht.",
    "                                            Alles oder nichts: ein Fehler nennt die Zeile, gesichert "
    "wird nur einmal am Ende.",
    "                                            Antwort: ergebnisse (zeile, befehl, id, ref, meldung) und "
    "zaehlung.",
    "                                            Beispiel einer Öffnung in der Wand w1:",
    "                                            "
    "{\"befehl\":\"oeffnung-anlegen\",\"wand\":\"@w1\",\"abstand\":1000,\"breite\":900}",
    "                                            Listen von Punkten als [[x,y],[x,y],…]; true setzt einen "
    "Schalter wie",
    "                                            --aus-waenden, false lässt ihn weg. \"loch\" mit mehreren "
    "Umrissen gibt",
    "                                            mehrere --loch. Eine abgelehnte Zeile lässt die Datei "
    "unverändert.",
    "                                            Zahlen wie 2800.0 werden als 2800 übergeben.",
    "                                            Ohne JSON-Objekt oder \"befehl\", doppelte ref-Namen, "
    "unbekannte @Verweise: Abbruch.",
    "                                            --eingabe - liest die Standardeingabe; höchstens 256 MiB, "
    "je Zeile 1 MiB.",
    "  raum-anlegen <pfad.qvcad> (--umriss x,y;x,y;x,y… [--licht | --wanddicke mm]",
    "                                            | --aus-waenden (--bei x,y | --umriss …)) [--loch "
    "x,y;x,y;…]…",
    "                                            [--name t] [--nummer t] [--lichte-hoehe mm] [--fussboden "
    "mm]",
    "                                            [--decke absolut|mitwandern] [--ermittlung "
    "licht|din277|din277bgf|woflv]",
    "                                            [--nutzung t] [--bodenbelag t] [--patmuster <name>] "
    "[--gefaelle dx,dy,mm]",
    "                                            [--geschoss <name|id>]",
    "                                            Legt einen Raum an. --umriss ist der Achsumriss der "
    "umgebenden Wände",
    "                                            (lichtes Maß mit --wanddicke, sonst der häufigsten "
    "Wanddicke, sonst 200 mm);",
    "                                            mit --licht ist der Umriss schon das lichte Maß. "
    "--aus-waenden sucht den",
    "                                            geschlossenen Wandring um --bei (oder mit dem Achsumriss "
    "--umriss).",
    "                                            --lichte-hoehe Standard 2500; --fussboden relativ zum "
    "Geschoss (negativ =",
    "                                            tiefer); --decke absolut hält die Decke, mitwandern "
    "(Standard) folgt dem Boden.",
    "                                            --loch darf mehrfach stehen; --patmuster: ANSI31, ANSI32, "
    "ANSI33, ANSI34,",
    "                                            KELV-GESTRICHELT; --gefaelle: Richtung dx,dy und "
    "Höhenunterschied in mm.",
    "                                            Antwort: id, geschoss, zaehlung; meldung nennt die Fläche "
    "in m².",
    "                                            Mit --aus-waenden bekommt der Raum die Wände des Rings als "
    "Quelle; ein",
    "                                            Ring, der schon einen Raum hat, wird nicht noch einmal "
    "belegt.",
    "                                            Die Punkte eines Umrisses stehen als x,y;x,y;… in "
    "Millimetern, ein",
    "                                            abschließendes ; wird ignoriert; mindestens drei Punkte.",
    "                                            --name (Standard Raum) und --nummer erscheinen im Raumbuch.",
    "                                            --ermittlung Standard licht.",
    "  bauteile <pfad.qvcad>                     Alle Elemente mit Art, ID, Ebene, Geschoss und Hauptmaßen:",
    "                                            Wände, Öffnungen, Dachfenster, Räume, Linien, Bögen, "
    "Polylinien, Symbole,",
    "                                            Dächer und Gauben.",
    "                                            Antwort: bauteile (art, id, ebene, geschoss, detail).",
    "                                            Reihenfolge: nach Art, innerhalb der Art wie im Dokument.",
    "                                            Die IDs dienen bauteil-aendern, bauteil-loeschen und den "
    "Ändern-Befehlen.",
    "  oeffnung-anlegen <pfad.qvcad> --wand <uuid> --abstand mm --breite mm",
    "                                            [--art tuer|fenster|durchgang] [--hoehe mm] [--bruestung "
    "mm]",
    "                                            [--anschlag links|rechts] [--aufschlag innen|aussen] "
    "[--geschoss <name|id>]",
    "                                            Setzt eine Tür, ein Fenster oder einen Durchgang in eine "
    "Wand; --abstand ist",
    "                                            die Mitte auf der Achse ab dem Wandanfang. Höhe und "
    "Brüstung ohne Option je",
    "                                            nach Art; eine negative Brüstung zählt ab der "
    "Geschossunterkante.",
    "                                            Die Öffnung muss auf die Wand passen (--abstand bis zur "
    "Achslänge).",
    "                                            Antwort: id, geschoss, hoehe, hoeheQuelle, bruestung, "
    "bruestungQuelle.",
    "                                            Standard: Tür 2000 mm hoch ohne Brüstung, Fenster 1200 mm "
    "hoch mit",
    "                                            Brüstung 900 mm, Durchgang 2000 mm; --anschlag links, "
    "--aufschlag innen.",
    "                                            Die Wand-ID liefern wand-anlegen und bauteile.",
    "  oeffnung-anlegen <pfad.qvcad> --dach <uuid> --abstand mm [--w mm] --breite mm [--hoehe mm]",
    "                                            Setzt ein Dachfenster in ein Dach: --abstand entlang des "
    "Firsts ab der",
    "                                            Dachmitte, --w quer dazu (das Vorzeichen wählt die "
    "Dachseite).",
    "                                            Antwort: id und zaehlung.",
    "  dach-anlegen <pfad.qvcad> (--von x,y --bis x,y | --umriss x,y;x,y;…)",
    "                                            [--form satteldach|pultdach|walmdach|krueppelwalm] "
    "[--neigung grad]",
    "                                            [--traufhoehe mm] [--ueberstand mm] [--einzug mm] "
    "[--geschoss <name|id>]",
    "                                            Legt ein Dach über einem Rechteck (--von/--bis) oder einem "
    "achsparallelen",
    "                                            Umriss an; Standard Satteldach mit 35°; --einzug nur für "
    "Krüppelwalm.",
    "                                            Ein Umriss braucht mindestens sechs Punkte und "
    "achsparallele Kanten.",
    "                                            Antwort: id, geschoss, zaehlung.",
    "                                            --neigung größer 0 und kleiner 90 Grad; --traufhoehe und "
    "--ueberstand",
    "                                            Standard 500 mm, Werte bis 0 gelten als 0.",
    "  dachfenster-anlegen <pfad.qvcad> --dach <id> --u mm --breite mm [--w mm] [--hoehe mm]",
    "                                            Setzt ein Dachfenster an die Dachkoordinaten u (entlang des "
    "Firsts) und w",
    "                                            (quer dazu, Standard 0); Höhe Standard 800 mm.",
    "                                            Der Punkt muss auf der Dachfläche liegen. Antwort: id, "
    "zaehlung.",
    "  gaube-anlegen <pfad.qvcad> --dach <id> --u mm --breite mm [--w mm] [--tiefe mm]",
    "                                            [--hoehe mm] [--typ "
    "schleppgaube|giebelgaube|flachdachgaube|fledermausgaube]",
    "                                            Setzt eine Gaube auf ein Dach; Standard Schleppgaube, "
    "--breite größer 0.",
    "                                            --w Standard 0, --tiefe Standard 1500, --hoehe Standard "
    "1200.",
    "                                            Antwort: id, geschoss, zaehlung.",
    "                                            u und w sind die Dachkoordinaten der Gaubenmitte.",
    "  gaube-aendern <pfad.qvcad> --id <uuid> [--typ t] [--u mm] [--w mm] [--breite mm] [--tiefe mm] "
    "[--hoehe mm]",
    "                                            Ändert Typ, Lage oder Maße einer Gaube; Maße unter 300 mm "
    "werden angehoben.",
    "                                            Antwort: id, zaehlung.",
    "  giebel-anlegen <pfad.qvcad> --dach <id> [--seite 1|-1] [--stil putz|schalung|fachwerk]",
    "                                            Legt eine Giebelwand an einem Ende eines Sattel- oder "
    "Pultdachs an;",
    "                                            je Seite höchstens eine.",
    "                                            Walm- und Krüppelwalmdächer haben keinen Giebel. Antwort: "
    "id.",
    "                                            --seite -1 wählt das andere Dachende; --stil Standard putz.",
    "  symbol-anlegen <pfad.qvcad> --id <katalogId> --bei x,y[,z] [--drehung grad] [--skalierung f] "
    "[--geschoss <name|id>]",
    "                                            Setzt ein Katalogsymbol an den Punkt (mm); Drehung in Grad, "
    "Skalierung ab 0,001.",
    "                                            Die Katalog-ID steht im Symbolkatalog; z ist die Höhe über "
    "dem Geschoss.",
    "                                            Antwort: id, geschoss, zaehlung.",
    "                                            --skalierung Standard 1, --drehung Standard 0.",
    "                                            Ohne --geschoss das erste Geschoss.",
    "  bauteil-aendern <pfad.qvcad> --id <uuid> [--von x,y] [--bis x,y] [--dicke mm]",
    "                                            [--hoehe mm] [--basis mm] [--material t] [--geschoss "
    "<name|id>] [--abstand mm]",
    "                                            [--breite mm] [--bruestung mm] [--art t] [--anschlag t] "
    "[--aufschlag t]",
    "                                            [--name t] [--nummer t] [--umriss x,y;…] [--lichte-hoehe "
    "mm] [--fussboden mm]",
    "                                            [--ermittlung t] [--nutzung t] [--bodenbelag t] [--gefaelle "
    "dx,dy,mm|keins]",
    "                                            [--symbol-id t] [--drehung grad]",
    "                                            Ändert Felder einer Wand, Öffnung, eines Raums oder "
    "Symbols. Ein Feld, das",
    "                                            nicht zur Art passt, bricht den Befehl mit Namen ab.",
    "                                            Antwort: zaehlung; meldung nennt die geänderten Felder.",
    "                                            --gefaelle keins (oder eben) entfernt das Gefälle eines "
    "Raums.",
    "                                            Die Änderung wirkt nur auf das genannte Element; verbundene "
    "Wände",
    "                                            folgen nicht.",
    "  bauteil-loeschen <pfad.qvcad> --id <uuid>",
    "                                            Löscht ein Element; Öffnungen einer Wand, Dachfenster und "
    "Gauben eines Dachs gehen mit.",
    "                                            Antwort: zaehlung; meldung nennt das gelöschte Element.",
    "                                            Räume behalten ihre Quellwände in der Liste.",
    "  bibliothek-liste --bestand <ordner>       Einträge der eigenen Bauteilbibliothek, nach Name.",
    "  bibliothek-aendern --bestand <ordner> --id <uuid> [--stichworte a,b,…]",
    "                                            [--beschreibung <t>] [--darstellung3d <datei>] "
    "[--wandansicht <datei>]",
    "                                            [--kachel mm]",
    "                                            Ändert die genannten Felder eines Bibliothekseintrags "
    "(mindestens eines).",
    "                                            Dateinamen ohne Ordner, im Ordner KelvoCAD-Bibliothek des "
    "Bestands; leer entfernt sie.",
    "                                            Antwort: id. --kachel 0 entfernt die Kachelgröße.",
    "                                            --stichworte werden an Kommas getrennt, leere entfallen.",
    "  vorlage --art wohnung|einfamilienhaus|werkstatt|einzelraum|tisch|regal|schrank|druckteil",
    "                                            [--zimmer n] [--flaeche m²] [--geschosse n] [--breite mm] "
    "[--tiefe mm]",
    "                                            [--hoehe mm] [--tor] [--moebel] [--raumnamen] "
    "[--keine-oeffnungen]",
    "                                            [--ziel <pfad.qvcad>]",
    "                                            Erzeugt ein Startdokument der Art und nennt Räume und "
    "Fläche; gesichert wird",
    "                                            nur mit --ziel.",
    "                                            Antwort: vorlage (Art, Räume mit Fläche, Gesamtfläche).",
    "                                            tisch, regal, schrank und druckteil sind Möbel- und "
    "Druckvorlagen",
    "                                            ohne Räume.",
    "                                            Ohne --ziel wird nur zusammengefasst und nichts "
    "geschrieben.",
    "  dxf-exportieren <pfad.qvcad> --ziel <pfad.dxf> [--version r12|2000]",
    "                                            Schreibt das Modell als DXF (Standard R12).",
    "                                            Antwort: datei.",
    "  dxf-importieren <pfad.dxf> --ziel <pfad.qvcad>",
    "                                            Liest Linien und Layer einer DXF-Datei in ein neues "
    "Dokument; nicht",
    "                                            abbildbare Objekte werden gezählt.",
    "                                            Antwort: dokument, verluste je Objektart.",
    "                                            Der Titel des neuen Dokuments ist der Dateiname ohne "
    "Endung.",
    "  vindrel-importieren <pfad.json> --ziel <pfad.qvcad>",
    "                                            Liest eine vindrel-light-Datei (Version 1) in ein neues "
    "Dokument.",
    "                                            Antwort: dokument, zaehlung.",
    "  lhzd-importieren <pfad.lhzd> --ziel <pfad.qvcad>",
    "                                            Liest ein Live-Home-3D-Projekt in ein neues Dokument; "
    "übersprungene",
    "                                            Elementtypen werden gezählt.",
    "                                            Antwort: dokument, typen je Elementtyp.",
    "  glb-exportieren <pfad.qvcad> --ziel <pfad.glb> [--geschoss <name|id>]",
    "                                            Schreibt das Modell als glTF 2.0 binär, wahlweise nur ein "
    "Geschoss.",
    "                                            Antwort: datei.",
    "                                            Ohne 3D-Inhalt wird nichts geschrieben.",
    "  obj-exportieren <pfad.qvcad> --ziel <pfad.obj>",
    "                                            Schreibt das Modell als Wavefront OBJ.",
    "                                            Antwort: datei.",
    "                                            Durchdringen sich Wände, nennt die Meldung bis zu drei "
    "Paare.",
    "  stl-exportieren <pfad.qvcad> --ziel <pfad.stl> [--genauigkeit fein|standard|schnell]",
    "                                            Schreibt das Modell als binäres STL.",
    "                                            Antwort: datei.",
    "                                            --genauigkeit Standard standard.",
    "  3mf-exportieren <pfad.qvcad> --ziel <pfad.3mf> [--genauigkeit fein|standard|schnell]",
    "                                            Schreibt das Modell als 3MF-Paket; Mesh-Exporte melden sich "
    "durchdringende",
    "                                            Wände als Hinweis.",
    "                                            Antwort: datei.",
    "  plan-exportieren <pfad.qvcad> --ziel <pfad.pdf> [--massstab 20|50|100|200]",
    "                                            [--format a4|a3|a2|a1] [--geschoss <name|id>] [--nordwinkel "
    "grad]",
    "                                            [--stand yyyy-MM-dd]",
    "                                            Schreibt die Planblätter als ein PDF, ohne --geschoss eines "
    "je "
    "Geschoss. Die Sprache",
    "                                            des Plankopfs kommt aus KELVOCAD_LANG, sonst vom System. "
    "Passt der Plan",
    "                                            nicht aufs Blatt, nennt die Antwort den Überstand und "
    "schreibt nichts.",
    "                                            Antwort: datei, bei Überstand abschnitt.",
    "                                            --stand zeigt den Sanierungsstand des Datums im Plan.",
    "  rendern <pfad.qvcad> --ziel <ordner> [--preset schnell|gut|praesentation]",
    "                                            [--kamera iso|frontal|vogel|raumpunkt] [--engine "
    "zyklen|eevee] "
    "[--aufloesung BxH]",
    "                                            [--turntable [n]] [--blender-skript <datei.py>]",
    "                                            Rendert das Modell mit Blender in den Ordner (.blend und "
    "Bilder).",
    "                                            Blender: KELVOCAD_BLENDER_PFAD oder der Suchpfad. "
    "--blender-skript führt",
    "                                            das angegebene Python-Skript in Blender aus.",
    "                                            Ohne Blender: blender false und ein Hinweis. Antwort: "
    "render.",
    "                                            --turntable n rendert n Bilder im Kreis (0 = 12).",
    "                                            --preset Standard schnell, --kamera Standard vogel.",
    "  konvertieren <quelle.glb|blend|qvcad> --ziel <pfad> --format fbx|usd|usdz|obj",
    "                                            Wandelt über Blender in ein anderes 3D-Format.",
    "                                            Antwort: konvertierung.",
    "                                            Ohne Blender: blender false.",
    "  referenz-importieren <quelle.glb|blend> --ziel <pfad.qvcad> [--massstab mm]",
    "                                            Liest das Netz über Blender als Mesh-Referenz in das "
    "Zieldokument;",
    "                                            --massstab: Millimeter je Dateieinheit (Standard 1000).",
    "                                            Antwort: dokument und zaehlung.",
    "                                            Eine vorhandene Referenz derselben Quelle wird ersetzt.",
    "  skalieren --elemente <id>[,<id>] --faktor <f> [--bezug x,y] <pfad.qvcad>",
    "  strecken --elemente <id>[,…] --fenster x,y;x,y [--dx mm] [--dy mm] <pfad.qvcad>",
    "  versatz --elemente <id>[,…] --abstand mm [--seite links|rechts] <pfad.qvcad>",
    "  abrunden --elemente <id1>,<id2> --radius mm <pfad.qvcad>",
    "  fase --elemente <id1>,<id2> --abstand mm <pfad.qvcad>",
    "  trimmen --elemente <kante>,<ziel> [--entferne start|ende] <pfad.qvcad>",
    "  verlaengern --elemente <grenze>,<ziel> <pfad.qvcad>",
    "                                            Ändern: Elemente sind Linien, Bögen, Polylinien und Wände "
    "(IDs aus `bauteile`).",
    "                                            skalieren um den Faktor um --bezug (Standard: Mitte der "
    "Auswahl);",
    "                                            strecken verschiebt die Punkte im Fenster um --dx/--dy;",
    "                                            versatz legt eine parallele Kopie im Abstand an;",
    "                                            abrunden und fase verbinden zwei Linien, Bögen oder "
    "Polylinien mit Bogen oder Schräge (keine Wände);",
    "                                            trimmen kürzt das Ziel an der Kante, verlaengern verlängert "
    "das Ziel bis zur Grenze.",
    "                                            Das Ergebnis wird gesichert; die IDs stehen in "
    "\"elemente\".",
    "                                            Die Reihenfolge der IDs zählt bei abrunden, fase, trimmen "
    "und verlaengern.",
    "                                            Der Dokumentpfad steht hier am Ende, darf aber überall "
    "stehen.",
    "  bild-export <pfad.qvcad> --ziel <png> [--kamera iso|vogel|frontal] [--aufloesung BxH]",
    "                                            [--geschoss <name|id>] [--bis-geschoss <name|id>]",
    "                                            Zeichnet die 3D-Ansicht ohne Fenster in eine PNG-Datei "
    "(Standard 1600×1200).",
    "                                            Antwort: datei.",
    "                                            --aufloesung zwischen 64 und 8192 Pixeln je Seite.",
    "  belege <ordner>                           Schreibt die vier Belegbilder der Programmansichten als PNG "
    "in den Ordner.",
    "                                            Antwort: meldung mit den geschriebenen Dateien.",
    "",
    "Koordinaten und Maße in Millimetern. Ungültige Zahlen bricht den Befehl ab.",
};

} // namespace

// Hands out the table itself, without a copy. The array has static storage duration, so the span
// and the views in it stay valid for the whole run. The array's length is written out by hand: one
// entry too many does not compile, but one too few compiles and leaves empty views at the end,
// which come out as blank lines here and in `nutzungstext`. Adjacent literals without a comma
// between them form one entry, so a lost comma merges two lines and shortens the table in the same
// silent way.
std::span<const std::string_view> Runner::nutzungszeilen() {
    return zeilen;
}

// Joins the table into one string on the first call and returns a reference to that same string on
// every call, so a caller may keep the reference instead of copying the text. The lines come from
// the same array as `nutzungszeilen`, so a change to the table shows in both and the two cannot
// drift apart.
const std::string& Runner::nutzungstext() {
    // A function-local static is initialised once, even when several threads make the first call
    // together; the others wait until the lambda is done. Calling the lambda on the spot lets the
    // string be const although it is built in a loop. If an allocation throws while it is being
    // built, the static counts as not initialised and the next call starts again.
    static const std::string text = [] {
        std::string t;
        // Goes by index rather than by element because the separator depends on the position. The
        // order of the table is the order of the output, so a continuation line has to follow its
        // command directly in the array.
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            // The break goes before each entry except the first, so the text neither starts nor
            // ends with one: 359 entries give 358 breaks. Whoever prints the text adds the final
            // line break if one is wanted. An empty entry adds nothing but its break and so shows
            // as a blank line: the first three entries become "kelvocad-cli <befehl> [optionen]",
            // a blank line and "Befehle:".
            if (i > 0) t += '\n';
            // Appends the view's bytes unchanged, with the leading spaces that form the columns;
            // nothing is wrapped or aligned here, so the layout rests on the literals alone.
            // Letters such as "ä" take more than one byte in UTF-8, so the length of an entry in
            // bytes is not its width on screen.
            t += zeilen[i];
        }
        return t;
    }();
    // The string lives until the static objects are destroyed at the end of the program, so the
    // reference outlasts this call.
    return text;
}

} // namespace kelvo::cli

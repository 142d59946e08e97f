// The command table and the usage text written from it.
#include "kelvocad-cli/Befehlstabelle.hpp"
#include "kelvocad-cli/RunnerAendern.hpp"
#include "kelvocad-cli/RunnerAkten.hpp"
#include "kelvocad-cli/RunnerBelege.hpp"
#include "kelvocad-cli/RunnerBericht.hpp"
#include "kelvocad-cli/RunnerBibliothek.hpp"
#include "kelvocad-cli/RunnerBild.hpp"
#include "kelvocad-cli/RunnerDXF.hpp"
#include "kelvocad-cli/RunnerDokumentAendern.hpp"
#include "kelvocad-cli/RunnerExport.hpp"
#include "kelvocad-cli/RunnerImport.hpp"
#include "kelvocad-cli/RunnerPlan.hpp"
#include "kelvocad-cli/RunnerRender.hpp"
#include "kelvocad-cli/RunnerVorlagenBau.hpp"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

namespace kelvo::cli {

namespace {

// A handler of a row: a member of the runner without arguments or a function taking the runner.
template <auto F> Antwort aufruf(Runner& r) {
    // The test is made at compile time, once per handler named in the table. It has to be `if
    // constexpr`: the branch not taken is discarded without being instantiated, whereas with a
    // plain `if` both would have to compile, and neither `F(r)` on a member pointer nor `r.*F` on
    // a free function does. Each handler thus becomes its own function with the one signature that
    // `ausfuehren` takes, so `&Runner::neu` and `raumbuch` fit the same column. A handler that
    // needs further arguments cannot go through here.
    if constexpr (std::is_member_function_pointer_v<decltype(F)>)
        return (r.*F)();
    else
        return F(r);
}

// The modify operations run as one group: the word names the operation.
Antwort verformenNachWort(Runner& r) {
    // The result of `verformenArt` is dereferenced without a check. This holds because
    // `befehlFuer` picks the row of this handler only for a word for which `verformenArt` has a
    // value. The precondition is therefore that `r.befehl` is the very word the row was looked up
    // with. Calling the handler for another word would dereference an empty result. The operation
    // has to be worked out again at run time because the row is shared and carries no word of its
    // own.
    return verformen(r, *verformenArt(r.befehl));
}

// In the usage text's order; ifc-exportieren and the help have no entry, the modify operations share one.
constexpr Befehl tabelle[] = {
    {.wort = "neu",
     .ausfuehren = aufruf<&Runner::neu>,
     .nutzung = {"  neu --titel <titel> --ziel <pfad.qvcad> [--geschosshoehe mm] [--nordwinkel grad]\n"
                 "Legt ein leeres Dokument an; ohne --titel heißt es \"Unbenannt\".\n"
                 "Ein Geschoss EG (2800 mm) und die Ebenen grundriss, moeblierung, elektro.\n"
                 "--geschosshoehe und --nordwinkel wie bei geschoss-anlegen und dokument-aendern.\n"
                 "Ein vorhandenes Ziel wird ersetzt (atomar, nicht gegen die Sperre\n"
                 "eines anderen Programms). Antwort: dokument, titel.\n"
                 "--geschosshoehe muss größer 0 sein; --nordwinkel muss endlich sein.\n"
                 "Die Datei ist ein .qvcad-Container mit meta.json und document.json."},
     .ohneWert = {"ziel"}},
    {.wort = "lesen",
     .ausfuehren = aufruf<&Runner::lesen>,
     .nutzung = {"  lesen <pfad.qvcad>\tTitel, Anzahl der Elemente je Art und die Geschosse\n"
                 "(Name, ID, Höhenlage und Höhe in mm).\n"
                 "Ändert und sichert nichts. Antwort: titel, zaehlung (geschosse,\n"
                 "ebenen, waende, …, daecher, treppen, jede Elementart), geschosse.\n"
                 "Fehlt die Datei oder ist sie nicht lesbar, wird abgelehnt.\n"
                 "IDs stehen in Großbuchstaben; Höhen in Millimetern."}},
    {.wort = "flaechenberechnung",
     .ausfuehren = aufruf<flaechenberechnung>,
     .nutzung =
         {"  flaechenberechnung <pfad.qvcad> [--pdf <ziel.pdf>] [--csv <ziel.csv>] [--balkon <anteil>]\n"
          "Wohnfläche nach WoFlV und Flächen nach DIN 277 je Geschoss und Gebäude.\n"
          "--pdf und --csv schreiben die Berechnung zusätzlich als Datei;\n"
          "--balkon ist der Anrechnungsfaktor für Balkone und Terrassen (Standard 0.25).\n"
          "Antwort: flaechen (je Geschoss und Gebäude).\n"
          "Die CSV schreibt Zahlen mit zwei Nachkommastellen."}},
    {.wort = "raumbuch",
     .ausfuehren = aufruf<raumbuch>,
     .nutzung = {"  raumbuch <pfad.qvcad> [--csv <ziel.csv>] [--dezimal komma|punkt]\n"
                 "Raumbuch: eine Zeile je Raum mit Nummer, Name, Geschoss, Fläche (m²),\n"
                 "Umfang und lichter Höhe (m), Volumen (m³), Nutzung und Bodenbelag.\n"
                 "--csv schreibt es zusätzlich als CSV-Datei (Semikolon-getrennt).\n"
                 "--dezimal komma schreibt Zahlen in der CSV mit Dezimalkomma.\n"
                 "Antwort: raumbuch (Zeilen in Dokumentreihenfolge).\n"
                 "Ohne Räume bleibt die CSV bei der Kopfzeile.\n"
                 "Die CSV hat 16 Spalten: Nummer, Name, Geschoss, Flächen, Umfang, Höhe,\n"
                 "Volumen, Ermittlung, Nutzung, Bodenbelag, Fußboden, Aufgaben, Foto."}},
    {.wort = "foto-setzen",
     .ausfuehren = aufruf<fotoSetzen>,
     .nutzung = {"  foto-setzen <pfad.qvcad> --bild <datei> --bei x,y [--geschoss <name|id>]\n"
                 "[--raum <uuid>] [--blickrichtung <grad>] [--notiz <text>] [--datum yyyy-MM-dd]\n"
                 "Legt das Bild unverändert im Dokument ab und setzt einen Fotopunkt an x,y (mm).\n"
                 "Ohne --datum gilt das Aufnahmedatum aus den Exif-Daten des Bildes, sonst heute.\n"
                 "--blickrichtung in Grad, 0 = Osten, positiv gegen den Uhrzeigersinn (Standard 0).\n"
                 "--raum muss eine Raum-ID des Dokuments sein (siehe bauteile).\n"
                 "Antwort: foto (ID, Geschoss, Raum, Position, Datum, exif, Asset) und zaehlung.\n"
                 "Das Bild wird als assets/foto-<id>.<endung> im Dokument gespeichert."},
     .ohneWert = {"bild", "bei"}},
    {.wort = "foto-liste",
     .ausfuehren = aufruf<fotoListe>,
     .nutzung = {"  foto-liste <pfad.qvcad> [--raum <uuid>] [--geschoss <name|id>]\n"
                 "Fotopunkte nach Aufnahmedatum, dann Notiz und ID; wahlweise nur eines Raums\n"
                 "und/oder eines Geschosses. Antwort: fotos (ID, Geschoss, Raum, Position,\n"
                 "Blickrichtung, Datum, Notiz, Asset).\n"
                 "Ohne Optionen alle Fotopunkte."}},
    {.wort = "akte-hinzufuegen",
     .ausfuehren = aufruf<akteHinzufuegen>,
     .nutzung = {"  akte-hinzufuegen <pfad.qvcad> --raum <uuid> [--typ aufgabe|befund|entscheidung|notiz]\n"
                 "[--text <t>] [--status offen|erledigt] [--datum yyyy-MM-dd] [--gewerk <t>]\n"
                 "[--kosten <cent>] [--foto <uuid>]… [--inventar <uuid>]… [--verweis <t>]…\n"
                 "Legt einen Akteneintrag zu einem Raum an und sichert das Dokument.\n"
                 "--kosten in Cent als ganze Zahl ≥ 0; --foto, --inventar\n"
                 "und --verweis dürfen mehrfach stehen.\n"
                 "Antwort: id des neuen Eintrags und zaehlung.\n"
                 "--typ Standard notiz, --status Standard offen, --datum Standard heute."},
     .ohneWert = {"raum"}},
    {.wort = "akte-liste",
     .ausfuehren = aufruf<akteListe>,
     .nutzung = {"  akte-liste <pfad.qvcad> [--raum <uuid>] [--status offen|erledigt]\n"
                 "Akteneinträge, älteste zuerst; wahlweise nur eines Raums oder Status.\n"
                 "Antwort: akten (Raum, Typ, Status, Datum, Gewerk, Kosten in Cent, Text, Verweise).\n"
                 "Ohne Optionen alle Einträge."}},
    {.wort = "akte-status",
     .ausfuehren = aufruf<akteStatus>,
     .nutzung = {"  akte-status <pfad.qvcad> --id <uuid> [--status offen|erledigt]\n"
                 "Setzt den Status eines Akteneintrags (Standard offen) und sichert das Dokument.\n"
                 "Antwort: zaehlung.\n"
                 "Ein unbekannter Eintrag wird abgelehnt."},
     .ohneWert = {"id"}},
    {.wort = "inventar-hinzufuegen",
     .ausfuehren = aufruf<inventarHinzufuegen>,
     .nutzung = {"  inventar-hinzufuegen <pfad.qvcad> --gegenstand <t> [--menge <n>]\n"
                 "[--zustand gut|mittel|schlecht] [--wert <cent>] [--raum <uuid> | --lagerort <t>]\n"
                 "[--ziel-raum <uuid>] [--foto <uuid>]\n"
                 "Legt einen Inventareintrag in einem Raum oder im Lager an und sichert.\n"
                 "--wert je Stück in Cent; ohne --raum liegt der Gegenstand im Lager.\n"
                 "--menge Standard 1, --zustand Standard gut. Antwort: id und zaehlung.\n"
                 "--ziel-raum nennt den Raum, in den der Gegenstand kommen soll."},
     .ohneWert = {"gegenstand"}},
    {.wort = "inventar-liste",
     .ausfuehren = aufruf<inventarListe>,
     .nutzung = {"  inventar-liste <pfad.qvcad> [--raum <uuid>] [--lager]\n"
                 "Inventar eines Raums, des Lagers (--lager) oder das ganze Inventar.\n"
                 "Der Dokumentpfad muss vor --lager stehen.\n"
                 "Antwort: inventar (Bezeichnung, Menge, Zustand, Wert in Cent, Ort).\n"
                 "Ohne Optionen das ganze Inventar."}},
    {.wort = "inventar-csv",
     .ausfuehren = aufruf<inventarCsv>,
     .nutzung = {"  inventar-csv <pfad.qvcad> --ziel <datei.csv> [--raum <uuid>]\n"
                 "Schreibt die Inventarliste als CSV-Datei mit einer Summenzeile am Ende.\n"
                 "Antwort: datei."},
     .ohneWert = {"ziel"}},
    {.wort = "fortschritt-setzen",
     .ausfuehren = aufruf<fortschrittSetzen>,
     .nutzung = {"  fortschritt-setzen <pfad.qvcad> --bauteil <uuid> --zustand bestand|abbruch|neu\n"
                 "[--datum yyyy-MM-dd] [--foto <uuid>]\n"
                 "Trägt den Zustand eines Bauteils in den Sanierungsstand des Datums ein\n"
                 "(ohne --datum: heute) und sichert das Dokument.\n"
                 "Antwort: id des Stands und zaehlung."},
     .ohneWert = {"bauteil", "zustand"}},
    {.wort = "fortschritt-liste",
     .ausfuehren = aufruf<fortschrittListe>,
     .nutzung =
         {"  fortschritt-liste <pfad.qvcad>\tSanierungsstände, älteste zuerst, mit Anzahl der Einträge.\n"
          "Antwort: staende."}},
    {.wort = "baustelle-anlegen",
     .ausfuehren = aufruf<baustelleAnlegen>,
     .nutzung = {"  baustelle-anlegen <pfad.qvcad> --titel <t> (--bei x,y | --umriss x,y;x,y;x,y[;…])\n"
                 "[--gewerk <t>] [--status geplant|laufend|abgeschlossen] [--von yyyy-MM-dd]\n"
                 "[--bis yyyy-MM-dd] [--geschoss <name|id>] [--verweis <t>] [--foto <uuid>]…\n"
                 "Legt eine Baustelle als Punkt oder Umriss an und sichert das Dokument.\n"
                 "--bis darf nicht vor --von liegen.\n"
                 "Die Baustelle liegt auf der Ebene baustellen. Antwort: id, geschoss und zaehlung.\n"
                 "Ein Umriss braucht mindestens drei Punkte."},
     .ohneWert = {"titel"}},
    {.wort = "baustelle-liste",
     .ausfuehren = aufruf<baustelleListe>,
     .nutzung = {"  baustelle-liste <pfad.qvcad> [--geschoss <name|id>]\n"
                 "Baustellen nach Beginn, dann Titel; wahlweise nur eines Geschosses.\n"
                 "Antwort: baustellen (Titel, Gewerk, Status, Zeitraum, Lage).\n"
                 "Ohne --geschoss alle Baustellen."}},
    {.wort = "gelaende-anlegen",
     .ausfuehren = aufruf<gelaendeAnlegen>,
     .nutzung = {"  gelaende-anlegen <pfad.qvcad> --name <n> --flaeche <name>:x,y;x,y;x,y[;…]\n"
                 "--punkt x,y,h [--punkt x,y,h]… [--geschoss <name|id>]\n"
                 "Legt ein Gelände mit einer Fläche und Höhenpunkten (mm) an und sichert.\n"
                 "Die Höhen zwischen den Punkten werden dreieckweise interpoliert.\n"
                 "Der Umriss braucht mindestens drei Punkte; h ist die Höhe in mm.\n"
                 "Antwort: id (mit --geschoss auch geschoss) und zaehlung.\n"
                 "Das Gelände liegt auf der Ebene gelaende."},
     .ohneWert = {"name", "flaeche"}},
    {.wort = "gelaende-hoehe",
     .ausfuehren = aufruf<gelaendeHoehe>,
     .nutzung = {"  gelaende-hoehe <pfad.qvcad> --gelaende <name|id> --bei x,y\n"
                 "Geländehöhe an x,y; --gelaende: Name oder Anfang der ID.\n"
                 "Antwort: meldung mit der Höhe in ganzen Millimetern."},
     .ohneWert = {"gelaende", "bei"}},
    {.wort = "geschoss-anlegen",
     .kern = &Runner::geschossAnlegenKern,
     .nutzung = {"  geschoss-anlegen <pfad.qvcad> --name <n> [--hoehenlage mm] [--geschosshoehe mm]\n"
                 "Legt ein Geschoss an: Höhenlage (Standard 0, darf negativ sein) und\n"
                 "Geschosshöhe (Standard 2800, größer 0). Der Name muss neu sein.\n"
                 "Antwort: id, geschoss, zaehlung.\n"
                 "Ein Name, der sich nur in Groß- und Kleinschreibung unterscheidet, ist neu.\n"
                 "Die Höhenlage zählt ab Null des Gebäudes."},
     .ohneWert = {"name"}},
    {.wort = "wand-anlegen",
     .kern = &Runner::wandAnlegenKern,
     .nutzung = {"  wand-anlegen <pfad.qvcad> --von x,y --bis x,y [--dicke mm] [--hoehe mm]\n"
                 "[--basis mm] [--material t] [--geschoss <name|id>]\n"
                 "Legt eine gerade Wand an, die Achse mittig (Standard 200 mm dick).\n"
                 "Ohne --hoehe gilt die Geschosshöhe; --basis setzt die Unterkante relativ\n"
                 "zum Geschoss (negativ = tiefer) und muss unter der Oberkante liegen.\n"
                 "Ohne --geschoss das erste Geschoss; ein leeres Dokument bekommt EG.\n"
                 "Die Wand wird nicht mit anderen verbunden und bildet keinen Raum.\n"
                 "Antwort: id, geschoss, hoehe, hoeheQuelle (option|geschoss), zaehlung.\n"
                 "--von und --bis als x,y in Millimetern, z. B. --von 0,0 --bis 4000,0;\n"
                 "sie müssen verschieden sein. --dicke und --hoehe größer 0.\n"
                 "--material ist ein freier Text; der Schnittstil ist vollwand.\n"
                 "Die Meldung nennt Achslänge und Höhe in ganzen Millimetern."},
     .ohneWert = {"von", "bis"}},
    {.wort = "geschoss-aendern",
     .kern = &Runner::geschossAendernKern,
     .nutzung = {"  geschoss-aendern <pfad.qvcad> --geschoss <name|id> [--name <n>] [--hoehenlage mm] "
                 "[--geschosshoehe mm]\n"
                 "Ändert Name, Höhenlage oder Geschosshöhe eines Geschosses; mindestens ein Feld.\n"
                 "Wände behalten ihre Höhe; neue Wände ohne --hoehe nehmen die neue Geschosshöhe.\n"
                 "--geschoss sucht zuerst den Namen, dann die ID.\n"
                 "Antwort: id, geschoss, zaehlung.\n"
                 "Ein Name, den ein anderes Geschoss trägt, wird abgelehnt.\n"
                 "Die Meldung nennt die geänderten Felder und die neuen Werte."},
     .ohneWert = {"geschoss"}},
    {.wort = "plan-einstellen",
     .ausfuehren = aufruf<planEinstellen>,
     .nutzung =
         {"  plan-einstellen <pfad.qvcad> --geschoss <n> [--nordwinkel grad] [--massstab "
          "20|50|100|200|einpassen]\n"
          "Stellt Nordpfeil und Maßstab des Grundrissplans eines Geschosses ein;\n"
          "legt den Plan an, wenn das Geschoss noch keinen hat.\n"
          "einpassen passt den Plan ins Blatt statt eines festen Maßstabs.\n"
          "Antwort: meldung mit den geänderten Feldern.\n"
          "--nordwinkel in Grad, 0 = Norden oben, im Uhrzeigersinn.\n"
          "Der Plan gehört zum Geschoss --geschoss (Name oder ID).",
          "  plan-einstellen <pfad.qvcad> --geschoss <n> --art grundriss|ansicht [--richtung n|s|o|w]\n"
          "Wählt den Planinhalt: Grundriss oder Ansicht aus einer Himmelsrichtung.\n"
          "Eine Ansicht zeigt die Fassade von der gewählten Seite (Standard n)."},
     .ohneWert = {"geschoss"}},
    {.wort = "plan-fenster",
     .ausfuehren = aufruf<planFenster>,
     .nutzung = {"  plan-fenster <pfad.qvcad> --geschoss <n> (--add art,x,y,breite,hoehe,nenner[,titel] | "
                 "--leeren)\n"
                 "Fügt dem Plan des Geschosses ein Ansichtsfenster hinzu oder leert die Liste.\n"
                 "art: grundriss, plan, dreiD oder detail; x, y, breite, hoehe in Blatt-mm;\n"
                 "nenner 20, 50, 100 oder 200; der Titel darf Kommas enthalten.\n"
                 "Antwort: meldung mit Art, Maßstab und Anzahl der Fenster im Blatt.\n"
                 "--leeren entfernt alle Fenster des Plans."},
     .ohneWert = {"geschoss"}},
    {.wort = "dokument-aendern",
     .ausfuehren = aufruf<dokumentAendern>,
     .nutzung = {"  dokument-aendern <pfad.qvcad> [--nordwinkel grad] [--titel t]\n"
                 "Setzt Nordwinkel (Grad, 0 = Norden oben, im Uhrzeigersinn) oder Titel;\n"
                 "auch `neu --nordwinkel`. Die Geschosshöhe eines neuen Dokuments setzt\n"
                 "`neu --geschosshoehe mm`.\n"
                 "Mindestens eine Option. Antwort: meldung mit den geänderten Feldern.\n"
                 "Der Nordwinkel wird nicht auf 0 bis 360 gekürzt."}},
    {.wort = "stapel",
     .ausfuehren = aufruf<&Runner::stapel>,
     .nutzung = {"  stapel <pfad.qvcad> --eingabe <datei.jsonl>\n"
                 "Führt viele Befehle auf einem Dokument aus: eine Zeile je Befehl als\n"
                 "JSON-Objekt mit \"befehl\" und den Optionen als Feldern (\"_\" wird \"-\"),\n"
                 "z. B. {\"befehl\":\"wand-anlegen\",\"von\":[0,0],\"bis\":[4000,0],\"ref\":\"w1\"}.\n"
                 "Erlaubt: geschoss-anlegen, geschoss-aendern, wand-anlegen, oeffnung-anlegen,\n"
                 "raum-anlegen, symbol-anlegen. \"ref\" benennt das neue Element, \"@name\"\n"
                 "verweist später darauf. Leere Zeilen und Zeilen mit # zählen mit, laufen nicht.\n"
                 "Alles oder nichts: ein Fehler nennt die Zeile, gesichert wird nur einmal am Ende.\n"
                 "Antwort: ergebnisse (zeile, befehl, id, ref, meldung) und zaehlung.\n"
                 "Beispiel einer Öffnung in der Wand w1:\n"
                 "{\"befehl\":\"oeffnung-anlegen\",\"wand\":\"@w1\",\"abstand\":1000,\"breite\":900}\n"
                 "Listen von Punkten als [[x,y],[x,y],…]; true setzt einen Schalter wie\n"
                 "--aus-waenden, false lässt ihn weg. \"loch\" mit mehreren Umrissen gibt\n"
                 "mehrere --loch. Eine abgelehnte Zeile lässt die Datei unverändert.\n"
                 "Zahlen wie 2800.0 werden als 2800 übergeben.\n"
                 "Ohne JSON-Objekt oder \"befehl\", doppelte ref-Namen, unbekannte @Verweise: Abbruch.\n"
                 "--eingabe - liest die Standardeingabe; höchstens 256 MiB, je Zeile 1 MiB."},
     .ohneWert = {"eingabe"}},
    {.wort = "raum-anlegen",
     .kern = &Runner::raumAnlegenKern,
     .nutzung = {"  raum-anlegen <pfad.qvcad> (--umriss x,y;x,y;x,y… [--licht | --wanddicke mm]\n"
                 "| --aus-waenden (--bei x,y | --umriss …)) [--loch x,y;x,y;…]…\n"
                 "[--name t] [--nummer t] [--lichte-hoehe mm] [--fussboden mm]\n"
                 "[--decke absolut|mitwandern] [--ermittlung licht|din277|din277bgf|woflv]\n"
                 "[--nutzung t] [--bodenbelag t] [--patmuster <name>] [--gefaelle dx,dy,mm]\n"
                 "[--geschoss <name|id>]\n"
                 "Legt einen Raum an. --umriss ist der Achsumriss der umgebenden Wände\n"
                 "(lichtes Maß mit --wanddicke, sonst der häufigsten Wanddicke, sonst 200 mm);\n"
                 "mit --licht ist der Umriss schon das lichte Maß. --aus-waenden sucht den\n"
                 "geschlossenen Wandring um --bei (oder mit dem Achsumriss --umriss).\n"
                 "--lichte-hoehe Standard 2500; --fussboden relativ zum Geschoss (negativ =\n"
                 "tiefer); --decke absolut hält die Decke, mitwandern (Standard) folgt dem Boden.\n"
                 "--loch darf mehrfach stehen; --patmuster: ANSI31, ANSI32, ANSI33, ANSI34,\n"
                 "KELV-GESTRICHELT; --gefaelle: Richtung dx,dy und Höhenunterschied in mm.\n"
                 "Antwort: id, geschoss, zaehlung; meldung nennt die Fläche in m².\n"
                 "Mit --aus-waenden bekommt der Raum die Wände des Rings als Quelle; ein\n"
                 "Ring, der schon einen Raum hat, wird nicht noch einmal belegt.\n"
                 "Die Punkte eines Umrisses stehen als x,y;x,y;… in Millimetern, ein\n"
                 "abschließendes ; wird ignoriert; mindestens drei Punkte.\n"
                 "--name (Standard Raum) und --nummer erscheinen im Raumbuch.\n"
                 "--ermittlung Standard licht."},
     .ohneWert = {"umriss", "loch"}},
    {.wort = "bauteile",
     .ausfuehren = aufruf<bauteile>,
     .nutzung = {"  bauteile <pfad.qvcad>\tAlle Elemente mit Art, ID, Ebene, Geschoss und Hauptmaßen:\n"
                 "Wände, Öffnungen, Dachfenster, Räume, Linien, Bögen, Polylinien, Symbole,\n"
                 "Dächer und Gauben.\n"
                 "Antwort: bauteile (art, id, ebene, geschoss, detail).\n"
                 "Reihenfolge: nach Art, innerhalb der Art wie im Dokument.\n"
                 "Die IDs dienen bauteil-aendern, bauteil-loeschen und den Ändern-Befehlen."}},
    {.wort = "oeffnung-anlegen",
     .kern = &Runner::oeffnungAnlegenKern,
     .nutzung =
         {"  oeffnung-anlegen <pfad.qvcad> --wand <uuid> --abstand mm --breite mm\n"
          "[--art tuer|fenster|durchgang] [--hoehe mm] [--bruestung mm]\n"
          "[--anschlag links|rechts] [--aufschlag innen|aussen] [--geschoss <name|id>]\n"
          "Setzt eine Tür, ein Fenster oder einen Durchgang in eine Wand; --abstand ist\n"
          "die Mitte auf der Achse ab dem Wandanfang. Höhe und Brüstung ohne Option je\n"
          "nach Art; eine negative Brüstung zählt ab der Geschossunterkante.\n"
          "Die Öffnung muss auf die Wand passen (--abstand bis zur Achslänge).\n"
          "Antwort: id, geschoss, hoehe, hoeheQuelle, bruestung, bruestungQuelle.\n"
          "Standard: Tür 2000 mm hoch ohne Brüstung, Fenster 1200 mm hoch mit\n"
          "Brüstung 900 mm, Durchgang 2000 mm; --anschlag links, --aufschlag innen.\n"
          "Die Wand-ID liefern wand-anlegen und bauteile.",
          "  oeffnung-anlegen <pfad.qvcad> --dach <uuid> --abstand mm [--w mm] --breite mm [--hoehe mm]\n"
          "Setzt ein Dachfenster in ein Dach: --abstand entlang des Firsts ab der\n"
          "Dachmitte, --w quer dazu (das Vorzeichen wählt die Dachseite).\n"
          "Antwort: id und zaehlung."},
     .ohneWert = {"abstand", "breite"}},
    {.wort = "dach-anlegen",
     .kern = &Runner::dachAnlegenKern,
     .nutzung = {"  dach-anlegen <pfad.qvcad> (--von x,y --bis x,y | --umriss x,y;x,y;…)\n"
                 "[--form satteldach|pultdach|walmdach|krueppelwalm] [--neigung grad]\n"
                 "[--traufhoehe mm] [--ueberstand mm] [--einzug mm] [--geschoss <name|id>]\n"
                 "Legt ein Dach über einem Rechteck (--von/--bis) oder einem achsparallelen\n"
                 "Umriss an; Standard Satteldach mit 35°; --einzug nur für Krüppelwalm.\n"
                 "Ein Umriss braucht mindestens sechs Punkte und achsparallele Kanten.\n"
                 "Antwort: id, geschoss, zaehlung.\n"
                 "--neigung größer 0 und kleiner 90 Grad; --traufhoehe und --ueberstand\n"
                 "Standard 500 mm, Werte bis 0 gelten als 0."},
     .ohneWert = {"von", "bis"}},
    {.wort = "dachfenster-anlegen",
     .kern = &Runner::dachfensterRahmenKern,
     .nutzung = {"  dachfenster-anlegen <pfad.qvcad> --dach <id> --u mm --breite mm [--w mm] [--hoehe mm]\n"
                 "Setzt ein Dachfenster an die Dachkoordinaten u (entlang des Firsts) und w\n"
                 "(quer dazu, Standard 0); Höhe Standard 800 mm.\n"
                 "Der Punkt muss auf der Dachfläche liegen. Antwort: id, zaehlung."},
     .ohneWert = {"dach", "u", "breite"}},
    {.wort = "gaube-anlegen",
     .kern = &Runner::gaubeAnlegenKern,
     .nutzung = {"  gaube-anlegen <pfad.qvcad> --dach <id> --u mm --breite mm [--w mm] [--tiefe mm]\n"
                 "[--hoehe mm] [--typ schleppgaube|giebelgaube|flachdachgaube|fledermausgaube]\n"
                 "Setzt eine Gaube auf ein Dach; Standard Schleppgaube, --breite größer 0.\n"
                 "--w Standard 0, --tiefe Standard 1500, --hoehe Standard 1200.\n"
                 "Antwort: id, geschoss, zaehlung.\n"
                 "u und w sind die Dachkoordinaten der Gaubenmitte."},
     .ohneWert = {"dach", "u", "breite"}},
    {.wort = "gaube-aendern",
     .kern = &Runner::gaubeAendernKern,
     .nutzung = {"  gaube-aendern <pfad.qvcad> --id <uuid> [--typ t] [--u mm] [--w mm] [--breite mm] "
                 "[--tiefe mm] [--hoehe mm]\n"
                 "Ändert Typ, Lage oder Maße einer Gaube; Maße unter 300 mm werden angehoben.\n"
                 "Antwort: id, zaehlung."},
     .ohneWert = {"id"}},
    {.wort = "giebel-anlegen",
     .kern = &Runner::giebelAnlegenKern,
     .nutzung = {"  giebel-anlegen <pfad.qvcad> --dach <id> [--seite 1|-1] [--stil putz|schalung|fachwerk]\n"
                 "Legt eine Giebelwand an einem Ende eines Sattel- oder Pultdachs an;\n"
                 "je Seite höchstens eine.\n"
                 "Walm- und Krüppelwalmdächer haben keinen Giebel. Antwort: id.\n"
                 "--seite -1 wählt das andere Dachende; --stil Standard putz."},
     .ohneWert = {"dach"}},
    {.wort = "symbol-anlegen",
     .kern = &Runner::symbolAnlegenKern,
     .nutzung = {"  symbol-anlegen <pfad.qvcad> --id <katalogId> --bei x,y[,z] [--drehung grad] "
                 "[--skalierung f] [--geschoss <name|id>]\n"
                 "Setzt ein Katalogsymbol an den Punkt (mm); Drehung in Grad, Skalierung ab 0,001.\n"
                 "Die Katalog-ID steht im Symbolkatalog; z ist die Höhe über dem Geschoss.\n"
                 "Antwort: id, geschoss, zaehlung.\n"
                 "--skalierung Standard 1, --drehung Standard 0.\n"
                 "Ohne --geschoss das erste Geschoss."},
     .ohneWert = {"id", "bei"}},
    {.wort = "bauteil-aendern",
     .ausfuehren = aufruf<&Runner::bauteilAendern>,
     .nutzung = {"  bauteil-aendern <pfad.qvcad> --id <uuid> [--von x,y] [--bis x,y] [--dicke mm]\n"
                 "[--hoehe mm] [--basis mm] [--material t] [--geschoss <name|id>] [--abstand mm]\n"
                 "[--breite mm] [--bruestung mm] [--art t] [--anschlag t] [--aufschlag t]\n"
                 "[--name t] [--nummer t] [--umriss x,y;…] [--lichte-hoehe mm] [--fussboden mm]\n"
                 "[--ermittlung t] [--nutzung t] [--bodenbelag t] [--gefaelle dx,dy,mm|keins]\n"
                 "[--symbol-id t] [--drehung grad]\n"
                 "Ändert Felder einer Wand, Öffnung, eines Raums oder Symbols. Ein Feld, das\n"
                 "nicht zur Art passt, bricht den Befehl mit Namen ab.\n"
                 "Antwort: zaehlung; meldung nennt die geänderten Felder.\n"
                 "--gefaelle keins (oder eben) entfernt das Gefälle eines Raums.\n"
                 "Die Änderung wirkt nur auf das genannte Element; verbundene Wände\n"
                 "folgen nicht."},
     .ohneWert = {"id"}},
    {.wort = "bauteil-loeschen",
     .ausfuehren = aufruf<&Runner::bauteilLoeschen>,
     .nutzung = {"  bauteil-loeschen <pfad.qvcad> --id <uuid>\n"
                 "Löscht ein Element; Öffnungen einer Wand, Dachfenster und Gauben eines Dachs gehen mit.\n"
                 "Antwort: zaehlung; meldung nennt das gelöschte Element.\n"
                 "Räume behalten ihre Quellwände in der Liste."},
     .ohneWert = {"id"}},
    {.wort = "bibliothek-liste",
     .ausfuehren = aufruf<bibliothekListe>,
     .nutzung = {"  bibliothek-liste --bestand <ordner>\tEinträge der eigenen Bauteilbibliothek, nach Name."},
     .ohneWert = {"bestand"}},
    {.wort = "bibliothek-aendern",
     .ausfuehren = aufruf<bibliothekAendern>,
     .nutzung = {"  bibliothek-aendern --bestand <ordner> --id <uuid> [--stichworte a,b,…]\n"
                 "[--beschreibung <t>] [--darstellung3d <datei>] [--wandansicht <datei>]\n"
                 "[--kachel mm]\n"
                 "Ändert die genannten Felder eines Bibliothekseintrags (mindestens eines).\n"
                 "Dateinamen ohne Ordner, im Ordner KelvoCAD-Bibliothek des Bestands; leer entfernt sie.\n"
                 "Antwort: id. --kachel 0 entfernt die Kachelgröße.\n"
                 "--stichworte werden an Kommas getrennt, leere entfallen."},
     .ohneWert = {"bestand", "id"}},
    {.wort = "vorlage",
     .ausfuehren = aufruf<vorlage>,
     .nutzung =
         {"  vorlage --art wohnung|einfamilienhaus|werkstatt|einzelraum|tisch|regal|schrank|druckteil\n"
          "[--zimmer n] [--flaeche m²] [--geschosse n] [--breite mm] [--tiefe mm]\n"
          "[--hoehe mm] [--tor] [--moebel] [--raumnamen] [--keine-oeffnungen]\n"
          "[--ziel <pfad.qvcad>]\n"
          "Erzeugt ein Startdokument der Art und nennt Räume und Fläche; gesichert wird\n"
          "nur mit --ziel.\n"
          "Antwort: vorlage (Art, Räume mit Fläche, Gesamtfläche).\n"
          "tisch, regal, schrank und druckteil sind Möbel- und Druckvorlagen\n"
          "ohne Räume.\n"
          "Ohne --ziel wird nur zusammengefasst und nichts geschrieben."},
     .ohneWert = {"art"}},
    {.wort = "dxf-exportieren",
     .ausfuehren = aufruf<dxfExportieren>,
     .nutzung = {"  dxf-exportieren <pfad.qvcad> --ziel <pfad.dxf> [--version r12|2000]\n"
                 "Schreibt das Modell als DXF (Standard R12).\n"
                 "Antwort: datei."},
     .ohneWert = {"ziel"}},
    {.wort = "dxf-importieren",
     .ausfuehren = aufruf<dxfImportieren>,
     .nutzung = {"  dxf-importieren <pfad.dxf> --ziel <pfad.qvcad>\n"
                 "Liest Linien und Layer einer DXF-Datei in ein neues Dokument; nicht\n"
                 "abbildbare Objekte werden gezählt.\n"
                 "Antwort: dokument, verluste je Objektart.\n"
                 "Der Titel des neuen Dokuments ist der Dateiname ohne Endung."},
     .ohneWert = {"ziel"}},
    {.wort = "vindrel-importieren",
     .ausfuehren = aufruf<vindrelImportieren>,
     .nutzung = {"  vindrel-importieren <pfad.json> --ziel <pfad.qvcad>\n"
                 "Liest eine vindrel-light-Datei (Version 1) in ein neues Dokument.\n"
                 "Antwort: dokument, zaehlung."},
     .ohneWert = {"ziel"}},
    {.wort = "lhzd-importieren",
     .ausfuehren = aufruf<lhzdImportieren>,
     .nutzung = {"  lhzd-importieren <pfad.lhzd> --ziel <pfad.qvcad>\n"
                 "Liest ein Live-Home-3D-Projekt in ein neues Dokument; übersprungene\n"
                 "Elementtypen werden gezählt.\n"
                 "Antwort: dokument, typen je Elementtyp."},
     .ohneWert = {"ziel"}},
    {.wort = "ifc-exportieren",
     .ausfuehren = aufruf<ifcExportieren>,
     .ohneWert = {"ziel"},
     .syntaxOhneHilfe = "<pfad.qvcad> --ziel <pfad.ifc>"},
    {.wort = "glb-exportieren",
     .ausfuehren = aufruf<glbExportieren>,
     .nutzung = {"  glb-exportieren <pfad.qvcad> --ziel <pfad.glb> [--geschoss <name|id>]\n"
                 "Schreibt das Modell als glTF 2.0 binär, wahlweise nur ein Geschoss.\n"
                 "Antwort: datei.\n"
                 "Ohne 3D-Inhalt wird nichts geschrieben."},
     .ohneWert = {"ziel"}},
    {.wort = "obj-exportieren",
     .ausfuehren = aufruf<objExportieren>,
     .nutzung = {"  obj-exportieren <pfad.qvcad> --ziel <pfad.obj>\n"
                 "Schreibt das Modell als Wavefront OBJ.\n"
                 "Antwort: datei.\n"
                 "Durchdringen sich Wände, nennt die Meldung bis zu drei Paare."},
     .ohneWert = {"ziel"}},
    {.wort = "stl-exportieren",
     .ausfuehren = aufruf<stlExportieren>,
     .nutzung = {"  stl-exportieren <pfad.qvcad> --ziel <pfad.stl> [--genauigkeit fein|standard|schnell]\n"
                 "Schreibt das Modell als binäres STL.\n"
                 "Antwort: datei.\n"
                 "--genauigkeit Standard standard."},
     .ohneWert = {"ziel"}},
    {.wort = "3mf-exportieren",
     .ausfuehren = aufruf<dreimfExportieren>,
     .nutzung = {"  3mf-exportieren <pfad.qvcad> --ziel <pfad.3mf> [--genauigkeit fein|standard|schnell]\n"
                 "Schreibt das Modell als 3MF-Paket; Mesh-Exporte melden sich durchdringende\n"
                 "Wände als Hinweis.\n"
                 "Antwort: datei."},
     .ohneWert = {"ziel"}},
    {.wort = "plan-exportieren",
     .ausfuehren = aufruf<planExportieren>,
     .nutzung = {"  plan-exportieren <pfad.qvcad> --ziel <pfad.pdf> [--massstab 20|50|100|200]\n"
                 "[--format a4|a3|a2|a1] [--geschoss <name|id>] [--nordwinkel grad]\n"
                 "[--stand yyyy-MM-dd]\n"
                 "Schreibt die Planblätter als ein PDF, ohne --geschoss eines je Geschoss. Die Sprache\n"
                 "des Plankopfs kommt aus KELVOCAD_LANG, sonst vom System. Passt der Plan\n"
                 "nicht aufs Blatt, nennt die Antwort den Überstand und schreibt nichts.\n"
                 "Antwort: datei, bei Überstand abschnitt.\n"
                 "--stand zeigt den Sanierungsstand des Datums im Plan."},
     .ohneWert = {"ziel"}},
    {.wort = "rendern",
     .ausfuehren = aufruf<rendern>,
     .nutzung = {"  rendern <pfad.qvcad> --ziel <ordner> [--preset schnell|gut|praesentation]\n"
                 "[--kamera iso|frontal|vogel|raumpunkt] [--engine zyklen|eevee] [--aufloesung BxH]\n"
                 "[--turntable [n]] [--blender-skript <datei.py>]\n"
                 "Rendert das Modell mit Blender in den Ordner (.blend und Bilder).\n"
                 "Blender: KELVOCAD_BLENDER_PFAD oder der Suchpfad. --blender-skript führt\n"
                 "das angegebene Python-Skript in Blender aus.\n"
                 "Ohne Blender: blender false und ein Hinweis. Antwort: render.\n"
                 "--turntable n rendert n Bilder im Kreis (0 = 12).\n"
                 "--preset Standard schnell, --kamera Standard vogel."},
     .ohneWert = {"ziel"}},
    {.wort = "konvertieren",
     .ausfuehren = aufruf<konvertieren>,
     .nutzung = {"  konvertieren <quelle.glb|blend|qvcad> --ziel <pfad> --format fbx|usd|usdz|obj\n"
                 "Wandelt über Blender in ein anderes 3D-Format.\n"
                 "Antwort: konvertierung.\n"
                 "Ohne Blender: blender false."},
     .ohneWert = {"ziel", "format"}},
    {.wort = "referenz-importieren",
     .ausfuehren = aufruf<referenzImportieren>,
     .nutzung = {"  referenz-importieren <quelle.glb|blend> --ziel <pfad.qvcad> [--massstab mm]\n"
                 "Liest das Netz über Blender als Mesh-Referenz in das Zieldokument;\n"
                 "--massstab: Millimeter je Dateieinheit (Standard 1000).\n"
                 "Antwort: dokument und zaehlung.\n"
                 "Eine vorhandene Referenz derselben Quelle wird ersetzt."},
     .ohneWert = {"ziel"}},
    {.ausfuehren = verformenNachWort,
     .nutzung = {"  skalieren --elemente <id>[,<id>] --faktor <f> [--bezug x,y] <pfad.qvcad>\n"
                 "  strecken --elemente <id>[,…] --fenster x,y;x,y [--dx mm] [--dy mm] <pfad.qvcad>\n"
                 "  versatz --elemente <id>[,…] --abstand mm [--seite links|rechts] <pfad.qvcad>\n"
                 "  abrunden --elemente <id1>,<id2> --radius mm <pfad.qvcad>\n"
                 "  fase --elemente <id1>,<id2> --abstand mm <pfad.qvcad>\n"
                 "  trimmen --elemente <kante>,<ziel> [--entferne start|ende] <pfad.qvcad>\n"
                 "  verlaengern --elemente <grenze>,<ziel> <pfad.qvcad>\n"
                 "Ändern: Elemente sind Linien, Bögen, Polylinien und Wände (IDs aus `bauteile`).\n"
                 "skalieren um den Faktor um --bezug (Standard: Mitte der Auswahl);\n"
                 "strecken verschiebt die Punkte im Fenster um --dx/--dy;\n"
                 "versatz legt eine parallele Kopie im Abstand an;\n"
                 "abrunden und fase verbinden zwei Linien, Bögen oder Polylinien mit Bogen oder Schräge "
                 "(keine Wände);\n"
                 "trimmen kürzt das Ziel an der Kante, verlaengern verlängert das Ziel bis zur Grenze.\n"
                 "Das Ergebnis wird gesichert; die IDs stehen in \"elemente\".\n"
                 "Die Reihenfolge der IDs zählt bei abrunden, fase, trimmen und verlaengern.\n"
                 "Der Dokumentpfad steht hier am Ende, darf aber überall stehen."},
     .ohneWert = {"elemente", "faktor", "fenster", "abstand", "radius"}},
    {.wort = "bild-export",
     .ausfuehren = aufruf<bildExport>,
     .nutzung = {"  bild-export <pfad.qvcad> --ziel <png> [--kamera iso|vogel|frontal] [--aufloesung BxH]\n"
                 "[--geschoss <name|id>] [--bis-geschoss <name|id>]\n"
                 "Zeichnet die 3D-Ansicht ohne Fenster in eine PNG-Datei (Standard 1600×1200).\n"
                 "Antwort: datei.\n"
                 "--aufloesung zwischen 64 und 8192 Pixeln je Seite."},
     .ohneWert = {"ziel"}},
    {.wort = "belege",
     .ausfuehren = aufruf<belege>,
     .nutzung =
         {"  belege <ordner>\tSchreibt die vier Belegbilder der Programmansichten als PNG in den Ordner.\n"
          "Antwort: meldung mit den geschriebenen Dateien."}},
    // Every help word runs this row (hilfeWoerter).
    {.wort = "hilfe", .ausfuehren = aufruf<&Runner::hilfe>},
};

// Syntax from column 3, descriptions from column 45; further lines are indented to the descriptions.
constexpr std::size_t beschreibungsSpalte = 44;

// Cuts one usage entry at its newlines and appends one finished output line per piece; what is
// already in `zeilen` stays untouched. Three layouts result: a line without the two leading spaces
// is moved to the description column, a syntax line with a tab gets its description on the same
// line, and a syntax line without one is taken over as it is. The text is copied into strings,
// since the padding exists nowhere in the table.
void eintragSchreiben(std::string_view eintrag, std::vector<std::string>& zeilen) {
    // `start` is the index of the first character of the current line. The loop has no condition
    // of its own, because the last line must still be written before it ends; the exit stands
    // behind the output. As a result even an empty entry passes through once and yields a line of
    // 44 blanks, which is why `nutzungsText` filters empty entries beforehand.
    for (std::size_t start = 0;;) {
        // `find` returns `npos`, the largest value of the type, when no further newline follows,
        // and `min` then turns it into the length of the entry. For "ab\ncd" the first round gives
        // 2, the position of the newline, and the second gives 5, the length. The last line
        // therefore needs no special case, and `ende` can be compared with the length below.
        const std::size_t ende = std::min(eintrag.find('\n', start), eintrag.size());
        // The piece is a view into the entry without the newline. It is empty when two newlines
        // follow each other or when the entry ends with one; `start` then equals `ende`, at most
        // the length of the entry, which `substr` still accepts.
        const std::string_view zeile = eintrag.substr(start, ende - start);
        // The two leading spaces are the sole mark of a syntax line, so a description in the table
        // must not begin with them. Syntax that continues on a second line, such as "[--raum
        // <uuid>] …" of foto-setzen, has no such prefix and is indented like a description. In the
        // output it can still be told from the descriptions by its first character, which is what
        // `Befehlsoptionen::ausNutzung` is declared to go by.
        if (!zeile.starts_with("  ")) {
            // 44 blanks put the text at column 45; "Antwort: datei." with its 15 characters
            // becomes a line of 59. Nothing is wrapped, so the length of a line is decided by the
            // newlines in the table. The indentation also keeps a description from looking like a
            // new entry: an entry has its command word right after two spaces, while here a third
            // space follows.
            zeilen.push_back(std::string(beschreibungsSpalte, ' ') + std::string(zeile));
        } else if (const auto tab = zeile.find('\t'); tab != std::string_view::npos) {
            // Takes the part before the tab, including its two leading spaces, as a string of its
            // own because it is about to be padded. The tab is a separator within the table and
            // does not reach the output. The search stops at the first one, so a second tab in the
            // same line would stay in the description.
            std::string z(zeile.substr(0, tab));
            // Pads to the description column but leaves at least two blanks when the syntax is too
            // long for it. "  lesen <pfad.qvcad>" has 20 characters, so 22 is below 44 and 24
            // blanks are added. A syntax of 50 characters would grow to 52 and push its
            // description to column 53. As the target always exceeds the present length, `resize`
            // never cuts anything off. It counts bytes, so a character of several bytes in the
            // syntax before a tab would shift the description to the left.
            z.resize(std::max(z.size() + 2, beschreibungsSpalte), ' ');
            // Continues behind the tab. If the tab were the last character, `tab + 1` would equal
            // the length and `substr` would give an empty view rather than throw, leaving just the
            // padded syntax. Descriptions on the following lines of the entry start in the same
            // column as this one, as long as the syntax fits in front of it.
            zeilen.push_back(z + std::string(zeile.substr(tab + 1)));
        } else {
            // Syntax without a description on its line stays unchanged, whatever its length; its
            // description follows on the lines below. An entry may hold several such lines: the
            // shared one of the modify operations opens with seven, from skalieren to verlaengern,
            // each written here as an output line of its own before the common description.
            zeilen.emplace_back(zeile);
        }
        // `ende` equals the length only when no newline was found, because the position of a
        // newline is always smaller. The line just written was then the last. An entry ending in a
        // newline is not finished at that newline: it goes round once more and adds an indented
        // line without text, so the table entries end without one.
        if (ende == eintrag.size()) return;
        // Steps over the newline itself; without the `+ 1` the next search would find the same one
        // again and the loop would never end. Since `ende` is smaller than the length here,
        // `start` is at most the length and stays valid for `find` and `substr`.
        start = ende + 1;
    }
}

// The single source of both public forms of the help: `nutzungszeilen` hands out views of these
// lines and `nutzungstext` joins them. The table is read once, on the first call, and the result
// stays unchanged until the program ends. The views depend on exactly that; a result returned by
// value or rebuilt later would leave them pointing at released memory.
const std::vector<std::string>& nutzungsText() {
    // A lambda called on the spot lets the vector be filled in a loop and still be `const`
    // afterwards. The language runs the initialisation of a local static once, even when several
    // threads arrive here together, so no further lock is needed.
    static const std::vector<std::string> zeilen = [] {
        // The head is three lines, the second of them blank. None begins with two spaces, so none
        // can be taken for a command entry by a reader of the lines that recognises entries by
        // that prefix. Anything added here should keep to this.
        std::vector<std::string> z{"kelvocad-cli <befehl> [optionen]", "", "Befehle:"};
        // The order of the rows is the order in the help. A row can hold more than one entry:
        // plan-einstellen and oeffnung-anlegen each have two forms, written one after the other
        // with their own descriptions. Empty entries are skipped because `eintragSchreiben` would
        // make a line of blanks from them. This is also how ifc-exportieren and the help row stay
        // out of the text: they set no `nutzung`, and ifc-exportieren states its syntax in
        // `syntaxOhneHilfe` instead.
        for (const Befehl& b : tabelle)
            for (const std::string_view eintrag : b.nutzung)
                if (!eintrag.empty()) eintragSchreiben(eintrag, z);
        // Without arguments this appends an empty string, a blank line in the finished text. It
        // separates the closing note from the last entry written, which comes from whichever row
        // with a usage text stands last in the table.
        z.emplace_back();
        // The note starts in the first column, unlike the descriptions, since it applies to the
        // commands in general and not to the entry above it. It begins neither with two spaces nor
        // with one of the characters that continue a syntax, so it adds no option to the last
        // command when the lines are read back.
        z.emplace_back("Koordinaten und Maße in Millimetern. Ungültige Zahlen bricht den Befehl ab.");
        // The lines leave the lambda only when complete. While the vector grows, its strings may
        // move, and the characters of a short string move with it, so views may be taken only
        // after this point. `nutzungszeilen` keeps to that by going through the finished static.
        return z;
    }();
    // Handed out by reference, so repeated calls give the same object and not a copy of the whole
    // text. Callers may compare or combine iterators from separate calls, as `nutzungszeilen`
    // does.
    return zeilen;
}

} // namespace

// Gives the whole table in the order of the help, including the row of the modify operations,
// whose `wort` is empty. Whoever goes through the rows by word has to allow for that one: its
// words are found through `verformenArt`, or through `befehlFuer`, which covers both cases.
std::span<const Befehl> befehle() {
    // The span takes its length from the array, so a new row is included without a count to
    // maintain. The table is a constant with static lifetime; the span owns nothing and stays
    // valid for the whole run.
    return tabelle;
}

// Finds the row for a command word in two steps: first the help words are reduced to one, then the
// table is searched from the top. The pointer leads into the constant table, so it is valid for
// the whole run and must not be deleted. Words of the table are compared exactly, so "Neu" does
// not match the row "neu", and a shortened word does not match either.
const Befehl* befehlFuer(std::string_view wort) {
    // Replaces any help word by the first of the list, so that one row serves them all. For this
    // the first element has to be spelled like the `wort` of the help row, "hilfe"; reordering the
    // list would otherwise leave every help word without that row. The replacement comes before
    // the search, so a help word takes precedence over a command of the same name. Only the local
    // parameter changes, not the word the caller holds.
    if (std::find(hilfeWoerter.begin(), hilfeWoerter.end(), wort) != hilfeWoerter.end())
        wort = hilfeWoerter.front();
    // The first matching row wins. A row with a word is compared directly; the one without asks
    // `verformenArt`. For "fase" no named row above it matches, then the wordless row does if
    // `verformenArt` gives a value. Commands listed below that row, such as "belege" or "hilfe",
    // are put to `verformenArt` first, so a modify operation of the same name would hide them. `b`
    // has to be a reference: its address is returned, and that of a copy would be invalid after
    // the loop.
    for (const Befehl& b : tabelle)
        if (b.wort.empty() ? verformenArt(wort).has_value() : b.wort == wort) return &b;
    // An unknown word gives null and not the help row, so the caller can tell a mistyped command
    // from a request for help. The result must be checked before its handler is used.
    return nullptr;
}

// The usage text line by line, with the same content and order as `nutzungstext` but without
// newlines. The views refer to the strings of `nutzungsText`, so no text is copied, and both the
// span and what it shows remain valid until the statics are destroyed at program end.
std::span<const std::string_view> Runner::nutzungszeilen() {
    // Both calls must refer to the same vector, otherwise begin and end would not form a range;
    // the reference returned by `nutzungsText` ensures this. Because that static is completed
    // while this one is still being initialised, it is destroyed after this one, so the views do
    // not outlive their strings.
    static const std::vector<std::string_view> zeilen(nutzungsText().begin(), nutzungsText().end());
    // The span does not keep the vector alive. It may be returned because the vector is static;
    // with an ordinary local one it would point at released memory as soon as the function ended.
    return zeilen;
}

// The same lines as one text, joined on the first call and kept from then on. As it is built from
// `nutzungsText` and not from the table directly, the text and the lines cannot differ, and a
// change of layout belongs in `eintragSchreiben`.
const std::string& Runner::nutzungstext() {
    static const std::string text = [] {
        // Bound as a reference; a plain `auto` would copy every line just to read it.
        const auto& zeilen = nutzungsText();
        std::string t;
        // Counts by index because the separator depends on the position. With no lines at all the
        // text would be empty, though the fixed head rules that out.
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            // The newline goes in front of every line but the first, so n lines have n − 1
            // newlines and the text does not end with one; whoever prints it adds the last. The
            // test is on the index and not on the content, so blank lines survive: "a", "" and "b"
            // become "a\n\nb".
            if (i > 0) t += '\n';
            // No line contains a newline itself: `eintragSchreiben` has split the entries at them,
            // and the head and the closing note have none. Splitting the text at its newlines
            // therefore gives exactly the lines of `nutzungszeilen` again.
            t += zeilen[i];
        }
        return t;
    }();
    // A reference to the static text, valid until program end; callers that want to change or
    // extend it need a copy of their own.
    return text;
}

} // namespace kelvo::cli

// raumbuch and flaechenberechnung through the real program: answers, rounding, refusals, and the
// written CSV (read back by Python's csv) and PDF (read back by pdftotext).
#include "kelvocad-cli/tests/ElementHilfen.hpp"

#include "KelvoCAD/model/CADPrimitive.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kelvo::cli::test {

namespace bericht_tests {
namespace {

// Runs the report commands and bauteile on a document prepared by the fixture, and checks the JSON
// answers along with the files written. raeume() draws four rooms, and the expected sums, row
// positions and texts follow from their sizes and order, so changing one room shifts values in
// several tests. Tests of an empty document leave that call out. CSV and PDF are read back through
// shell(), which turns a failing reader into a test failure. The bauteile tests share the same
// base class but also edit the stored document directly.
class Berichte : public ElementDokument {
protected:
    // The areas are 20, 5, 6 and 1 m², and the rooms touch without overlapping. Each room serves a
    // check: 1.10 would lose its zero if treated as a number, the semicolon in "Bad; oben" is also
    // the CSV delimiter, the terrace counts only in part, and Raum 7 has no recognised use.
    void raeume() {
        erfolg({"raum-anlegen", doc, "--umriss", "0,0;5000,0;5000,4000;0,4000", "--licht", "--name",
                "Wohnzimmer", "--nummer", "1.10"});
        erfolg({"raum-anlegen", doc, "--umriss", "5000,0;7000,0;7000,2500;5000,2500", "--licht", "--name",
                "Bad; oben"});
        erfolg({"raum-anlegen", doc, "--umriss", "0,4000;2000,4000;2000,7000;0,7000", "--licht", "--name",
                "Terrasse"});
        erfolg({"raum-anlegen", doc, "--umriss", "5000,2500;6000,2500;6000,3500;5000,3500", "--licht",
                "--name", "Raum 7"});
    }
    // Runs a shell line; its standard output. A missing tool fails the test.
    static std::string shell(const std::string& befehl) {
        std::string aus;
        FILE* p = popen(befehl.c_str(), "r");
        // EXPECT records the failure but does not leave the function, so a null pipe needs the
        // separate return before fread.
        EXPECT_NE(p, nullptr);
        if (!p) return aus;
        char puffer[4096];
        // fread returns 0 at the end of the output. Appending exactly n bytes keeps short reads
        // and zero bytes intact, as the buffer is not terminated.
        while (const auto n = fread(puffer, 1, sizeof puffer, p))
            aus.append(puffer, n);
        // popen starts a shell, which succeeds even if the tool is absent; the missing tool shows
        // only here, as a non-zero exit status.
        EXPECT_EQ(pclose(p), 0) << befehl;
        return aus;
    }
};

// A value that is not a number becomes -1, which no expected figure equals, so the caller's
// comparison fails. The field itself must be present.
double zahlFeld(const json::JSONValue& o, std::string_view name) {
    return o.asObject()->get(name)->doubleValue().value_or(-1);
}

TEST_F(Berichte, FlaechenberechnungAntwortUndDateien) {
    raeume();
    const std::string csv = ordner / "f.csv", pdf = ordner / "f.pdf";
    const Lauf l = erfolg({"flaechenberechnung", doc, "--balkon", "0.5", "--csv", csv, "--pdf", pdf});
    // 20 living + 5 bath (name) + 6 m² terrace × 0.5; Raum 7 is not recognised.
    EXPECT_EQ(l.meldung(),
              "4 Raum/Räume, Wohnfläche 28.00 m², 1 ohne erkannte Nutzungsart (als NUF 7 gezählt)");
    // With both targets given, the single datei field names the PDF; the CSV is checked by reading
    // it further down.
    EXPECT_EQ(antwortText(l, "datei"), pdf);
    const auto& zeilen = *antwortFeld(l, "flaechen")->asArray();
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(*zeilen[1].asObject()->get("ebene")->asString(), "gebaeude");
    EXPECT_EQ(*zeilen[1].asObject()->get("name")->asString(), "Haus");
    // 20 + 5 + 6 + 1: the terrace counts in full here and the unrecognised room is included,
    // unlike in the 28 m² of living area.
    EXPECT_EQ(zahlFeld(zeilen[1], "nrfQm"), 32.0);
    EXPECT_EQ(zeilen[1].asObject()->get("nufQm")->asArray()->size(), 7u);

    // Row 0 is the header, so r[1] is the living room, r[2] the bath and r[-1] the last row, which
    // holds the living area. The name of the bath comes back whole only if the writer quoted it,
    // because it contains the delimiter.
    const std::string gelesen =
        shell("/usr/bin/python3 -c \"import csv,sys; r=list(csv.reader(open(sys.argv[1], "
              "encoding='utf-8', newline=''), delimiter=';')); print(r[2][2]); "
              "print(r[1][1]); print(r[-1][7])\" '" +
              csv + "'");
    EXPECT_EQ(gelesen, "Bad; oben\n1.10\n28.00\n");
    const std::string text = shell("pdftotext '" + pdf + "' -");
    EXPECT_NE(text.find("1.10 Wohnzimmer · EG"), std::string::npos) << text;
    EXPECT_NE(text.find("NRF 32.00 m²"), std::string::npos) << text;
}

// Each answer carries exactly its own keys, also when a room's use is not recognised or a room
// counts only in part; and with living rooms only, the living area is the sum of the WoFlV column.
TEST_F(Berichte, AntwortenTragenNurIhreSchluessel) {
    raeume();
    const auto schluessel = [](const Lauf& l) {
        // Sorted because vectors compare element by element; the expected lists therefore have to
        // be alphabetical.
        std::vector<std::string> v = l.antwort->asObject()->keys();
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(schluessel(erfolg({"raumbuch", doc})),
              (std::vector<std::string>{"befehl", "dokument", "meldung", "ok", "raumbuch"}));
    EXPECT_EQ(schluessel(erfolg({"flaechenberechnung", doc})),
              (std::vector<std::string>{"befehl", "dokument", "flaechen", "meldung", "ok"}));

    // A document of its own, since doc already holds the terrace and Raum 7.
    const std::string wohnung = ordner / "wohnung.qvcad";
    erfolg({"neu", "--titel", "W", "--ziel", wohnung});
    erfolg(
        {"raum-anlegen", wohnung, "--umriss", "0,0;5000,0;5000,4000;0,4000", "--licht", "--name", "Wohnen"});
    erfolg({"raum-anlegen", wohnung, "--umriss", "5000,0;7000,0;7000,2500;5000,2500", "--licht", "--name",
            "Bad"});
    const Lauf b = erfolg({"raumbuch", wohnung});
    const Lauf f = erfolg({"flaechenberechnung", wohnung});
    double summe = 0;
    for (const auto& z : *antwortFeld(b, "raumbuch")->asArray())
        summe += zahlFeld(z, "flaecheWoflvQm");
    // 20 and 5 are exact in binary, so the sum can be compared without a tolerance.
    EXPECT_EQ(summe, 25);
    EXPECT_EQ(f.meldung(), "2 Raum/Räume, Wohnfläche 25.00 m²");
}

TEST_F(Berichte, BalkonanteilWirdGeprueft) {
    // A decimal comma and a leading blank are refused like plain text, while 0.51 and 0.2 lie just
    // outside the range. The message quotes the argument unchanged, blank included.
    for (const std::string wert : {"0,3", " 0.3", "0.51", "0.2", "x"}) {
        const Lauf l = abgelehnt({"flaechenberechnung", doc, "--balkon", wert});
        EXPECT_EQ(l.meldung(), "--balkon muss zwischen 0.25 und 0.5 liegen, war '" + wert + "'");
    }
    // Both limits belong to the range.
    for (const std::string wert : {"0.25", "0.5"})
        erfolg({"flaechenberechnung", doc, "--balkon", wert});
    // A missing document is reported before a bad option.
    EXPECT_EQ(abgelehnt({"flaechenberechnung", ordner / "weg.qvcad", "--balkon", "9"}).meldung(),
              "Dokument nicht gefunden: " + ordner / "weg.qvcad");
    EXPECT_EQ(abgelehnt({"flaechenberechnung"}).meldung(),
              "Dokumentpfad fehlt: flaechenberechnung <pfad.qvcad> [--pdf <ziel.pdf>] [--csv <ziel.csv>]");
    // rfind from position 0 can match only at the start, so a result of 0 means the message begins
    // with this text. What follows the colon is left open.
    EXPECT_EQ(abgelehnt({"flaechenberechnung", doc, "--csv", ordner / "nicht/da.csv"})
                  .meldung()
                  .rfind("Bericht konnte nicht geschrieben werden: ", 0),
              0u);
}

TEST_F(Berichte, FlaechenberechnungOhneRaeume) {
    const Lauf l = erfolg({"flaechenberechnung", doc});
    EXPECT_EQ(l.meldung(), "0 Raum/Räume, Wohnfläche 0.00 m²");
    // Without a target file the field is absent altogether, not present with an empty text.
    EXPECT_EQ(antwortFeld(l, "datei"), nullptr);
    EXPECT_EQ(antwortFeld(l, "flaechen")->asArray()->size(), 2u); // EG and the building
}

TEST_F(Berichte, RaumbuchZeilenUndCSV) {
    raeume();
    const std::string csv = ordner / "r.csv";
    const Lauf l = erfolg({"raumbuch", doc, "--dezimal", "komma", "--csv", csv});
    EXPECT_EQ(l.meldung(), "4 Raumbuch-Zeile(n), CSV geschrieben");
    EXPECT_EQ(antwortText(l, "datei"), csv);
    const auto& zeilen = *antwortFeld(l, "raumbuch")->asArray();
    ASSERT_EQ(zeilen.size(), 4u);
    // The answer carries 15 fields per row, while the CSV header read below has 16 columns.
    EXPECT_EQ(zeilen[0].asObject()->count(), 15u);
    EXPECT_EQ(zahlFeld(zeilen[0], "flaecheQm"), 20.0);
    EXPECT_EQ(zahlFeld(zeilen[0], "lichteHoeheM"), 2.5);
    // With komma the clear height of 2.5 is written as 2,5, but the room number 1.10 keeps its
    // point because it is text.
    const std::string gelesen =
        shell("/usr/bin/python3 -c \"import csv,sys; r=list(csv.reader(open(sys.argv[1], "
              "encoding='utf-8', newline=''), delimiter=';')); print(len(r[0])); "
              "print(r[1][0]); print(r[1][5]); print(r[2][1])\" '" +
              csv + "'");
    EXPECT_EQ(gelesen, "16\n1.10\n2,5\nBad; oben\n");

    erfolg({"raumbuch", doc, "--dezimal", "punkt", "--csv", csv});
    // The path is the one used before, so this also shows that the file was replaced. The
    // semicolons tie the match to a whole cell.
    EXPECT_NE(dateiInhalt(csv).find(";2.5;"), std::string::npos);
    // --dezimal is read only with --csv; --csv as the last argument is refused for its missing value.
    const Lauf ohne = erfolg({"raumbuch", doc, "--dezimal", "quer"});
    EXPECT_EQ(ohne.meldung(), "4 Raumbuch-Zeile(n)");
    EXPECT_EQ(antwortFeld(ohne, "datei"), nullptr);
    EXPECT_EQ(abgelehnt({"raumbuch", doc, "--csv"}).meldung(), "--csv braucht einen Wert (<ziel.csv>)");
    // Here --csv is present, so the value is read, and its spelling has to match exactly: a
    // capital K is refused.
    EXPECT_EQ(abgelehnt({"raumbuch", doc, "--csv", csv, "--dezimal", "Komma"}).meldung(),
              "--dezimal muss komma oder punkt sein, war 'Komma'");
    EXPECT_EQ(abgelehnt({"raumbuch"}).meldung(),
              "Dokumentpfad fehlt: raumbuch <pfad.qvcad> [--csv <ziel.csv>]");
}

// Hundredths half away from zero on the binary product: 1.045 m² lies just below 1.045 and still becomes
// 1.05 (two decimals of its text would give 1.04), while 1.005 m² times 100 lies below 100.5 and gives 1.
TEST_F(Berichte, FlaechenAufHundertstelGerundet) {
    // 1000 × 1045 mm and 1000 × 1005 mm give areas with three decimals, each sitting at the edge
    // between two hundredths.
    erfolg({"raum-anlegen", doc, "--umriss", "0,0;1000,0;1000,1045;0,1045", "--licht", "--name", "A"});
    erfolg({"raum-anlegen", doc, "--umriss", "5000,0;6000,0;6000,1005;5000,1005", "--licht", "--name", "B"});
    const Lauf l = erfolg({"raumbuch", doc});
    const auto& zeilen = *antwortFeld(l, "raumbuch")->asArray();
    ASSERT_EQ(zeilen.size(), 2u);
    // Both rooms are plain rectangles whose three area figures agree, so the same rounding must
    // show in each column.
    for (const char* feld : {"flaecheQm", "flaecheDin277Qm", "flaecheWoflvQm"}) {
        EXPECT_EQ(zahlFeld(zeilen[0], feld), 1.05) << feld;
        EXPECT_EQ(zahlFeld(zeilen[1], feld), 1.0) << feld;
    }
}

TEST_F(Berichte, RaumbuchOhneRaeume) {
    const std::string csv = ordner / "leer.csv";
    const Lauf l = erfolg({"raumbuch", doc, "--csv", csv});
    EXPECT_EQ(l.meldung(), "0 Raumbuch-Zeile(n), CSV geschrieben");
    EXPECT_TRUE(antwortFeld(l, "raumbuch")->asArray()->empty());
    const std::string inhalt = dateiInhalt(csv);
    // A single line break means the header stands alone and is itself ended by a newline.
    EXPECT_EQ(std::count(inhalt.begin(), inhalt.end(), '\n'), 1);
}

} // namespace
} // namespace bericht_tests

namespace kelvo::cli::test {
namespace {

class Bauteilliste : public ElementDokument {};

// The five texts are art, id, ebene, geschoss and detail, and the tests address them by that
// index. Each row must carry all five as strings, even where one is empty, because every field is
// dereferenced.
std::vector<std::array<std::string, 5>> zeilenAus(const Lauf& l) {
    std::vector<std::array<std::string, 5>> aus;
    for (const auto& z : *antwortFeld(l, "bauteile")->asArray()) {
        const auto& o = *z.asObject();
        aus.push_back({*o.get("art")->asString(), *o.get("id")->asString(), *o.get("ebene")->asString(),
                       *o.get("geschoss")->asString(), *o.get("detail")->asString()});
    }
    return aus;
}

TEST_F(Bauteilliste, ListetJeArtInFesterReihenfolge) {
    EXPECT_EQ(erfolg({"bauteile", doc}).meldung(), "0 Bauteil(e)");
    // 3999.7 lies between two whole millimetres: the list shows 3999, so the axis length is cut
    // off, not rounded to 4000.
    const std::string w = wand("0,0", "3999.7,0", {"--dicke", "240", "--hoehe", "2500"});
    neueId({"oeffnung-anlegen", doc, "--wand", w, "--abstand", "1000", "--breite", "1010", "--hoehe", "1260",
            "--art", "fenster"});
    neueId({"raum-anlegen", doc, "--umriss", "0,0;5000,0;5000,2500;0,2500", "--licht", "--name", ""});
    // Lines, arcs and an opening whose wall is gone, which the commands cannot make.
    auto d = geladen();
    cad::CADLinie linie(UUID::generate(), d.ebenen[0].id, cad::CADPoint{}, {1500, 250.5}, 0);
    d.linien.push_back(linie);
    cad::CADBogen bogen(UUID::generate(), UUID(), {1000, 2000}, 500, 0, 0, 0);
    d.boegen.push_back(bogen);
    // The copy keeps size and kind of the real opening. Only the ids change, and the fresh wandId
    // matches no wall in the document.
    cad::Oeffnung waise = d.oeffnungen[0];
    waise.id = UUID::generate();
    waise.wandId = UUID::generate();
    d.oeffnungen.push_back(waise);
    // The parts exist only in d until this call writes them to the file, from which the next
    // program run loads its document.
    cad::CADDocumentStore::save(d, doc, nullptr, cad::CADVersion::current);

    const Lauf l = erfolg({"bauteile", doc});
    EXPECT_EQ(l.meldung(), "6 Bauteil(e)");
    const auto z = zeilenAus(l);
    ASSERT_EQ(z.size(), 6u);
    // Rows are grouped by kind: wall, openings, room, line, arc. Within the openings the stored
    // order holds, so the real one is row 1 and the appended copy row 2.
    EXPECT_EQ(z[0][0], "wand");
    EXPECT_EQ(z[0][1], w);
    EXPECT_EQ(z[0][3], "EG");
    EXPECT_EQ(z[0][4], "Achse 3999 mm, Dicke 240, Höhe 2500");
    EXPECT_EQ(z[1][0], "oeffnung");
    EXPECT_EQ(z[1][4], "fenster 1010×1260 in " + w);
    EXPECT_EQ(z[2][0], "oeffnung");
    EXPECT_EQ(z[2][3], ""); // the host wall is gone
    EXPECT_EQ(z[3][0], "raum");
    EXPECT_EQ(z[3][4], " 12.50 m²");
    // Coordinates carry one decimal, so 0 is written as 0.0 and 250.5 stays as it is.
    EXPECT_EQ(z[4][4], "0.0,0.0 → 1500.0,250.5");
    EXPECT_EQ(z[4][3], "");
    EXPECT_EQ(z[5][2], ""); // the arc's layer id names nothing
    EXPECT_EQ(z[5][4], "M 1000.0,2000.0 r 500.0");
    EXPECT_EQ(abgelehnt({"bauteile"}).meldung(), "Dokumentpfad fehlt: bauteile <pfad.qvcad>");
}

TEST_F(Bauteilliste, DachUndDachfenster) {
    // The new variable is already in scope inside its own initialiser and hides the method of the
    // same name, so this-> is needed to reach it.
    const std::string dach = this->dach();
    neueId({"dachfenster-anlegen", doc, "--dach", dach, "--u", "2000", "--w", "1500", "--breite", "780",
            "--hoehe", "1400"});
    const auto z = zeilenAus(erfolg({"bauteile", doc}));
    ASSERT_EQ(z.size(), 2u);
    // The roof window was created after the roof and is still listed before it: the order follows
    // the kind, not the creation.
    EXPECT_EQ(z[0][0], "dachfenster");
    EXPECT_TRUE(z[0][4].starts_with("dachfenster 780×1400 in dach " + dach + " bei u=")) << z[0][4];
    EXPECT_EQ(z[0][3], "EG");
    EXPECT_EQ(z[1][0], "dach");
    // Only the two ends of the text are pinned; the figures between them are left open.
    EXPECT_TRUE(z[1][4].starts_with("satteldach ")) << z[1][4];
    EXPECT_TRUE(z[1][4].ends_with("°")) << z[1][4];
}

} // namespace
} // namespace kelvo::cli::test

} // namespace kelvo::cli::test

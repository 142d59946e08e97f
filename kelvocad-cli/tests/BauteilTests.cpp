// The real kelvocad-cli changing and deleting elements by id, and a whole session built from command
// calls alone.
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "kelvocad-cli/tests/ElementHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <unistd.h>

namespace kelvo::cli::test {
namespace {

// Changes and deletes elements by running the command line against one document per test, then
// compares the reported message and the document read back from disk. SetUp fills that document
// with a second storey, a wall, a door in it, a room and a symbol, and keeps their ids for the
// tests. Changes go through aendern or aendernAbgelehnt, deletions through erfolg or abgelehnt
// directly. Within a test the calls build on each other: a rejected value is often wrong only
// because of what an earlier call stored, so the order of the statements matters.
class Bauteile : public ElementDokument {
protected:
    std::string w;    // wall 0,0 → 5000,0 on EG
    std::string t;    // door in w
    std::string raum; // room
    std::string sym;  // symbol, put in through the store

    void SetUp() override {
        ElementDokument::SetUp();
        // OG is added behind the storey the document already has, so the tests find EG at
        // geschosse[0] and OG at geschosse[1].
        erfolg({"geschoss-anlegen", doc, "--name", "OG", "--hoehenlage", "2800"});
        w = wand("0,0", "5000,0", {"--hoehe", "2800"});
        t = neueId({"oeffnung-anlegen", doc, "--wand", w, "--abstand", "1000", "--breite", "900"});
        raum = neueId({"raum-anlegen", doc, "--umriss", "0,0;4000,0;4000,3000;0,3000", "--licht"});
        // Opened only after the calls above have written wall, door and room. Saving a copy read
        // earlier would put the document back to a state without them.
        auto geoeffnet = cad::CADDocumentStore::open(doc);
        // The symbol needs ids of a storey and a layer that exist in this document, so both are
        // taken from the opened copy. The turn starts at 0 and the last three optional values stay
        // empty.
        cad::CADSymbol s(UUID::generate(), "bett", geoeffnet.dokument.geschosse[0].id,
                         geoeffnet.dokument.ebenen[0].id, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt);
        geoeffnet.dokument.symbole.push_back(s);
        cad::CADDocumentStore::save(geoeffnet.dokument, doc, &geoeffnet.container, cad::CADVersion::current);
        // The id is made here and not by a command, so it is read from the symbol instead of from
        // an answer.
        sym = s.id.uuidString();
    }
    // Puts the fixed part of the call in front and appends the fields in the order given, so a
    // test decides the order on the command line. The run is returned for checks on its message
    // and counts.
    Lauf aendern(const std::string& id, std::vector<std::string> felder) {
        std::vector<std::string> a{"bauteil-aendern", doc, "--id", id};
        a.insert(a.end(), felder.begin(), felder.end());
        return erfolg(a);
    }
    // Builds the same call as aendern but hands it to abgelehnt. It also checks that the rejection
    // names bauteil-aendern, so the tests only need to compare the returned message.
    std::string aendernAbgelehnt(const std::string& id, std::vector<std::string> felder) {
        std::vector<std::string> a{"bauteil-aendern", doc, "--id", id};
        a.insert(a.end(), felder.begin(), felder.end());
        const Lauf l = abgelehnt(a);
        EXPECT_EQ(l.befehl(), "bauteil-aendern");
        return l.meldung();
    }
};

// Builds the full expected text for an option that exists but belongs to another kind of element.
// For example, breite and wand give "Feld --breite passt nicht zu wand" plus the fixed ending.
std::string fremd(const std::string& feld, const std::string& art) {
    return "Feld --" + feld + " passt nicht zu " + art + " — benannte Ablehnung statt stillen Ignorierens";
}

TEST_F(Bauteile, WandAendern) {
    // The list follows the kind's fixed order, not the command line's; the id is echoed as typed.
    std::string klein = w;
    // The wall must be found by its id in lower case too. The lambda takes unsigned char because
    // std::tolower is undefined for negative char values.
    std::transform(klein.begin(), klein.end(), klein.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const Lauf l = aendern(klein, {"--material", "KS", "--basis", "-100", "--geschoss", "OG", "--hoehe",
                                   "2500", "--dicke", "240", "--bis", "6000,0", "--von", "100,0"});
    EXPECT_EQ(l.meldung(),
              "Bauteil " + klein + " geändert: von, bis, dicke, hoehe, material, geschoss, basis");
    EXPECT_EQ(antwortText(l, "dokument"), doc);
    // The counts are totals of the whole document after the change, not the number of changed
    // elements: one wall and the one door from SetUp.
    EXPECT_EQ(zaehlung(l, "waende"), 1);
    EXPECT_EQ(zaehlung(l, "oeffnungen"), 1);
    // Pins the size of the answer object, so a key added or dropped fails here even if the values
    // checked above still match.
    EXPECT_EQ(l.antwort->asObject()->count(), 5u);
    auto d = geladen();
    const auto& wand = d.waende[0];
    EXPECT_EQ(wand.achseStart, (cad::CADPoint{100, 0}));
    EXPECT_EQ(wand.achseEnde, (cad::CADPoint{6000, 0}));
    EXPECT_EQ(wand.dicke, 240);
    EXPECT_EQ(wand.hoehe, 2500);
    EXPECT_EQ(wand.material, "KS");
    EXPECT_EQ(wand.geschossId, d.geschosse[1].id);
    EXPECT_EQ(wand.basisVersatz, -100);
    // No follow-up: the door keeps its distance.
    EXPECT_EQ(d.oeffnungen[0].abstandAufAchse, 1000);

    // The names come back as dicke, basis although basis was typed first. A basis of 0 is reported
    // as a change but stored as no value, which the next check relies on.
    EXPECT_EQ(aendern(w, {"--basis", "0", "--dicke", "300"}).meldung(),
              "Bauteil " + w + " geändert: dicke, basis");
    EXPECT_FALSE(geladen().waende[0].basisVersatz.has_value());

    const std::string keinFeld =
        "Kein Feld übergeben — nichts zu ändern (Wand: --von/--bis/--dicke/--hoehe/--material)";
    // The thickness alone would be accepted; the one foreign option makes the whole call a
    // rejection.
    EXPECT_EQ(aendernAbgelehnt(w, {"--dicke", "240", "--breite", "5"}), fremd("breite", "wand"));
    EXPECT_EQ(aendernAbgelehnt(w, {"--geschoss", "EG", "--aufschlag", "innen"}), fremd("aufschlag", "wand"));
    EXPECT_EQ(aendernAbgelehnt(w, {}), keinFeld);
    // No kind has a layer field, so the option is unknown rather than silently passed over.
    EXPECT_TRUE(
        aendernAbgelehnt(w, {"--ebene", "x"}).starts_with("Unbekannte Option --ebene für bauteil-aendern"));
    EXPECT_EQ(aendernAbgelehnt(w, {"--dicke"}), "--dicke braucht einen Wert (mm)");
    EXPECT_EQ(aendernAbgelehnt(w, {"--von", "1,2,3"}), "--von ist unlesbar: '1,2,3' (x,y in mm)");
    EXPECT_EQ(aendernAbgelehnt(w, {"--dicke", "240", "--bis", "x"}), "--bis ist unlesbar: 'x' (x,y in mm)");
    // Only --von is given, so it is checked against the stored end. The first change left that end
    // at 6000,0, and the same start would make an axis of length zero.
    EXPECT_EQ(aendernAbgelehnt(w, {"--von", "6000,0"}),
              "Achse ist ein Punkt — von und bis müssen verschieden sein");
    // Both values are new, so the limit in the message is the 2000 of this call and not the stored
    // 2500.
    EXPECT_EQ(aendernAbgelehnt(w, {"--hoehe", "2000", "--basis", "2500"}),
              "--basis muss unter der Oberkante (2000 mm) liegen");
    // Without --hoehe the stored height of 2500 is the limit. Equality is rejected as well: the
    // lower edge has to be below the top, not on it.
    EXPECT_EQ(aendernAbgelehnt(w, {"--basis", "2500"}), "--basis muss unter der Oberkante (2500 mm) liegen");
    EXPECT_EQ(aendernAbgelehnt(w, {"--dicke", "0"}), "--dicke muss größer 0 sein");
    // Common C and C++ number parsing accepts "inf", so an infinite value has to be refused
    // explicitly. The message treats it as no number at all.
    EXPECT_EQ(aendernAbgelehnt(w, {"--hoehe", "inf"}),
              "--hoehe ist keine Zahl: 'inf' (Millimeter, z. B. 200)");
    EXPECT_EQ(aendernAbgelehnt(w, {"--geschoss", "DG"}),
              "Geschoss 'DG' nicht im Dokument (vorhanden: EG, OG) — `geschoss-anlegen` legt es an");
    // A wrong own value is reported before a foreign option.
    EXPECT_EQ(aendernAbgelehnt(w, {"--name", "x", "--dicke", "-1"}), "--dicke muss größer 0 sein");

    // A new height stays above the lower edge the wall keeps; with --basis the pair of the call counts.
    aendern(w, {"--basis", "500"});
    EXPECT_EQ(aendernAbgelehnt(w, {"--hoehe", "500"}), "--hoehe muss über der Unterkante (500 mm) liegen");
    // 400 would be under the stored lower edge of 500, but the call also lowers that edge to 100,
    // and 100 is below 400. Checking the fields one after another against stored values would
    // reject this valid pair.
    EXPECT_EQ(aendern(w, {"--hoehe", "400", "--basis", "100"}).meldung(),
              "Bauteil " + w + " geändert: hoehe, basis");
    EXPECT_EQ(geladen().waende[0].hoehe, 400);
}

TEST_F(Bauteile, OeffnungAendern) {
    // The options are typed in exactly the reverse of the order the message must list them in, so
    // a list that followed the command line would fail.
    const Lauf l =
        aendern(t, {"--aufschlag", "außen", "--anschlag", "rechts", "--art", "fenster", "--bruestung", "900",
                    "--hoehe", "1200", "--breite", "1000", "--abstand", "2500.5"});
    EXPECT_EQ(l.meldung(),
              "Bauteil " + t + " geändert: abstand, breite, hoehe, bruestung, art, anschlag, aufschlag");
    const auto o = geladen().oeffnungen[0];
    EXPECT_EQ(o.abstandAufAchse, 2500.5);
    EXPECT_EQ(o.breite, 1000);
    EXPECT_EQ(o.hoehe, 1200);
    EXPECT_EQ(o.bruestung, 900);
    EXPECT_EQ(o.art, cad::OeffnungsArt::fenster);
    EXPECT_EQ(o.anschlag, cad::AnschlagSeite::rechts);
    // The swing direction is stored as a flag for opening inwards, so "außen" has to turn it off.
    EXPECT_FALSE(o.oeffnetNachInnen);

    EXPECT_EQ(aendernAbgelehnt(t, {"--bruestung", "0"}), "--bruestung muss größer 0 sein");
    EXPECT_EQ(aendernAbgelehnt(t, {"--abstand", "abc"}), "--abstand ist unlesbar (Millimeter)");
    EXPECT_EQ(aendernAbgelehnt(t, {"--abstand", "inf"}), "--abstand ist unlesbar (Millimeter)");
    // Unlike ids, the words for a kind are case-sensitive: "Fenster" is refused although "fenster"
    // was accepted above.
    EXPECT_EQ(aendernAbgelehnt(t, {"--art", "Fenster"}),
              "--art 'Fenster' unbekannt: tuer · fenster · durchgang");
    EXPECT_EQ(aendernAbgelehnt(t, {"--anschlag", "mitte"}), "--anschlag 'mitte' unbekannt: links · rechts");
    EXPECT_EQ(aendernAbgelehnt(t, {"--geschoss", "EG"}), fremd("geschoss", "oeffnung"));
    EXPECT_EQ(aendernAbgelehnt(t, {"--hoehe", "2000", "--bodenbelag", "x"}), fremd("bodenbelag", "oeffnung"));
    EXPECT_EQ(
        aendernAbgelehnt(t, {}),
        "Kein Feld übergeben — nichts zu ändern (Öffnung: --abstand/--breite/--hoehe/--bruestung/--art)");
    // The opening stays inside its wall.
    EXPECT_EQ(aendernAbgelehnt(t, {"--abstand", "-100"}),
              "Die Öffnung ragt aus der Wand: Kanten bei -600 und 400 mm, die Achse reicht von 0 bis 5000 mm "
              "(--abstand -100, --breite 1000)");
    // The width equals the wall's length, but the stored middle is at 2500.5. The edges are 2500.5
    // - 2500 = 0.5 and 2500.5 + 2500 = 5000.5, so half a millimetre over the end is enough for a
    // rejection.
    EXPECT_EQ(
        aendernAbgelehnt(t, {"--breite", "5000"}),
        "Die Öffnung ragt aus der Wand: Kanten bei 0.5 und 5000.5 mm, die Achse reicht von 0 bis 5000 mm "
        "(--abstand 2500.5, --breite 5000)");
}

TEST_F(Bauteile, DachfensterAendernBleibtAufDerDachflaeche) {
    const std::string r = dach();
    const std::string f =
        neueId({"dachfenster-anlegen", doc, "--dach", r, "--u", "0", "--w", "1000", "--breite", "780"});
    aendern(f, {"--abstand", "-3000", "--hoehe", "1000"});
    // Roof windows are kept in the same list as wall openings. The door from SetUp is at index 0,
    // so the window is at 1.
    const auto o = geladen().oeffnungen[1];
    EXPECT_EQ(o.abstandAufAchse, -3000);
    // A roof window holds its position twice, as distance and as u on the roof. --abstand has to
    // move both, or the two would disagree; w keeps the 1000 from the creating call.
    EXPECT_EQ(o.dachOeffnung->u, -3000);
    EXPECT_EQ(o.dachOeffnung->w, 1000);
    const std::string name = cad::dach(geladen(), *UUID::parse(r))->name;
    // u counts from the middle of the roof. Half the length plus the overhang is 10000 / 2 + 500 =
    // 5500, so 5501 is the first whole millimetre outside.
    EXPECT_EQ(aendernAbgelehnt(f, {"--abstand", "5501"}),
              "Position u=5501 w=1000 liegt außerhalb der Dachfläche (" + name +
                  ": L 10000 × B 8000, Überstand 500 mm)");
    // Without its roof the window has no surface to leave, as in the inspector.
    auto geoeffnet = cad::CADDocumentStore::open(doc);
    // Clears the list through the store, which leaves the window behind with a reference to a roof
    // that is gone. The bauteil-loeschen command would delete the window along with the roof.
    geoeffnet.dokument.daecher->clear();
    cad::CADDocumentStore::save(geoeffnet.dokument, doc, &geoeffnet.container, cad::CADVersion::current);
    aendern(f, {"--abstand", "20000"});
    EXPECT_EQ(geladen().oeffnungen[1].dachOeffnung->u, 20000);
}

TEST_F(Bauteile, RaumAendern) {
    // Several values are untidy on purpose. "  Keins " must be recognised despite its spaces and
    // capital letter and means no slope, the empty part between the two semicolons of the outline
    // is skipped, and an empty number is a valid value.
    const Lauf l = aendern(raum, {"--gefaelle",     "  Keins ", "--bodenbelag", "Parkett",
                                  "--nutzung",      "Schlafen", "--ermittlung", "din277",
                                  "--lichte-hoehe", "2400",     "--umriss",     "0,0;;4000,0;4000,3000",
                                  "--geschoss",     "OG",       "--fussboden",  "-20",
                                  "--nummer",       "",         "--name",       "Bad"});
    EXPECT_EQ(l.meldung(),
              "Bauteil " + raum +
                  " geändert: name, nummer, fussboden, geschoss, umriss, lichte-hoehe, ermittlung, nutzung, "
                  "bodenbelag, gefaelle");
    auto d = geladen();
    const auto& r = d.raeume[0];
    EXPECT_EQ(r.name, "Bad");
    EXPECT_EQ(r.nummer, "");
    EXPECT_EQ(r.fussbodenVersatz, -20);
    EXPECT_EQ(r.geschossId, d.geschosse[1].id);
    // Four parts are separated by semicolons, but one is empty, so three points remain, which is
    // the smallest outline allowed.
    EXPECT_EQ(r.umriss.size(), 3u);
    EXPECT_EQ(r.lichteHoehe, 2400);
    EXPECT_EQ(r.flaechenErmittlung, cad::FlaechenErmittlung::din277);
    EXPECT_EQ(r.nutzung, "Schlafen");
    EXPECT_EQ(r.bodenbelag, "Parkett");
    EXPECT_FALSE(r.gefaelle.has_value());
    // The value is a direction dx,dy followed by the height difference: direction 0,1 and 30 mm.
    aendern(raum, {"--gefaelle", "0,1,30"});
    ASSERT_TRUE(geladen().raeume[0].gefaelle.has_value());
    EXPECT_EQ(geladen().raeume[0].gefaelle->differenzMm, 30);

    const std::string umriss = "--umriss ist unlesbar oder hat weniger als drei Punkte";
    EXPECT_EQ(aendernAbgelehnt(raum, {"--umriss", "0,0;4000,0"}), umriss);
    // Three readable points would be enough for an outline, yet the unreadable "x" rejects the
    // whole value. Only empty parts are skipped.
    EXPECT_EQ(aendernAbgelehnt(raum, {"--umriss", "0,0;x;4000,0;4000,3000"}), umriss);
    // The text is readable and has three points, so it gets past the check above and fails on the
    // size limit: 1e12 is more than 1000000000 mm.
    EXPECT_EQ(aendernAbgelehnt(raum, {"--umriss", "0,0;1e12,0;0,1000"}),
              "--umriss liegt außerhalb des Modells: '0,0;1e12,0;0,1000' (höchstens 1000000000 mm)");
    EXPECT_EQ(aendernAbgelehnt(raum, {"--lichte-hoehe", "0"}), "--lichte-hoehe muss größer 0 sein");
    EXPECT_EQ(aendernAbgelehnt(raum, {"--ermittlung", "brutto"}),
              "--ermittlung muss licht, din277, din277bgf oder woflv sein, war 'brutto'");
    // The first two numbers are a direction, and 0,0 points nowhere, so the difference of 30 could
    // not be applied.
    EXPECT_TRUE(
        aendernAbgelehnt(raum, {"--gefaelle", "0,0,30"}).starts_with("--gefaelle braucht dx,dy,differenz"));
    EXPECT_EQ(aendernAbgelehnt(raum, {"--name", "X", "--hoehe", "2500"}), fremd("hoehe", "raum"));
    EXPECT_EQ(aendernAbgelehnt(raum, {"--material", "x"}), fremd("material", "raum"));
    EXPECT_EQ(aendernAbgelehnt(raum, {}),
              "Kein Feld übergeben — nichts zu ändern (Raum: "
              "--name/--nummer/--umriss/--lichte-hoehe/--ermittlung/--nutzung/--bodenbelag/--gefaelle)");
}

TEST_F(Bauteile, SymbolAendern) {
    EXPECT_EQ(aendern(sym, {"--drehung", "450", "--symbol-id", "sofa", "--geschoss", "OG"}).meldung(),
              "Bauteil " + sym + " geändert: geschoss, symbol-id, drehung");
    const auto d = geladen();
    // The angle is stored as given and not reduced to one full turn: 450 stays 450 and does not
    // become 90.
    EXPECT_EQ(d.symbole[0].drehungGrad, 450);
    EXPECT_EQ(d.symbole[0].symbolId, "sofa");
    EXPECT_EQ(d.symbole[0].geschossId, d.geschosse[1].id);
    // The whole text has to be a number. The readable 90 at the front does not help when a degree
    // sign follows.
    EXPECT_EQ(aendernAbgelehnt(sym, {"--drehung", "90°"}), "--drehung ist unlesbar (Grad)");
    EXPECT_EQ(aendernAbgelehnt(sym, {"--drehung", "nan"}), "--drehung ist unlesbar (Grad)");
    EXPECT_EQ(aendernAbgelehnt(sym, {"--drehung", "90", "--name", "x"}), fremd("name", "symbol"));
    EXPECT_EQ(aendernAbgelehnt(sym, {"--ermittlung", "licht"}), fremd("ermittlung", "symbol"));
    EXPECT_EQ(aendernAbgelehnt(sym, {}),
              "Kein Feld übergeben — nichts zu ändern (Symbol: --symbol-id/--drehung)");
}

TEST_F(Bauteile, GemeinsameAblehnungenBeiderBefehle) {
    // A readable id that does occur in the document, but belongs to a storey. Storeys are not
    // elements, so both commands must answer as for an unknown id.
    const std::string geschossId = geladen().geschosse[0].id.uuidString();
    const std::string fehlt = ordner / "fehlt.qvcad";
    const std::string kaputt = ordner / "kaputt.qvcad";
    schreibeDatei(kaputt, "kein zip");
    // The loop variable is a std::string, so the comparisons below compare text and not the
    // addresses of the two literals.
    for (const std::string wort : {"bauteil-aendern", "bauteil-loeschen"}) {
        const std::string verb = wort == "bauteil-aendern" ? "geändert" : "gelöscht";
        const std::string nutzung = wort == "bauteil-aendern" ? " --id <uuid> [Felder]" : " --id <uuid>";
        struct Fall {
            std::vector<std::string> argumente;
            std::string meldung;
        };
        // Messages that are fully predictable, compared word for word. In the last case the change
        // call carries a field, so that the id is the only thing wrong with it.
        const std::vector<Fall> faelle{
            {{wort, "--id", w}, "Dokumentpfad fehlt: " + wort + " <pfad.qvcad>" + nutzung},
            {{wort, doc}, "--id <uuid> fehlt oder ist unlesbar"},
            {{wort, doc, "--id", "W1"}, "--id <uuid> fehlt oder ist unlesbar"},
            {{wort, fehlt, "--id", w}, "Dokument nicht gefunden: " + fehlt},
            {wort == "bauteil-aendern"
                 ? std::vector<std::string>{wort, doc, "--id", geschossId, "--name", "x"}
                 : std::vector<std::string>{wort, doc, "--id", geschossId},
             "Kein Bauteil mit ID " + geschossId + " — `bauteile <pfad>` listet die IDs"},
        };
        for (const auto& f : faelle) {
            const Lauf l = abgelehnt(f.argumente);
            EXPECT_EQ(l.meldung(), f.meldung);
            EXPECT_EQ(l.befehl(), wort);
        }
        // Kept out of the table because only the start of the message is fixed here; the reason
        // after the colon is printed if the check fails.
        const Lauf k = abgelehnt({wort, kaputt, "--id", w});
        EXPECT_TRUE(k.meldung().starts_with("Bauteil konnte nicht " + verb + " werden: ")) << k.meldung();
    }
}

TEST_F(Bauteile, FremdeSperreVerhindertDasSichern) {
    auto& sperre = ui::KelvoDokumentSperre::shared();
    const auto jetzt = std::chrono::system_clock::now();
    // this test process: alive, and not the program
    const ui::KelvoDokumentSperre::Inhaber inhaber(sperre.rechner, static_cast<int32_t>(getpid()), "test",
                                                   jetzt, jetzt, sperre.geraet, std::nullopt);
    ASSERT_TRUE(sperre.schreibe(inhaber, doc));
    eigenerProzess = true; // the holder is this process, so the program must be another one
    const Lauf aendern = abgelehnt({"bauteil-aendern", doc, "--id", w, "--dicke", "300"});
    EXPECT_TRUE(aendern.meldung().starts_with("Bauteil konnte nicht geändert werden: ")) << aendern.meldung();
    const Lauf loeschen = abgelehnt({"bauteil-loeschen", doc, "--id", w});
    EXPECT_TRUE(loeschen.meldung().starts_with("Bauteil konnte nicht gelöscht werden: "))
        << loeschen.meldung();
    // Creating a roof must respect the lock as well, but its message starts with the command's own
    // name instead of "Bauteil konnte nicht".
    const Lauf dachLauf = abgelehnt({"dach-anlegen", doc, "--von", "0,0", "--bis", "5000,5000"});
    EXPECT_TRUE(dachLauf.meldung().starts_with("dach-anlegen: nicht gesichert: ")) << dachLauf.meldung();
}

TEST_F(Bauteile, WandMitIhrenOeffnungenLoeschen) {
    // From here on openings of both walls and a roof window are created in turn. The list becomes
    // door, a, f, window, b, door, so the ones to be deleted are not next to each other.
    const std::string zweite = wand("0,3000", "5000,3000");
    const std::string r = dach();
    const std::string a =
        neueId({"oeffnung-anlegen", doc, "--wand", zweite, "--abstand", "1000", "--breite", "800"});
    const std::string f = neueId({"dachfenster-anlegen", doc, "--dach", r, "--u", "0", "--breite", "780"});
    neueId(
        {"oeffnung-anlegen", doc, "--wand", w, "--abstand", "2500", "--breite", "800", "--art", "fenster"});
    const std::string b =
        neueId({"oeffnung-anlegen", doc, "--wand", zweite, "--abstand", "3000", "--breite", "800"});
    neueId({"oeffnung-anlegen", doc, "--wand", w, "--abstand", "4000", "--breite", "800"});

    const Lauf l = erfolg({"bauteil-loeschen", doc, "--id", w});
    EXPECT_EQ(l.meldung(), "Wand " + w + " gelöscht — 3 Öffnung(en) der Wand mitgelöscht");
    // This is the number of openings left, not the number deleted. Both happen to be 3, since the
    // list held six.
    EXPECT_EQ(zaehlung(l, "oeffnungen"), 3);
    EXPECT_EQ(zaehlung(l, "waende"), 1);
    const auto d = geladen();
    ASSERT_EQ(d.oeffnungen.size(), 3u);
    // The survivors must keep their relative order a, f, b. The roof window f stays because it
    // belongs to a roof and not to the deleted wall.
    EXPECT_EQ(d.oeffnungen[0].id.uuidString(), a);
    EXPECT_EQ(d.oeffnungen[1].id.uuidString(), f);
    EXPECT_EQ(d.oeffnungen[2].id.uuidString(), b);

    // A wall without openings gets the short message, with no "0 Öffnung(en)" at the end.
    const std::string ohne = wand("0,6000", "1000,6000");
    EXPECT_EQ(erfolg({"bauteil-loeschen", doc, "--id", ohne}).meldung(), "Wand " + ohne + " gelöscht");
    EXPECT_EQ(erfolg({"bauteil-loeschen", doc, "--id", a}).meldung(), "Öffnung " + a + " gelöscht");
    EXPECT_EQ(erfolg({"bauteil-loeschen", doc, "--id", f}).meldung(), "Öffnung " + f + " gelöscht");
    EXPECT_EQ(erfolg({"bauteil-loeschen", doc, "--id", raum}).meldung(), "Raum " + raum + " gelöscht");
    const Lauf s = erfolg({"bauteil-loeschen", doc, "--id", sym});
    EXPECT_EQ(s.meldung(), "Symbol " + sym + " gelöscht");
    EXPECT_EQ(zaehlung(s, "symbole"), 0);
    // The room was deleted by the call before this one, so the counts show the state after both
    // deletions.
    EXPECT_EQ(zaehlung(s, "raeume"), 0);
    EXPECT_TRUE(cad::dach(geladen(), *UUID::parse(r)).has_value()); // a roof window goes alone
}

TEST_F(Bauteile, DachMitFensternUndGaubenLoeschen) {
    // The three roofs cover the three outcomes: one takes windows with it, one a dormer, and one
    // nothing. They stand side by side along x without touching.
    const std::string mitFenstern = dach();
    const std::string mitGaube = dach({"--von", "20000,0", "--bis", "30000,8000"});
    const std::string leer = dach({"--von", "40000,0", "--bis", "50000,8000"});
    for (const char* u : {"-2000", "2000"})
        neueId({"dachfenster-anlegen", doc, "--dach", mitFenstern, "--u", u, "--breite", "780"});
    const std::string gaube =
        neueId({"gaube-anlegen", doc, "--dach", mitGaube, "--u", "0", "--breite", "1200"});
    const std::string giebel = neueId({"giebel-anlegen", doc, "--dach", mitGaube});

    EXPECT_EQ(erfolg({"bauteil-loeschen", doc, "--id", mitFenstern}).meldung(),
              "Dach " + mitFenstern + " gelöscht — 2 Dachflächenfenster mitgelöscht");
    EXPECT_EQ(geladen().oeffnungen.size(), 1u); // the door
    EXPECT_EQ(erfolg({"bauteil-loeschen", doc, "--id", leer}).meldung(), "Dach " + leer + " gelöscht");
    EXPECT_EQ(erfolg({"bauteil-loeschen", doc, "--id", mitGaube}).meldung(),
              "Dach " + mitGaube + " gelöscht — 1 Gaube(n) mitgelöscht");
    auto d = geladen();
    // The last roof is gone, and the optional list itself must go with it instead of staying
    // behind empty. The same holds for the dormers.
    EXPECT_FALSE(d.daecher.has_value());
    EXPECT_FALSE(d.gauben.has_value());
    // The gable of a deleted roof stays.
    ASSERT_TRUE(d.giebel.has_value());
    EXPECT_EQ(cad::alleGiebel(d).front().id.uuidString(), giebel);
    // The dormer went with its roof, so its id must no longer be found.
    abgelehnt({"bauteil-loeschen", doc, "--id", gaube});

    // The saved document carries no roof or dormer member at all; Python's zipfile and json read it.
    if (std::system("/usr/bin/python3 -c 'import zipfile' > /dev/null 2>&1") != 0)
        KELVO_WERKZEUG_FEHLT("python3 fehlt");
    // Looks for the keys themselves, so a member written as null or as an empty list would fail
    // too. Exit code 3 marks a wrong document, while an uncaught Python exception ends with 1.
    const std::string skript =
        "import json,sys,zipfile\n"
        "d=json.loads(zipfile.ZipFile(sys.argv[1]).read('document.json'))\n"
        "sys.exit(0 if 'daecher' not in d and 'gauben' not in d and 'giebel' in d else 3)\n";
    const std::string datei = ordner / "pruefe.py";
    schreibeDatei(datei, skript);
    // Both paths are put in single quotes for the shell, so spaces in them do no harm; a path with
    // a single quote in it would break the command.
    EXPECT_EQ(std::system(("/usr/bin/python3 '" + datei + "' '" + doc + "'").c_str()), 0);
}

TEST_F(Bauteile, EinzigeGaubeLoeschen) {
    const std::string r = dach();
    const std::string g = neueId({"gaube-anlegen", doc, "--dach", r, "--u", "0", "--breite", "1200"});
    EXPECT_EQ(erfolg({"bauteil-loeschen", doc, "--id", g}).meldung(), "Gaube " + g + " gelöscht");
    const auto d = geladen();
    // Deleting the only dormer removes the dormer list, while the roof that carried it stays.
    EXPECT_FALSE(d.gauben.has_value());
    EXPECT_TRUE(d.daecher.has_value());
}

// A house from command calls alone: storeys, walls, a room from them, door, window, a roof over the
// room with dormer and gable, one change and one deletion.
TEST_F(ElementDokument, SitzungNurAusBefehlen) {
    erfolg({"geschoss-anlegen", doc, "--name", "OG", "--hoehenlage", "2800", "--geschosshoehe", "2600"});
    // The four walls run head to tail, each starting where the previous one ends, back to 0,0. The
    // closed ring is what the room is derived from.
    const std::string w1 = wand("0,0", "6000,0", {"--dicke", "240"});
    wand("6000,0", "6000,4000", {"--dicke", "240"});
    wand("6000,4000", "0,4000", {"--dicke", "240"});
    wand("0,4000", "0,0", {"--dicke", "240"});
    // No outline is given. The point 3000,2000 is the middle of the 6000 by 4000 ring and tells
    // the command which enclosed area is meant.
    erfolg({"raum-anlegen", doc, "--aus-waenden", "--bei", "3000,2000", "--name", "Wohnen"});
    const std::string tuer =
        neueId({"oeffnung-anlegen", doc, "--wand", w1, "--abstand", "1000", "--breite", "1010"});
    const std::string fenster = neueId(
        {"oeffnung-anlegen", doc, "--wand", w1, "--abstand", "4000", "--breite", "1500", "--art", "fenster"});
    const std::string dachId =
        dach({"--von", "0,0", "--bis", "6000,4000", "--neigung", "40", "--geschoss", "OG"});
    const std::string gaube = neueId({"gaube-anlegen", doc, "--dach", dachId, "--u", "0", "--w", "1000",
                                      "--breite", "1500", "--typ", "giebelgaube"});
    erfolg({"giebel-anlegen", doc, "--dach", dachId, "--stil", "fachwerk"});
    erfolg({"bauteil-aendern", doc, "--id", fenster, "--hoehe", "1350", "--bruestung", "850"});
    erfolg({"bauteil-loeschen", doc, "--id", tuer});

    const Lauf l = erfolg({"lesen", doc});
    EXPECT_EQ(zaehlung(l, "geschosse"), 2);
    EXPECT_EQ(zaehlung(l, "ebenen"), 3);
    EXPECT_EQ(zaehlung(l, "waende"), 4);
    // Two openings were created and the door was deleted, so the window is left, now at index 0.
    EXPECT_EQ(zaehlung(l, "oeffnungen"), 1);
    EXPECT_EQ(zaehlung(l, "raeume"), 1);
    EXPECT_EQ(zaehlung(l, "symbole"), 0);

    const auto geoeffnet = cad::CADDocumentStore::open(doc);
    // Reading the file back must not have had to leave anything out; otherwise the checks below
    // could pass on an incomplete document.
    EXPECT_TRUE(geoeffnet.uebersprungen.empty());
    const auto& d = geoeffnet.dokument;
    EXPECT_EQ(d.titel, "Haus");
    EXPECT_EQ(d.oeffnungen[0].id.uuidString(), fenster);
    EXPECT_EQ(d.oeffnungen[0].hoehe, 1350);
    EXPECT_EQ(cad::alleDaecher(d).size(), 1u);
    // The roof was created with --geschoss OG, so it must refer to the second storey and not to
    // the one the walls stand on.
    EXPECT_EQ(cad::alleDaecher(d)[0].geschossId, d.geschosse[1].id);
    EXPECT_EQ(cad::alleGauben(d).size(), 1u);
    EXPECT_EQ(cad::alleGauben(d)[0].id.uuidString(), gaube);
    EXPECT_EQ(cad::alleGiebel(d).size(), 1u);
    EXPECT_EQ(d.raeume[0].name, "Wohnen");
}

} // namespace
} // namespace kelvo::cli::test

namespace kelvo::cli::test {
namespace {

// The wall's field table: a thickness of its own takes the wall off its type, as in the inspector; a
// height or the same thickness keeps it.
TEST_F(Bauteile, EigeneDickeLoestDenWandtyp) {
    // A fresh id is enough, because the test only checks whether the wall keeps the reference or
    // loses it.
    const auto typ = UUID::generate();
    const auto mitTyp = [&] {
        auto g = cad::CADDocumentStore::open(doc);
        g.dokument.waende.bearbeiten(0).wandtypId = typ;
        cad::CADDocumentStore::save(g.dokument, doc, &g.container, cad::CADVersion::current);
    };
    mitTyp();
    // Passes the stored thickness again as a whole number. The cast would cut off a fraction and
    // turn this into a real change, so the wall's default thickness has to be in full millimetres.
    aendern(w, {"--hoehe", "2600", "--dicke", std::to_string(static_cast<int>(geladen().waende[0].dicke))});
    EXPECT_EQ(geladen().waende[0].wandtypId, typ);
    aendern(w, {"--dicke", "365"});
    EXPECT_EQ(geladen().waende[0].dicke, 365);
    // The new thickness has to be stored and the type reference removed in the same call, since
    // the wall no longer gets its thickness from the type.
    EXPECT_FALSE(geladen().waende[0].wandtypId.has_value());
}

} // namespace
} // namespace kelvo::cli::test

// The real kelvocad-cli placing openings and roof windows, roofs, dormers and gables: every option,
// the kinds' defaults and every refusal, each refusal leaving the file as it was.
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "kelvocad-cli/tests/ElementHilfen.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cli::test {
namespace {

// One refused call with the exact text it must give. The cases are ordered roughly as the command
// checks its input, and many of them leave out later options on purpose: the expected message then
// shows which check comes first.
struct Ablehnung {
    std::vector<std::string> argumente; // after the document path
    std::string meldung;
    // Needed where the answer carries another word than the one called, as the refused --aufschlag
    // does with "oeffnung".
    std::string befehl = {}; // the command word unless named
};

// Starting point for openings and, through the derived fixture, for roofs: a ground floor EG, a
// storey OG at 2800 mm, and one wall on EG whose id the tests use as the host.
class Oeffnungen : public ElementDokument {
protected:
    std::string w; // 5000 mm axis on EG

    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the one of the base class has to be
        // called by hand, and first, because the lines below use its document.
        ElementDokument::SetUp();
        // The second storey is what the refusals list as "vorhanden: EG, OG". Its elevation of
        // 2800 mm is also part of the expected roof heights further down.
        erfolg({"geschoss-anlegen", doc, "--name", "OG", "--hoehenlage", "2800"});
        w = wand("0,0", "5000,0");
    }
    // Puts the command word and the document path before the arguments of each case and compares
    // the whole message. The checks are EXPECTs that print the arguments, so one wrong text does
    // not hide the cases after it.
    void pruefeAblehnungen(const std::string& wort, const std::vector<Ablehnung>& faelle) {
        for (const auto& f : faelle) {
            std::vector<std::string> a{wort, doc};
            a.insert(a.end(), f.argumente.begin(), f.argumente.end());
            const Lauf l = abgelehnt(a);
            EXPECT_EQ(l.meldung(), f.meldung) << testing::PrintToString(f.argumente);
            // An empty word in the case means the called one is expected.
            EXPECT_EQ(l.befehl(), f.befehl.empty() ? wort : f.befehl) << testing::PrintToString(f.argumente);
        }
    }
};

TEST_F(Oeffnungen, TuerFensterDurchgangMitStandardsUndOptionen) {
    // Names neither kind, height nor sill, so the defaults show: a door, 2000 mm high, sill at 0.
    const Lauf tuer = erfolg({"oeffnung-anlegen", doc, "--wand", w, "--abstand", "1000", "--breite", "900"});
    // The message carries the first eight characters of the wall's id and names the source of each
    // measure in brackets; the full id is in the answer's own field.
    EXPECT_EQ(tuer.meldung(), "tuer angelegt (900 mm in Wand " + w.substr(0, 8) +
                                  "…, Mitte 1000 mm auf der Achse, Höhe 2000 mm [standard], Brüstung 0 mm "
                                  "[standard])");
    EXPECT_EQ(antwortText(tuer, "geschoss"), "EG");
    EXPECT_EQ(antwortText(tuer, "hoeheQuelle"), "standard");
    EXPECT_EQ(antwortText(tuer, "bruestungQuelle"), "standard");
    EXPECT_EQ(antwortFeld(tuer, "hoehe")->doubleValue(), 2000);
    EXPECT_EQ(antwortFeld(tuer, "bruestung")->doubleValue(), 0);
    EXPECT_EQ(zaehlung(tuer, "oeffnungen"), 1);

    // The fractions test two things at once: the message shows 2500 and 1200, cut and not rounded,
    // while the stored values checked below keep 2500.7 and 1200.9. The storey may be named here
    // because it is the wall's own.
    const Lauf fenster =
        erfolg({"oeffnung-anlegen", doc, "--wand", w, "--abstand", "2500.7", "--breite", "1200.9", "--art",
                "fenster", "--anschlag", "rechts", "--aufschlag", "außen", "--geschoss", "EG"});
    EXPECT_EQ(fenster.meldung(),
              "fenster angelegt (1200 mm in Wand " + w.substr(0, 8) +
                  "…, Mitte 2500 mm auf der Achse, Höhe 1200 mm [standard], Brüstung 900 mm "
                  "[standard])");
    // Given values count as options even when they equal the defaults; a negative sill is kept.
    const Lauf durchgang =
        erfolg({"oeffnung-anlegen", doc, "--wand", w, "--abstand", "4550", "--breite", "900", "--art",
                "durchgang", "--hoehe", "2000", "--bruestung", "-150", "--aufschlag", "aussen"});
    // The height of 2000 was given explicitly, so its source is "option" and not "standard". The
    // position is a limit case too: 4550 plus half of 900 ends exactly at the axis end of 5000.
    EXPECT_EQ(antwortText(durchgang, "hoeheQuelle"), "option");
    EXPECT_EQ(antwortText(durchgang, "bruestungQuelle"), "option");
    EXPECT_NE(durchgang.meldung().find("Höhe 2000 mm [option], Brüstung -150 mm [option]"),
              std::string::npos);
    // Edge exactly at the axis start.
    erfolg({"oeffnung-anlegen", doc, "--wand", w, "--abstand", "450", "--breite", "900"});

    // Reads the document back from disk, so the checks below concern what was saved and not what
    // the answers claimed.
    const auto d = geladen();
    // Has to be an ASSERT, because the elements are accessed by index afterwards.
    ASSERT_EQ(d.oeffnungen.size(), 4u);
    const auto& t = d.oeffnungen[0];
    EXPECT_EQ(t.id.uuidString(), antwortText(tuer, "id"));
    EXPECT_EQ(t.wandId->uuidString(), w);
    // The opening takes the layer of its wall; the command was given none.
    EXPECT_EQ(t.ebeneId, d.waende[0].ebeneId);
    EXPECT_EQ(t.art, cad::OeffnungsArt::tuer);
    // Defaults of a door without options: hinged on the left and opening inwards.
    EXPECT_EQ(t.anschlag, cad::AnschlagSeite::links);
    EXPECT_TRUE(t.oeffnetNachInnen);
    EXPECT_FALSE(t.dachOeffnung.has_value());
    EXPECT_FALSE(t.zustand.has_value());
    const auto& f = d.oeffnungen[1];
    EXPECT_EQ(f.abstandAufAchse, 2500.7);
    EXPECT_EQ(f.breite, 1200.9);
    EXPECT_EQ(f.hoehe, 1200);
    EXPECT_EQ(f.bruestung, 900);
    EXPECT_EQ(f.anschlag, cad::AnschlagSeite::rechts);
    // Both spellings, "außen" here and "aussen" for the passage, store the same value.
    EXPECT_FALSE(f.oeffnetNachInnen);
    EXPECT_EQ(d.oeffnungen[2].art, cad::OeffnungsArt::durchgang);
    EXPECT_EQ(d.oeffnungen[2].bruestung, -150);
    EXPECT_FALSE(d.oeffnungen[2].oeffnetNachInnen);
}

TEST_F(Oeffnungen, AblehnungenDerWandOeffnung) {
    // A well-formed id that belongs to nothing. It is given in lower case and comes back in
    // capitals, so the message prints the parsed id and not the typed text.
    const std::string unbekannt = "0a1b2c3d-0000-4000-8000-000000000001";
    // Thicker than long, to separate two width checks. A width of 301 fits no side of the wall and
    // is refused as such; 300 passes that check and is then refused for its edges, 100 − 150 = −50
    // and 100 + 150 = 250 on an axis of 200.
    const std::string kurz = wand("0,1000", "200,1000", {"--dicke", "300"}); // 200 axis, 300 thick
    // The first case also has an unreadable width, yet the clash of --dach and --wand is reported,
    // so that check comes earlier. At the wall's end, 5001 lies behind the axis, while 5000 passes
    // that test and fails because its edges are at 4550 and 5450.
    pruefeAblehnungen(
        "oeffnung-anlegen",
        {
            {{"--dach", "x", "--wand", w, "--breite", "abc"},
             "--dach und --wand schließen sich aus (Dachflächenfenster haben keine Wirt-Wand)"},
            {{"--abstand", "1000", "--breite", "900"}, "--wand <uuid> fehlt oder ist keine UUID"},
            {{"--wand", "W1", "--abstand", "1000"}, "--wand <uuid> fehlt oder ist keine UUID"},
            {{"--wand", w, "--breite", "900"}, "--abstand mm fehlt (Zahl ≥ 0, Abstand vom Achsenstart)"},
            {{"--wand", w, "--abstand", "-1", "--breite", "900"},
             "--abstand mm fehlt (Zahl ≥ 0, Abstand vom Achsenstart)"},
            {{"--wand", w, "--abstand", "1,5"}, "--abstand ist keine Zahl: '1,5' (Millimeter, z. B. 200)"},
            {{"--wand", w, "--abstand", "inf"}, "--abstand ist keine Zahl: 'inf' (Millimeter, z. B. 200)"},
            {{"--wand", w, "--abstand", "1000", "--breite", "0"}, "--breite mm fehlt (Zahl > 0)"},
            {{"--wand", w, "--abstand", "1000", "--breite", "900", "--art", "Tuer"},
             "--art muss tuer, fenster oder durchgang sein, war 'Tuer'"},
            {{"--wand", w, "--abstand", "1000", "--breite", "900", "--anschlag", "mitte"},
             "--anschlag muss links oder rechts sein"},
            {{"--wand", w, "--abstand", "1000", "--breite", "900", "--aufschlag", "seitlich"},
             "--aufschlag muss innen oder aussen sein, war 'seitlich'",
             "oeffnung"},
            {{"--wand", unbekannt, "--abstand", "1000", "--breite", "900"},
             "Wand 0A1B2C3D-0000-4000-8000-000000000001 nicht im Dokument"},
            {{"--wand", w, "--abstand", "1000", "--breite", "900", "--geschoss", "DG"},
             "Geschoss 'DG' nicht im Dokument (vorhanden: EG, OG) — `geschoss-anlegen` legt es an"},
            {{"--wand", w, "--abstand", "1000", "--breite", "900", "--geschoss", "OG"},
             "Die Öffnung erbt das Geschoss der Wand (EG), nicht 'OG'"},
            {{"--wand", w, "--abstand", "5001", "--breite", "900"},
             "--abstand 5001 liegt hinter dem Wandende 5000"},
            {{"--wand", kurz, "--abstand", "100", "--breite", "301"}, "--breite passt in keine Wandseite"},
            // Openings never stick out of their wall, at either end.
            {{"--wand", w, "--abstand", "5000", "--breite", "900"},
             "Die Öffnung ragt aus der Wand: Kanten bei 4550 und 5450 mm, die Achse reicht von 0 bis 5000 mm "
             "(--abstand 5000, --breite 900)"},
            {{"--wand", w, "--abstand", "0", "--breite", "901"},
             "Die Öffnung ragt aus der Wand: Kanten bei -450.5 und 450.5 mm, die Achse reicht von 0 bis 5000 "
             "mm "
             "(--abstand 0, --breite 901)"},
            {{"--wand", kurz, "--abstand", "100", "--breite", "300"},
             "Die Öffnung ragt aus der Wand: Kanten bei -50 und 250 mm, die Achse reicht von 0 bis 200 mm "
             "(--abstand 100, --breite 300)"},
            {{"--wand", w, "--abstand", "1000", "--breite", "900", "--hoehe", "nan"},
             "--hoehe ist keine Zahl: 'nan' (Millimeter, z. B. 200)"},
            {{"--wand", w, "--abstand", "1000", "--breite", "900", "--bruestung", "-inf"},
             "--bruestung ist keine Zahl: '-inf' (Millimeter, z. B. 200)"},
        });
    // None of the refused calls left an opening behind.
    EXPECT_EQ(geladen().oeffnungen.size(), 0u);
}

TEST_F(Oeffnungen, DachflaechenfensterBeideBefehlswoerter) {
    const std::string r = dach();
    // For a roof window --abstand is the position along the ridge. The unknown storey is not
    // refused, unlike with a wall opening; the answer names EG. Height 800 and w = 0 are the
    // defaults.
    const Lauf mitte = erfolg({"oeffnung-anlegen", doc, "--dach", r, "--abstand", "0", "--breite", "780",
                               "--geschoss", "gar-keins"});
    EXPECT_EQ(mitte.meldung(),
              "Dachflächenfenster angelegt (780×800 mm in Dach " + r.substr(0, 8) + "… bei u=0 w=0)");
    EXPECT_EQ(antwortText(mitte, "geschoss"), "EG");
    // A wall opening's answer has these four fields; for a roof window they must be absent, not
    // null or zero.
    for (const char* fehlt : {"hoehe", "hoeheQuelle", "bruestung", "bruestungQuelle"})
        EXPECT_EQ(antwortFeld(mitte, fehlt), nullptr) << fehlt;
    // The second command word calls the same position --u. The message shows −1000.5 as −1000, so
    // the fraction is cut towards zero and not rounded down to −1001.
    const Lauf seite = erfolg({"dachfenster-anlegen", doc, "--dach", r, "--u", "-1000.5", "--w", "-3999",
                               "--breite", "780", "--hoehe", "1400"});
    EXPECT_EQ(seite.meldung(), "Dachflächenfenster angelegt (780×1400 mm in Dach " + r.substr(0, 8) +
                                   "… bei u=-1000 w=-3999)");

    const auto d = geladen();
    ASSERT_EQ(d.oeffnungen.size(), 2u);
    // A roof window lies on the layer of its roof, as a wall opening lies on that of its wall.
    const auto dachEbene = cad::dach(d, *UUID::parse(r))->ebeneId;
    const auto& o = d.oeffnungen[1];
    EXPECT_FALSE(o.wandId.has_value());
    EXPECT_EQ(o.ebeneId, dachEbene);
    // The position along the ridge is stored twice, here and as u in the roof part below; both
    // must hold the same value.
    EXPECT_EQ(o.abstandAufAchse, -1000.5);
    EXPECT_EQ(o.hoehe, 1400);
    EXPECT_EQ(o.bruestung, 0);
    EXPECT_EQ(o.art, cad::OeffnungsArt::fenster);
    EXPECT_TRUE(o.oeffnetNachInnen);
    ASSERT_TRUE(o.dachOeffnung.has_value());
    EXPECT_EQ(o.dachOeffnung->dachId.uuidString(), r);
    EXPECT_EQ(o.dachOeffnung->u, -1000.5);
    EXPECT_EQ(o.dachOeffnung->w, -3999);
    EXPECT_EQ(d.oeffnungen[0].hoehe, 800);
}

TEST_F(Oeffnungen, AblehnungenDesDachflaechenfensters) {
    const std::string r = dach();
    const std::string poly =
        dach({"--umriss", "0,20000;6000,20000;6000,23000;3000,23000;3000,26000;0,26000"});
    // The names are read from the document because the messages quote them and the command, not
    // the test, assigned them.
    const std::string name = cad::dach(geladen(), *UUID::parse(r))->name;
    const std::string polyName = cad::dach(geladen(), *UUID::parse(poly))->name;
    const std::string keineId = "' ist keine Dach-ID im Dokument (`bauteile <pfad>` listet die IDs)";
    // A wall's id is a valid id but no roof's, and gets the same text as the unreadable "R1".
    // "1e999" is beyond the range of a double and counts as no number. The L-shaped roof reports
    // 1000 × 1000, its stored length and width, and refuses even the position 0,0.
    pruefeAblehnungen(
        "dachfenster-anlegen",
        {
            {{"--u", "0", "--breite", "780"},
             "--dach <uuid> fehlt: dachfenster-anlegen <pfad.qvcad> --dach <id> --u mm --w mm "
             "--breite mm [--hoehe mm]"},
            {{"--dach", "R1", "--u", "0"}, "--dach 'R1" + keineId},
            {{"--dach", w, "--u", "0"}, "--dach '" + w + keineId},
            {{"--dach", r, "--breite", "780"}, "--u mm fehlt (Position entlang des Firsts, 0 = Dachmitte)"},
            {{"--dach", r, "--u", "0"}, "--breite mm fehlt (Zahl > 0)"},
            {{"--dach", r, "--u", "0", "--breite", "780", "--hoehe", "0"}, "--hoehe muss größer 0 sein"},
            {{"--dach", r, "--u", "0", "--w", "inf", "--breite", "780"},
             "--w ist keine Zahl: 'inf' (Millimeter, z. B. 200)"},
            {{"--dach", r, "--u", "0", "--breite", "1e999"},
             "--breite ist keine Zahl: '1e999' (Millimeter, z. B. 200)"},
            // Half the width plus the overhang: 4500 is on the roof, 4501 is not.
            {{"--dach", r, "--u", "0", "--w", "4501", "--breite", "780"},
             "Position u=0 w=4501 liegt außerhalb der Dachfläche (" + name +
                 ": L 10000 × B 8000, Überstand 500 mm)"},
            {{"--dach", poly, "--u", "0", "--breite", "780"},
             "Position u=0 w=0 liegt außerhalb der Dachfläche (" + polyName +
                 ": L 1000 × B 1000, Überstand 500 mm)"},
        });
    // The same missing position under the other command word: the message must name --abstand, the
    // option that word reads, and not --u.
    pruefeAblehnungen("oeffnung-anlegen",
                      {{{"--dach", r, "--breite", "780"},
                        "--abstand mm fehlt (Position entlang des Firsts, 0 = Dachmitte)"}});
    // The counterpart to the refused 4501: half of 8000 plus 500 gives 4500, and the limit itself
    // is allowed.
    erfolg({"dachfenster-anlegen", doc, "--dach", r, "--u", "0", "--w", "4500", "--breite", "780"});
}

TEST_F(Oeffnungen, InDerStapelEingabe) {
    const std::string r = dach();
    const std::string eingabe = ordner / "stapel.jsonl";
    // Batch lines carry numbers and arrays where the command line has text. "ref" gives the new
    // element a name that later lines use as "@w"; the roof already exists, so its real id is put
    // into the last line.
    schreibeDatei(eingabe,
                  R"({"befehl":"wand-anlegen","von":[0,3000],"bis":[4000,3000],"ref":"w"})"
                  "\n"
                  R"({"befehl":"oeffnung-anlegen","wand":"@w","abstand":1000,"breite":900,"ref":"t"})"
                  "\n"
                  R"({"befehl":"oeffnung-anlegen","wand":"@w","abstand":3000,"breite":1200,"art":"fenster"})"
                  "\n"
                  R"({"befehl":"oeffnung-anlegen","dach":")" +
                      r + R"(","abstand":-2000,"w":1000,"breite":780})" + "\n");
    const Lauf l = erfolg({"stapel", doc, "--eingabe", eingabe});
    // Four lines are run but the document is saved once, at the end.
    EXPECT_EQ(l.meldung(), "4 Befehl(e) ausgeführt, einmal gesichert");
    // Two openings in the wall and one in the roof; the first line of the batch creates the wall.
    EXPECT_EQ(zaehlung(l, "oeffnungen"), 3);
    // One answer per batch line, in order and counted from 0, so index 1 is the door and index 3
    // the roof window.
    const auto& zeilen = *antwortFeld(l, "ergebnisse")->asArray();
    EXPECT_TRUE(zeilen[1].asObject()->get("meldung")->asString()->starts_with("tuer angelegt (900 mm"));
    EXPECT_TRUE(zeilen[3].asObject()->get("meldung")->asString()->starts_with("Dachflächenfenster angelegt"));
    const auto d = geladen();
    EXPECT_EQ(d.oeffnungen[2].dachOeffnung->u, -2000);

    // A refused opening line keeps the earlier lines from being saved.
    schreibeDatei(eingabe, R"({"befehl":"wand-anlegen","von":[0,3000],"bis":[4000,3000],"ref":"w"})"
                           "\n"
                           R"({"befehl":"oeffnung-anlegen","wand":"@w","abstand":3800,"breite":900})"
                           "\n");
    const Lauf ab = abgelehnt({"stapel", doc, "--eingabe", eingabe});
    EXPECT_EQ(ab.befehl(), "oeffnung-anlegen");
    EXPECT_EQ(ab.meldung(), "Zeile 2: Die Öffnung ragt aus der Wand: Kanten bei 3350 und 4250 mm, die Achse "
                            "reicht von 0 bis 4000 mm (--abstand 3800, --breite 900)");
}

// Takes over the two storeys, the wall and the helper for refusals, but gives the roof tests their
// own name.
class Daecher : public Oeffnungen {};

// Creates seven roofs and checks them by index after a single reload, so a roof added in between
// shifts the expectations below.
TEST_F(Daecher, RechteckdaecherUndIhreWerte) {
    const Lauf erstes = erfolg({"dach-anlegen", doc, "--von", "0,0", "--bis", "10000,8000"});
    EXPECT_EQ(erstes.meldung(), "satteldach angelegt (10000 × 8000 mm, 35°, über Geschoss EG)");
    EXPECT_EQ(antwortText(erstes, "geschoss"), "EG");
    erfolg({"dach-anlegen", doc, "--von", "10000,8000", "--bis", "0,0"});
    // The longer side becomes the length, so 8000 × 10000 is reported as 10000 × 8000 and stored
    // with a direction of 90 degrees. The slope of 89.5 is accepted and shown as 89, and the eaves
    // height of −200 is stored as 0.
    const Lauf hoch =
        erfolg({"dach-anlegen", doc, "--von", "0,0", "--bis", "8000,10000", "--form", "pultdach", "--neigung",
                "89.5", "--traufhoehe", "-200", "--ueberstand", "0", "--geschoss", "OG"});
    EXPECT_EQ(hoch.meldung(), "pultdach angelegt (10000 × 8000 mm, 89°, über Geschoss OG)");
    // The message shows an inset of 2343 mm while 99999 stays stored, as checked below, so what is
    // shown is not simply the given value. The slope of 0.5 is accepted and shown as 0.
    const Lauf kw = erfolg({"dach-anlegen", doc, "--von", "0,0", "--bis", "10000,8000", "--form",
                            "krueppelwalm", "--einzug", "99999", "--neigung", "0.5"});
    EXPECT_EQ(kw.meldung(), "krueppelwalm angelegt (10000 × 8000 mm, 0°, Einzug 2343 mm, über Geschoss EG)");
    // A negative inset with another roof form passes and is not stored, whereas one above 0 is
    // refused for walmdach in the test of refusals.
    erfolg(
        {"dach-anlegen", doc, "--von", "0,0", "--bis", "6000,6000", "--form", "walmdach", "--einzug", "-5"});
    // Just above the least extent: 100.5 passes and is shown as 100, while exactly 100 is refused
    // further down.
    const Lauf schmal = erfolg({"dach-anlegen", doc, "--von", "0,0", "--bis", "100.5,5000"});
    EXPECT_EQ(schmal.meldung(), "satteldach angelegt (5000 × 100 mm, 35°, über Geschoss EG)");
    // Any inset above 0 is stored as given, however small; the text shows its whole millimetres.
    const Lauf winzig = erfolg({"dach-anlegen", doc, "--von", "0,0", "--bis", "10000,8000", "--form",
                                "krueppelwalm", "--einzug", "0.0005"});
    EXPECT_EQ(winzig.meldung(),
              "krueppelwalm angelegt (10000 × 8000 mm, 35°, Einzug 0 mm, über Geschoss EG)");

    const auto d = geladen();
    const auto daecher = cad::alleDaecher(d);
    // Seven calls succeeded, and the indexes below follow the order of those calls.
    ASSERT_EQ(daecher.size(), 7u);
    EXPECT_EQ(daecher[6].krueppelEinzugMm, 0.0005);
    const auto& a = daecher[0];
    EXPECT_EQ(a.id.uuidString(), antwortText(erstes, "id"));
    // Without --geschoss the roof belongs to the first storey and its first layer.
    EXPECT_EQ(a.geschossId, d.geschosse[0].id);
    EXPECT_EQ(a.ebeneId, d.ebenen[0].id);
    EXPECT_EQ(a.form, cad::CADDach::Form::satteldach);
    EXPECT_EQ(a.laenge, 10000);
    EXPECT_EQ(a.breite, 8000);
    EXPECT_EQ(a.richtungGrad, 0);
    // The middle between the two corners, (0 + 10000) / 2 and (0 + 8000) / 2.
    EXPECT_EQ(a.mitte, (cad::CADPoint{5000, 4000}));
    EXPECT_EQ(a.neigungGrad, 35);
    EXPECT_EQ(a.traufhoeheMm, 500);
    EXPECT_EQ(a.ueberstandMm, 500);
    EXPECT_FALSE(a.polygonUmriss.has_value());
    EXPECT_FALSE(a.krueppelEinzugMm.has_value());
    // Swapped corners give the same roof under a new number.
    EXPECT_EQ(daecher[1].mitte, a.mitte);
    EXPECT_EQ(daecher[1].laenge, 10000);
    EXPECT_NE(daecher[1].name, a.name);
    EXPECT_TRUE(a.name.ends_with("1"));
    EXPECT_TRUE(daecher[1].name.ends_with("2"));
    // The length runs along y here, because that side was the longer one.
    EXPECT_EQ(daecher[2].richtungGrad, 90);
    EXPECT_EQ(daecher[2].geschossId, d.geschosse[1].id);
    EXPECT_EQ(daecher[2].traufhoeheMm, 0);
    EXPECT_EQ(daecher[2].ueberstandMm, 0);
    EXPECT_EQ(daecher[3].krueppelEinzugMm, 99999);
    // With equal sides there is no longer one; the direction stays 0, so the length runs along x.
    EXPECT_EQ(daecher[4].laenge, 6000);
    EXPECT_EQ(daecher[4].richtungGrad, 0);
    EXPECT_FALSE(daecher[4].krueppelEinzugMm.has_value());
}

// The eaves height counts from the floor of the roof's storey: the command adds no elevation, the roof
// mesh adds the storey's. A default roof on the ground floor therefore stands inside its walls; a roof
// on top of them takes the storey above or an eaves height above the walls.
TEST_F(Daecher, TraufhoeheZaehltVomBodenDesGeschosses) {
    struct Fall {
        std::vector<std::string> optionen;
        double unten; // overhang edge: eaves − 500 · tan 35°
        double oben;  // ridge: eaves + 3000 · tan 35°
    };
    // tan 35° is about 0.7002. With eaves at 500 the lower edge is 500 − 350.10 = 149.90 and the
    // ridge 500 + 2100.62 = 2600.62, as half of the 6000 mm width is 3000. On OG both grow by
    // 2800. The second and fourth case agree because 500 is the default eaves height.
    const Fall faelle[] = {
        {{}, 149.90, 2600.62},
        {{"--geschoss", "OG"}, 2949.90, 5400.62},
        {{"--traufhoehe", "2800"}, 2449.90, 4900.62},
        {{"--traufhoehe", "500", "--geschoss", "OG"}, 2949.90, 5400.62},
    };
    for (const auto& f : faelle) {
        std::vector<std::string> a{"dach-anlegen", doc, "--von", "0,0", "--bis", "8000,6000"};
        a.insert(a.end(), f.optionen.begin(), f.optionen.end());
        const std::string id = neueId(a);
        const auto dokument = geladen();
        const auto dach = cad::dach(dokument, *UUID::parse(id));
        ASSERT_TRUE(dach);
        const auto mesh = cad::CADModellMeshes::dachMesh(*dach, dokument);
        ASSERT_TRUE(mesh);
        // Start values beyond what a roof can reach, so the first corner replaces both.
        double zMin = 1e300, zMax = -1e300;
        // The positions are one flat list of x, y and z, so starting at 2 and stepping by 3 visits
        // the heights.
        for (std::size_t i = 2; i < mesh->positionen.size(); i += 3) {
            zMin = std::min(zMin, mesh->positionen[i]);
            zMax = std::max(zMax, mesh->positionen[i]);
        }
        const auto fall = testing::PrintToString(f.optionen);
        // The expected values are rounded to two decimals, hence the tolerance of 0.01.
        EXPECT_NEAR(zMin, f.unten, 0.01) << fall;
        EXPECT_NEAR(zMax, f.oben, 0.01) << fall;
    }
}

TEST_F(Daecher, LGrundrissUndAblehnungen) {
    // A blank after a separator and a semicolon at the end are tolerated; the outline still has
    // six points.
    const std::string l = "0,0; 6000,0;6000,3000;3000,3000;3000,6000;0,6000;";
    // The unreadable --von does no harm, because with --umriss the corners are not used.
    const Lauf poly = erfolg({"dach-anlegen", doc, "--umriss", l, "--von", "x", "--form", "walmdach"});
    EXPECT_EQ(poly.meldung(), "walmdach mit L-Grundriss angelegt (6 Punkte, 35°, über Geschoss EG)");
    const auto dach = cad::alleDaecher(geladen()).back();
    // The centre of the 6000 × 6000 box around the L. Length and width stay at 1000 and do not
    // follow the outline, so the size of such a roof has to be taken from its points.
    EXPECT_EQ(dach.mitte, (cad::CADPoint{3000, 3000}));
    EXPECT_EQ(dach.laenge, 1000);
    EXPECT_EQ(dach.breite, 1000);
    ASSERT_TRUE(dach.polygonUmriss.has_value());
    EXPECT_EQ(dach.polygonUmriss->size(), 6u);
    EXPECT_EQ((*dach.polygonUmriss)[1], (cad::CADPoint{6000, 0}));

    // The texts quote the input as typed, so these are beginnings that the cases complete with
    // their own value and the closing quote.
    const std::string formText = "--form muss satteldach, pultdach, walmdach oder krueppelwalm sein, war '";
    const std::string neigungText = "--neigung muss zwischen 1 und 89 Grad liegen";
    const std::string umrissText = "--umriss braucht mindestens 6 Punkte x,y;x,y;… (das L), war '";
    // One unreadable point refuses the whole outline: with "x,1" appended six good points are
    // still there, yet the text is that for too few. The point 0,5000 gives a sloping edge from
    // 3000,6000 and so fails the check for right angles. An inset of 0.0005 already counts as
    // given.
    pruefeAblehnungen(
        "dach-anlegen",
        {
            {{"--form", "Satteldach"}, formText + "Satteldach'"},
            {{"--form", "walmdach", "--einzug", "300"},
             "--einzug gilt nur bei --form krueppelwalm (Grat-Einzug von den Ecken)"},
            {{"--form", "walmdach", "--einzug", "0.0005"},
             "--einzug gilt nur bei --form krueppelwalm (Grat-Einzug von den Ecken)"},
            {{"--neigung", "0"}, neigungText},
            {{"--neigung", "90"}, neigungText},
            {{"--neigung", "steil"}, "--neigung ist keine Zahl: 'steil' (Grad)"},
            {{"--traufhoehe", "inf"}, "--traufhoehe ist keine Zahl: 'inf' (Millimeter, z. B. 200)"},
            {{"--geschoss", "DG", "--von", "0,0", "--bis", "1000,1000"},
             "Geschoss 'DG' nicht im Dokument (vorhanden: EG, OG) — `geschoss-anlegen` legt es an"},
            {{"--umriss", l, "--form", "krueppelwalm", "--einzug", "5"},
             "--einzug ist nicht mit --umriss kombinierbar (Krüppelwalm ist eine Rechteck-Form)"},
            {{"--umriss", "0,0;6000,0;6000,3000;3000,3000;3000,6000"},
             umrissText + "0,0;6000,0;6000,3000;3000,3000;3000,6000'"},
            {{"--umriss", l + "x,1"}, umrissText + l + "x,1'"},
            {{"--umriss", "0,0;6000,0;6000,3000;3000,3000;3000,6000;0,6000;0,inf"},
             umrissText + "0,0;6000,0;6000,3000;3000,3000;3000,6000;0,6000;0,inf'"},
            {{"--umriss", "0,0;6000,0;6000,3000;3000,3000;3000,6000;0,5000"},
             "--umriss ist nicht achsparallel-orthogonal zur Dachrichtung (nur Rechtwinkel-Kanten "
             "parallel/zur Quer zur Länge)"},
            {{"--von", "0,0"},
             "--von x,y und --bis x,y fehlen: dach-anlegen <pfad.qvcad> --von x,y --bis x,y [--form "
             "satteldach|pultdach|walmdach]"},
            {{"--von", "1,2,3", "--bis", "5000,5000"},
             "--von/--bis ist unlesbar: '1,2,3' / '5000,5000' (x,y in mm)"},
            {{"--von", "0,0", "--bis", "100,5000"},
             "Die Dachdiagonale ist zu klein (100 × 5000 mm — beide Richtungen > 100 mm)"},
            {{"--von", "-1e308,0", "--bis", "1e308,5000"},
             "--von liegt außerhalb des Modells: '-1e308,0' (höchstens 1000000000 mm)"},
        });
}

TEST_F(Daecher, DachInEinemDokumentOhneGeschosse) {
    // The document made by SetUp is replaced by one with no storey or layer. It is saved with a
    // null container, as there is none from an earlier opening.
    cad::CADDocument leer = cad::testhilfen::leeresDokument();
    cad::CADDocumentStore::save(leer, doc, nullptr, cad::CADVersion::current);
    const Lauf l = erfolg({"dach-anlegen", doc, "--von", "0,0", "--bis", "5000,4000"});
    EXPECT_EQ(l.meldung(), "satteldach angelegt (5000 × 4000 mm, 35°, über Geschoss EG)");
    // The command supplied the missing storey and layer, one of each, and named the storey EG in
    // its message.
    EXPECT_EQ(zaehlung(l, "geschosse"), 1);
    EXPECT_EQ(zaehlung(l, "ebenen"), 1);
    // A later refusal drops the storey and layer the core had added.
    std::filesystem::remove(doc);
    cad::CADDocumentStore::save(leer, doc, nullptr, cad::CADVersion::current);
    abgelehnt({"dach-anlegen", doc, "--von", "0,0"});
}

TEST_F(Daecher, GaubenAnlegenUndAendern) {
    const std::string r = dach();
    const std::string poly =
        dach({"--umriss", "0,20000;6000,20000;6000,23000;3000,23000;3000,26000;0,26000"});
    const std::string name = cad::dach(geladen(), *UUID::parse(r))->name;
    const std::string kurz = r.substr(0, 8);

    // Shows the defaults: a schleppgaube, 1500 deep, 1200 high, at w = 0.
    const Lauf g = erfolg({"gaube-anlegen", doc, "--dach", r, "--u", "0", "--breite", "1200"});
    EXPECT_EQ(g.meldung(), "schleppgaube angelegt (1200 × 1500 × 1200 mm in Dach " + kurz + "… bei u=0 w=0)");
    EXPECT_EQ(antwortText(g, "geschoss"), "EG");
    // The position −2000.9 is shown as −2000 and stored in full, as the check of the second dormer
    // confirms.
    const Lauf f = erfolg({"gaube-anlegen", doc, "--dach", r, "--typ", "fledermausgaube", "--u", "-2000.9",
                           "--w", "-1500", "--breite", "1800", "--tiefe", "1000", "--hoehe", "900"});
    EXPECT_EQ(f.meldung(),
              "fledermausgaube angelegt (1800 × 1000 × 900 mm in Dach " + kurz + "… bei u=-2000 w=-1500)");
    auto gauben = cad::alleGauben(geladen());
    ASSERT_EQ(gauben.size(), 2u);
    EXPECT_EQ(gauben[0].id.uuidString(), antwortText(g, "id"));
    EXPECT_EQ(gauben[0].name, "Gaube");
    EXPECT_EQ(gauben[0].dachId.uuidString(), r);
    // Like a roof window, the dormer lies on the layer of its roof.
    EXPECT_EQ(gauben[0].ebeneId, cad::dach(geladen(), *UUID::parse(r))->ebeneId);
    EXPECT_EQ(gauben[0].typ, cad::CADGaube::Typ::schleppgaube);
    EXPECT_EQ(gauben[1].uMitte, -2000.9);
    EXPECT_EQ(gauben[1].wMitte, -1500);

    const std::string id = antwortText(g, "id");
    // A width of 100 is raised to 300 and the other measures stay. This message also serves as the
    // expected text for the next two calls, which must end in the same state.
    const Lauf klein = erfolg({"gaube-aendern", doc, "--id", id, "--breite", "100"});
    EXPECT_EQ(klein.meldung(),
              "Gaube " + id.substr(0, 8) + " geändert (schleppgaube 300 × 1500 × 1200 mm bei u=0 w=0)");
    EXPECT_EQ(antwortText(klein, "id"), id);
    // However small, a measure above 0 is raised to the least size, not refused.
    EXPECT_EQ(erfolg({"gaube-aendern", doc, "--id", id, "--breite", "0.0005"}).meldung(), klein.meldung());
    // Creating a dormer names the storey in the answer, changing one does not.
    EXPECT_EQ(antwortFeld(klein, "geschoss"), nullptr);
    // Measures not above 0 leave the field as it is and still succeed.
    const Lauf nichts = erfolg({"gaube-aendern", doc, "--id", id, "--breite", "0", "--hoehe", "-5"});
    EXPECT_EQ(nichts.meldung(), klein.meldung());
    // The height of 250 is raised to 300 as well, and the depth of 2000.5 is shown as 2000. The
    // width is not given and keeps its 300 from before.
    const Lauf alles = erfolg({"gaube-aendern", doc, "--id", id, "--typ", "giebelgaube", "--u", "1500", "--w",
                               "-2000", "--tiefe", "2000.5", "--hoehe", "250"});
    EXPECT_EQ(alles.meldung(),
              "Gaube " + id.substr(0, 8) + " geändert (giebelgaube 300 × 2000 × 300 mm bei u=1500 w=-2000)");
    gauben = cad::alleGauben(geladen());
    EXPECT_EQ(gauben[0].tiefe, 2000.5);
    EXPECT_EQ(gauben[0].hoehe, 300);
    EXPECT_EQ(gauben[1].breite, 1800); // the other dormer is untouched

    const std::string keineId = "' ist keine Dach-ID im Dokument (`bauteile <pfad>` listet die IDs)";
    const std::string typText =
        "--typ muss schleppgaube, giebelgaube, flachdachgaube oder fledermausgaube sein, war '";
    // A missing --dach is reported as an empty id, and a dormer's id is not accepted as a roof's.
    // The position 5501 is one beyond the limit, half of 10000 plus the overhang of 500.
    pruefeAblehnungen(
        "gaube-anlegen",
        {
            {{"--u", "0", "--breite", "1200"}, "--dach '" + keineId},
            {{"--dach", id, "--u", "0", "--breite", "1200"}, "--dach '" + id + keineId},
            {{"--dach", r, "--typ", "Schleppgaube"}, typText + "Schleppgaube'"},
            {{"--dach", r, "--breite", "1200"}, "--u mm fehlt (Mitte entlang des Firsts, 0 = Dachmitte)"},
            {{"--dach", r, "--u", "-inf"}, "--u ist keine Zahl: '-inf' (Millimeter, z. B. 200)"},
            {{"--dach", r, "--u", "0"}, "--breite mm fehlt (Zahl > 0, parallel zum First)"},
            {{"--dach", r, "--u", "0", "--breite", "1200", "--tiefe", "nan"},
             "--tiefe ist keine Zahl: 'nan' (Millimeter, z. B. 200)"},
            {{"--dach", r, "--u", "0", "--breite", "1200", "--tiefe", "0"},
             "--tiefe muss eine Zahl > 0 sein (mm), war '0'"},
            {{"--dach", r, "--u", "0", "--breite", "1200", "--hoehe", "-5"},
             "--hoehe muss eine Zahl > 0 sein (mm), war '-5'"},
            {{"--dach", r, "--u", "5501", "--breite", "1200"},
             "Position u=5501 w=0 liegt außerhalb der Dachfläche (" + name +
                 ": L 10000 × B 8000, Überstand 500 mm)"},
        });
    // Checked on its own and only by the beginning of the text, since the rest quotes the name of
    // the L-shaped roof, which this test does not read.
    const Lauf aufPoly = abgelehnt({"gaube-anlegen", doc, "--dach", poly, "--u", "0", "--breite", "1200"});
    EXPECT_TRUE(aufPoly.meldung().starts_with("Position u=0 w=0 liegt außerhalb der Dachfläche ("))
        << aufPoly.meldung();

    // An unreadable id and a missing one share a text. The roof's id is readable but belongs to no
    // dormer, and gets a text of its own.
    pruefeAblehnungen(
        "gaube-aendern",
        {
            {{"--breite", "500"},
             "--id <gaubenId> fehlt oder ist unlesbar (`bauteile <pfad>` listet die IDs)"},
            {{"--id", "G1"}, "--id <gaubenId> fehlt oder ist unlesbar (`bauteile <pfad>` listet die IDs)"},
            {{"--id", r}, "--id '" + r + "' ist keine Gauben-ID im Dokument"},
            {{"--id", id, "--typ", "gaube"}, typText + "gaube'"},
            {{"--id", id, "--u", "inf"}, "--u ist keine Zahl: 'inf' (Millimeter, z. B. 200)"},
            {{"--id", id, "--breite", "1e400"}, "--breite ist keine Zahl: '1e400' (Millimeter, z. B. 200)"},
        });
}

TEST_F(Daecher, GiebelJeDachendeEinmal) {
    const std::string r = dach();
    const std::string name = cad::dach(geladen(), *UUID::parse(r))->name;
    // The side is given as 2 and comes out as 1, in the message and in the stored gable.
    const Lauf erster = erfolg({"giebel-anlegen", doc, "--dach", r, "--seite", "2"});
    const std::string g1 = antwortText(erster, "id");
    EXPECT_EQ(erster.meldung(),
              "Giebel " + g1.substr(0, 8) + " angelegt (putz, Seite 1 am satteldach " + name + ")");
    EXPECT_EQ(antwortText(erster, "geschoss"), "EG");
    // One text covers several reasons: the side "links", a side that already has a gable, and a
    // roof that cannot carry one. The roof's form is part of the text, so it differs between the
    // roofs below.
    const std::string abgewiesen = "Giebel nicht anlegbar an Dach " + r.substr(0, 8) +
                                   " (satteldach — nur Sattel/Pult, je Seite einmal, kein Polygon-Dach)";
    EXPECT_EQ(abgelehnt({"giebel-anlegen", doc, "--dach", r, "--seite", "links"}).meldung(), abgewiesen);
    // The opposite end of the same roof is still free, so a second gable fits; repeating it right
    // after is refused.
    const Lauf zweiter = erfolg({"giebel-anlegen", doc, "--dach", r, "--seite", "-1", "--stil", "fachwerk"});
    EXPECT_NE(zweiter.meldung().find("(fachwerk, Seite -1 am satteldach "), std::string::npos);
    EXPECT_EQ(abgelehnt({"giebel-anlegen", doc, "--dach", r, "--seite", "-1"}).meldung(), abgewiesen);

    // A pent roof takes a gable as well, here without a side being named.
    const std::string pult = dach({"--von", "0,0", "--bis", "3000,4000", "--form", "pultdach"});
    erfolg({"giebel-anlegen", doc, "--dach", pult, "--stil", "schalung"});
    const auto d = geladen();
    const auto giebel = cad::alleGiebel(d);
    ASSERT_EQ(giebel.size(), 3u);
    EXPECT_EQ(giebel[0].id.uuidString(), g1);
    EXPECT_EQ(giebel[0].dachId.uuidString(), r);
    EXPECT_EQ(giebel[0].ebeneId, cad::dach(d, *UUID::parse(r))->ebeneId);
    EXPECT_EQ(giebel[0].seite, 1);
    EXPECT_EQ(giebel[0].stil, cad::CADGiebel::Stil::putz);
    EXPECT_TRUE(giebel[0].oeffnungen.empty());
    EXPECT_EQ(giebel[1].seite, -1);
    EXPECT_EQ(giebel[2].stil, cad::CADGiebel::Stil::schalung);
    // Gables are numbered through the document and not per roof: the third one stands on the other
    // roof and still ends in 3.
    EXPECT_TRUE(giebel[0].name.ends_with("1"));
    EXPECT_TRUE(giebel[2].name.ends_with("3"));

    const std::string walm = dach({"--von", "0,0", "--bis", "3000,4000", "--form", "walmdach"});
    const std::string kw = dach({"--von", "0,0", "--bis", "3000,4000", "--form", "krueppelwalm"});
    // This roof has the form satteldach, which can otherwise carry gables, so its refusal below
    // comes from the outline alone.
    const std::string poly = dach({"--umriss", "0,0;6000,0;6000,3000;3000,3000;3000,6000;0,6000"});
    // The wrong style "Putz" is reported by name, and the comparison respects capitals, as "putz"
    // is among the allowed values.
    pruefeAblehnungen(
        "giebel-anlegen",
        {
            {{"--seite", "1"}, "--dach '' ist keine Dach-ID im Dokument (`bauteile <pfad>` listet die IDs)"},
            {{"--dach", pult, "--seite", "-1", "--stil", "Putz"},
             "--stil muss putz, schalung oder fachwerk sein, war 'Putz'"},
            {{"--dach", walm},
             "Giebel nicht anlegbar an Dach " + walm.substr(0, 8) +
                 " (walmdach — nur Sattel/Pult, je Seite einmal, kein Polygon-Dach)"},
            {{"--dach", kw},
             "Giebel nicht anlegbar an Dach " + kw.substr(0, 8) +
                 " (krueppelwalm — nur Sattel/Pult, je Seite einmal, kein Polygon-Dach)"},
            {{"--dach", poly},
             "Giebel nicht anlegbar an Dach " + poly.substr(0, 8) +
                 " (satteldach — nur Sattel/Pult, je Seite einmal, kein Polygon-Dach)"},
        });
}

} // namespace
} // namespace kelvo::cli::test

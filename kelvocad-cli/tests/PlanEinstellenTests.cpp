// plan-einstellen and plan-fenster through the real program: the storey's floor-plan entry, the
// change list, the viewport pieces, and refusals that leave the file's bytes as they were.
#include "kelvocad-cli/RunnerPlan.hpp"
#include "kelvocad-cli/tests/ElementHilfen.hpp"

#include "KelvoCAD/plan/CADPlan.hpp"

namespace kelvo::cli::test {
namespace {

// Runs plan-einstellen and plan-fenster against the fixture's one document and checks two things
// each time: the answer the command gives and the plans found when the document is read again. The
// calls inside a test build on each other, because plan-fenster only works once plan-einstellen
// has made a floor plan for the storey. Messages are mostly compared as whole strings, so a change
// of wording in the commands has to be made here too. The table of compass words is the exception,
// as it calls the parser directly and needs no document.
class PlanEinstellen : public ElementDokument {
protected:
    // The result is a snapshot, so a test has to call this again after each command to see what
    // that command wrote.
    std::vector<cad::CADPlan> plaene() const { return cad::CADPlaene::alle(geladen()); }
    // Path and storey are always filled in, so the cases about a missing path or a missing
    // --geschoss spell out their whole argument list instead of using this helper.
    std::vector<std::string> mit(std::string befehl, std::vector<std::string> extra) const {
        std::vector<std::string> a{std::move(befehl), doc, "--geschoss", "EG"};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
};

TEST(PlanRichtung, WoerterNachTrimmenUndKleinschreibung) {
    using R = cad::Himmelsrichtung;
    // Lower-casing has to cover the umlaut as well, or "SÜDEN" would not match. Trimming takes
    // blanks and tabs but not a line break: "\tW" gives w, while "s\n" gives no value. The long
    // form "norden" is refused although "sueden" and "Osten" are accepted.
    const std::pair<const char*, std::optional<R>> faelle[] = {{"n", R::n},          {"Nord", R::n},
                                                               {" Süd ", R::s},      {"SÜDEN", R::s},
                                                               {"sueden", R::s},     {"o", R::o},
                                                               {"Osten", R::o},      {"west", R::w},
                                                               {"\tW", R::w},        {"norden", std::nullopt},
                                                               {"", std::nullopt},   {"nw", std::nullopt},
                                                               {"s\n", std::nullopt}};
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(richtungWert(text), erwartet) << text;
}

TEST_F(PlanEinstellen, AblehnungenSchreibenNichts) {
    const std::string kaputt = ordner / "kaputt.qvcad";
    // The file exists, so the run gets past the check for a missing document and fails later, on
    // the content.
    schreibeDatei(kaputt, "kein zip");
    // Cases with two options pin which one is reported: with --art schnitt and --massstab 75 it is
    // the kind. --art and --massstab are case-sensitive, so "Ansicht" and "Einpassen" are refused,
    // and a refused direction is quoted untrimmed, as in ' norden'.
    const std::pair<std::vector<std::string>, std::string> faelle[] = {
        {{"plan-einstellen"},
         "Dokumentpfad fehlt: plan-einstellen <pfad.qvcad> --geschoss <n> [--nordwinkel grad] "
         "[--massstab 20|50|100|200|einpassen]"},
        {{"plan-einstellen", ordner / "fehlt.qvcad", "--geschoss", "EG"},
         "Dokument nicht gefunden: " + (ordner / "fehlt.qvcad")},
        {{"plan-einstellen", doc, "--nordwinkel", "3"}, "--geschoss <name|id> fehlt"},
        {{"plan-einstellen", doc, "--geschoss", "DG", "--nordwinkel", "3"},
         "Geschoss 'DG' nicht im Dokument (vorhanden: EG) — `geschoss-anlegen` legt es an"},
        {mit("plan-einstellen", {}),
         "Kein Feld übergeben — nichts zu ändern (--nordwinkel/--massstab/--art/--richtung)"},
        {mit("plan-einstellen", {"--nordwinkel", "Nord"}),
         "--nordwinkel ist keine Zahl: 'Nord' (Grad, 0 = Norden oben, im Uhrzeigersinn)"},
        {mit("plan-einstellen", {"--art", "Ansicht"}),
         "--art muss grundriss oder ansicht sein (schnitt entsteht über eine Schnittlinie), war 'Ansicht'"},
        {mit("plan-einstellen", {"--art", "schnitt", "--massstab", "75"}),
         "--art muss grundriss oder ansicht sein (schnitt entsteht über eine Schnittlinie), war 'schnitt'"},
        {mit("plan-einstellen", {"--richtung", " norden"}),
         "--richtung muss n, s, o oder w sein, war ' norden'"},
        {mit("plan-einstellen", {"--nordwinkel", "12", "--massstab", "75"}),
         "--massstab muss 20, 50, 100, 200 oder einpassen sein, war '75'"},
        {mit("plan-einstellen", {"--massstab", "1:50"}),
         "--massstab muss 20, 50, 100, 200 oder einpassen sein, war '1:50'"},
        {mit("plan-einstellen", {"--massstab", "Einpassen"}),
         "--massstab muss 20, 50, 100, 200 oder einpassen sein, war 'Einpassen'"},
        {mit("plan-einstellen", {"--massstab", "50.0"}),
         "--massstab muss 20, 50, 100, 200 oder einpassen sein, war '50.0'"},
    };
    for (const auto& [argumente, meldung] : faelle)
        EXPECT_EQ(abgelehnt(argumente).meldung(), meldung);
    // One case above pairs a valid angle of 12 with the bad scale 75; an empty list shows that the
    // valid half was not stored on its own.
    EXPECT_TRUE(plaene().empty());

    const Lauf l = starte({"plan-einstellen", kaputt, "--geschoss", "EG", "--nordwinkel", "3"});
    EXPECT_EQ(l.status, 1);
    // Only the start of the message is fixed here; the reason that follows is left open.
    EXPECT_TRUE(l.meldung().starts_with("Nicht gesichert: ")) << l.meldung();
    EXPECT_EQ(dateiInhalt(kaputt), "kein zip");
}

TEST_F(PlanEinstellen, LegtDenGrundrissplanAnUndFindetIhnWieder) {
    const Lauf l = erfolg(mit("plan-einstellen", {"--nordwinkel", "12.5"}));
    // The change list starts with "plan angelegt" only when the call had to create the entry;
    // later calls that find it list just the fields.
    EXPECT_EQ(l.meldung(), "Plan EG: plan angelegt, nordwinkel");
    EXPECT_EQ(antwortText(l, "geschoss"), "EG");
    EXPECT_EQ(antwortText(l, "dokument"), doc);
    EXPECT_EQ(zaehlung(l, "geschosse"), 1);
    auto p = plaene();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].id.uuidString(), antwortText(l, "id"));
    EXPECT_EQ(p[0].name, "EG");
    // This reference points into p, so it must not be used after p is assigned again further down.
    // Apart from the angle, the values checked through it were not given on the command line.
    const auto& e = p[0].einstellungen;
    EXPECT_EQ(e.blattformat, cad::Blattformat::a4);
    EXPECT_EQ(e.ausrichtung, cad::Ausrichtung::quer);
    EXPECT_EQ(e.massstab, cad::Massstab::m1_50);
    EXPECT_FALSE(e.einpassen);
    EXPECT_EQ(e.geschossId, geladen().geschosse.front().id);
    EXPECT_EQ(e.titel, "EG");
    EXPECT_EQ(e.projekt, "Haus");
    EXPECT_EQ(e.zeichner, "");
    EXPECT_EQ(e.datum, cad::PlanEinstellungen::heutigesDatum());
    EXPECT_TRUE(e.nordpfeilAnzeigen);
    EXPECT_EQ(e.nordpfeilWinkelGrad, 12.5);
    EXPECT_EQ(e.planArt, cad::PlanInhaltArt::grundriss);
    EXPECT_FALSE(e.fenster);

    EXPECT_EQ(erfolg(mit("plan-einstellen", {"--massstab", "einpassen"})).meldung(), "Plan EG: massstab");
    p = plaene();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].einstellungen.einpassen);
    // Fitting to the sheet is a flag beside the scale, so the earlier 1:50 survives it. A numeric
    // scale then clears the flag: "+100" is read as the number 100 and gives 1:100.
    EXPECT_EQ(p[0].einstellungen.massstab, cad::Massstab::m1_50);
    EXPECT_EQ(erfolg(mit("plan-einstellen", {"--massstab", "+100"})).meldung(), "Plan EG: massstab");
    p = plaene();
    EXPECT_FALSE(p[0].einstellungen.einpassen);
    EXPECT_EQ(p[0].einstellungen.massstab, cad::Massstab::m1_100);

    // A floor plan turned into a view is no longer the storey's entry: the next call makes a new one.
    EXPECT_EQ(erfolg(mit("plan-einstellen", {"--art", "grundriss", "--richtung", "o"})).meldung(),
              "Plan EG: art, art, richtung");
    p = plaene();
    // A direction makes the plan a view even when the same call says --art grundriss. That is why
    // "art" is listed twice above: once for the option and once for the switch caused by
    // --richtung.
    EXPECT_EQ(p[0].einstellungen.planArt, cad::PlanInhaltArt::ansicht);
    EXPECT_EQ(p[0].einstellungen.ansichtRichtung, cad::Himmelsrichtung::o);
    const Lauf neu = erfolg(mit("plan-einstellen", {"--richtung", "Süd"}));
    EXPECT_EQ(neu.meldung(), "Plan EG: plan angelegt, art, richtung");
    p = plaene();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NE(p[1].id, p[0].id);
    EXPECT_EQ(p[1].einstellungen.ansichtRichtung, cad::Himmelsrichtung::s);
}

TEST_F(PlanEinstellen, FensterBrauchenDenGrundrissplan) {
    // No entry yet, also with --leeren; a storey with only a view has none either.
    EXPECT_EQ(abgelehnt(mit("plan-fenster", {"--leeren"})).meldung(),
              "Kein Grundriss-Plan für Geschoss 'EG' — `plan-einstellen <datei> --geschoss EG` legt ihn an");
    // The storey now has one entry, but it is a view, so the lookup for a floor plan still finds
    // nothing.
    erfolg(mit("plan-einstellen", {"--art", "ansicht"}));
    EXPECT_EQ(abgelehnt(mit("plan-fenster", {"--add", "plan,0,0,100,80,50"})).meldung(),
              "Kein Grundriss-Plan für Geschoss 'EG' — `plan-einstellen <datei> --geschoss EG` legt ihn an");
    // The refused plan-fenster calls did not create a floor plan of their own; the view is still
    // the only entry.
    EXPECT_EQ(plaene().size(), 1u);
}

TEST_F(PlanEinstellen, FensterAnlegenUndLeeren) {
    // The floor plan has to exist before the table runs, otherwise the cases that get as far as
    // the plan lookup could be refused for the missing plan. The id is kept to show that later
    // calls change this same entry.
    const std::string planId = antwortText(erfolg(mit("plan-einstellen", {"--massstab", "50"})), "id");
    // Ends with the opening quote; each case appends its own --add text and the closing quote.
    const std::string falsch =
        "--add Ausschnitt x,y,breite,hoehe muss Zahlen ≥ 0 (breite/hoehe > 0) in Blatt-mm sein: '";
    // A position of 0 is allowed but a width of 0 is not. A piece holding only a blank still
    // counts towards the six and then fails as a number, and inf and nan are refused too. The kind
    // is trimmed before it is quoted, so " Schnitt " is reported as 'Schnitt'.
    const std::pair<std::vector<std::string>, std::string> faelle[] = {
        {{"plan-fenster"},
         "Dokumentpfad fehlt: plan-fenster <pfad.qvcad> --geschoss <n> (--add "
         "art,x,y,breite,hoehe,nenner[,titel] | "
         "--leeren)"},
        {{"plan-fenster", doc, "--leeren"}, "--geschoss <name|id> fehlt"},
        {mit("plan-fenster", {}),
         "Nichts zu ändern — --add art,x,y,breite,hoehe,nenner[,titel] oder --leeren"},
        {mit("plan-fenster", {"--add", "plan,0,0,100,80"}),
         "--add braucht art,x,y,breite,hoehe,nenner[,titel], hat 5 Teile: 'plan,0,0,100,80'"},
        {mit("plan-fenster", {"--add", " Schnitt ,0,0,100,80,50"}),
         "--add Art muss grundriss, plan, dreiD oder detail sein, war 'Schnitt'"},
        {mit("plan-fenster", {"--add", "plan,0,0,0,80,50"}), falsch + "plan,0,0,0,80,50'"},
        {mit("plan-fenster", {"--add", "plan,-1,0,100,80,50"}), falsch + "plan,-1,0,100,80,50'"},
        {mit("plan-fenster", {"--add", "plan,0, ,100,80,50"}), falsch + "plan,0, ,100,80,50'"},
        {mit("plan-fenster", {"--add", "plan,0,0,inf,80,50"}), falsch + "plan,0,0,inf,80,50'"},
        {mit("plan-fenster", {"--add", "plan,0,0,100,nan,50"}), falsch + "plan,0,0,100,nan,50'"},
        {mit("plan-fenster", {"--add", "plan,0,0,100,80,75"}),
         "--add Nenner muss 20, 50, 100 oder 200 sein, war '75'"},
        {mit("plan-fenster", {"--add", "plan,0,0,100,80,1:50"}),
         "--add Nenner muss 20, 50, 100 oder 200 sein, war '1:50'"},
    };
    for (const auto& [argumente, meldung] : faelle)
        EXPECT_EQ(abgelehnt(argumente).meldung(), meldung);

    // The title itself contains a comma, so this text splits into eight pieces: six fixed ones and
    // two that belong to the title.
    const Lauf eins = erfolg(mit("plan-fenster", {"--add", "detail,10,10,80,60,20,Ecke Nord, Detail"}));
    EXPECT_EQ(eins.meldung(), "Plan EG: Fenster detail 1:20 angelegt (1 im Blatt)");
    EXPECT_EQ(antwortText(eins, "id"), planId);
    EXPECT_EQ(antwortText(eins, "geschoss"), "EG");
    // Unlike the answer of plan-einstellen, this one carries neither the document path nor the
    // counts.
    EXPECT_EQ(antwortFeld(eins, "dokument"), nullptr);
    EXPECT_EQ(antwortFeld(eins, "zaehlung"), nullptr);
    // The empty piece is dropped, so six remain.
    EXPECT_EQ(erfolg(mit("plan-fenster", {"--add", "3D,,0,0,100,80,50"})).meldung(),
              "Plan EG: Fenster dreiD 1:50 angelegt (2 im Blatt)");
    // A plan without viewports holds no list at all, so the fallback turns that into an empty one
    // and the size check below fails cleanly instead of reading a missing value.
    auto fenster = plaene().at(0).einstellungen.fenster.value_or(std::vector<cad::CADPlanFenster>{});
    ASSERT_EQ(fenster.size(), 2u);
    EXPECT_EQ(fenster[0].art, cad::CADPlanFenster::Art::detail);
    // The title pieces are trimmed and joined again with a bare comma, so the blank after the
    // comma in "Ecke Nord, Detail" is lost.
    EXPECT_EQ(fenster[0].titel, "Ecke Nord,Detail");
    EXPECT_EQ(fenster[0].massstab, cad::Massstab::m1_20);
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the commas
    // inside the braces. Exact comparison works because whole numbers of this size have an exact
    // double value.
    EXPECT_EQ((std::array{fenster[0].x, fenster[0].y, fenster[0].breite, fenster[0].hoehe}),
              (std::array{10.0, 10.0, 80.0, 60.0}));
    EXPECT_EQ(fenster[1].art, cad::CADPlanFenster::Art::dreiD);
    EXPECT_EQ(fenster[1].titel, "");

    // --leeren wins over --add, and succeeds again on an empty list.
    for (int i = 0; i < 2; ++i) {
        const Lauf leer = erfolg(mit("plan-fenster", {"--add", "plan,0,0,100,80,50", "--leeren"}));
        EXPECT_EQ(leer.meldung(), "Plan EG: Fenster geleert");
        EXPECT_EQ(antwortText(leer, "id"), planId);
        EXPECT_EQ(antwortFeld(leer, "geschoss"), nullptr);
        // Clearing removes the list itself rather than leaving an empty one, which is the same
        // state a newly created plan has.
        EXPECT_FALSE(plaene().at(0).einstellungen.fenster);
    }
}

} // namespace
} // namespace kelvo::cli::test

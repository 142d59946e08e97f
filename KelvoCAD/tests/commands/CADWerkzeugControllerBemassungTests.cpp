// Dimension setters, level marks, room chains, arc dimensions and switchable snap targets.
#include "KelvoCAD/tests/commands/BauBefehleTestHilfen.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"

namespace kelvo::cad {
namespace {

using baubefehltest::erwartePunkt;

// Sets up dimensions, level marks, an arc and a room, calls the dimension commands and checks the
// stored values, the selection and the undo count. The setters look a dimension up by id and add a
// step when the stored value changes, so repeated values, unknown ids and unsuitable kinds leave
// the count alone. Switching snap targets stays outside the undo history. The helper supplies a
// linear dimension on the active layer for the setter test.
Bemassung linear(const CADWerkzeugController& c) {
    return Bemassung(UUID::generate(), c.aktiveEbene()->id, BemassungsArt::linear, {{0, 0}, {1000, 0}}, 300,
                     CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt,
                     std::nullopt);
}

TEST(CADBemassungBefehle, SetzerNurBeiAenderung) {
    CADWerkzeugController c;
    Bemassung b = linear(c);
    // A starting value is needed so that the first removal below is a real change.
    b.texthoeheMm = 3.5;
    aendereDokument(c, [&](CADDocument& d) { d.bemassungen.push_back(b); });
    // Returns a fresh copy on each call, so no check holds on to an element from before a command.
    const auto gespeichert = [&] { return c.dokument().bemassungen[0]; };

    for (const std::optional<double> weg : {std::optional<double>(0.0), std::optional<double>(-2.0),
                                            std::optional<double>(NAN), std::optional<double>()}) {
        c.bemassungTexthoeheSetzen(b.id, weg);
        EXPECT_FALSE(gespeichert().texthoeheMm);
    }
    // One step for inserting b and one for the first of the four removals; the other three find
    // the height already gone.
    EXPECT_EQ(c.anzahlUndoSchritte(), 2);
    c.bemassungTexthoeheSetzen(b.id, 1e6); // no upper limit
    EXPECT_EQ(gespeichert().texthoeheMm, 1e6);

    c.bemassungPfeilformSetzen(b.id, Pfeilform::punkt);
    c.bemassungPfeilformSetzen(b.id, Pfeilform::punkt);
    EXPECT_EQ(gespeichert().pfeilform, Pfeilform::punkt);
    EXPECT_EQ(c.anzahlUndoSchritte(), 4);
    c.bemassungPfeilformSetzen(b.id, std::nullopt);
    EXPECT_FALSE(gespeichert().pfeilform);
    c.bemassungPfeilformSetzen(UUID::generate(), Pfeilform::anschlag);
    EXPECT_EQ(c.anzahlUndoSchritte(), 5);

    c.koteWertSetzen(b.id, 2.5);
    EXPECT_FALSE(gespeichert().koteM) << "only level marks carry a value";
    EXPECT_EQ(c.anzahlUndoSchritte(), 5);
}

TEST(CADBemassungBefehle, KoteAmPunktMitGeschosshoehe) {
    CADDocument doc = CADDocument::neu("Unbenannt");
    // The storey's level is given in millimetres and the mark's value in metres: 3000 becomes 3.0.
    doc.geschosse.bearbeiten(0).hoehenlage = 3000;
    CADWerkzeugController c(doc);
    const auto kote = c.koteAnPunktSetzen({100, 200});
    ASSERT_TRUE(kote);
    EXPECT_EQ(kote->art, BemassungsArt::kote);
    EXPECT_EQ(kote->koteM, 3.0);
    EXPECT_EQ(kote->punkte, (std::vector<CADPoint>{CADPoint{100, 200}}));
    EXPECT_EQ(kote->anker, std::vector<BemassungsAnker>{BemassungsAnker::punkt({100, 200})});
    EXPECT_EQ(kote->versatz, 0);
    EXPECT_EQ(kote->ebeneId, c.aktiveEbene()->id);
    EXPECT_EQ(c.auswahl(), CADAuswahl::bemassung(kote->id));
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);

    c.koteWertSetzen(kote->id, -0.5);
    EXPECT_EQ(c.dokument().bemassungen[0].koteM, -0.5);
    c.koteWertSetzen(kote->id, -0.5);
    // Infinity is ignored like the repeated -0.5, so the count stays at two: placing the mark and
    // one change.
    c.koteWertSetzen(kote->id, INFINITY);
    EXPECT_EQ(c.anzahlUndoSchritte(), 2);

    c.setzeAuswahl(std::nullopt);
    c.setztEbeneGesperrt(c.aktiveEbene()->id, true);
    const auto gesperrt = c.koteAnPunktSetzen({0, 0});
    ASSERT_TRUE(gesperrt);
    EXPECT_EQ(c.dokument().bemassungen.size(), 2u);
    EXPECT_TRUE(c.auswahlIstLeer()) << "a mark on a locked layer is made but not selected";
}

TEST(CADBemassungBefehle, KoteSetzenWaehltDieEbene) {
    auto ohne = CADDocument::neu("x");
    ohne.ebenen = {};
    CADWerkzeugController ohneEbenen(ohne);
    EXPECT_FALSE(ohneEbenen.koteSetzen(1, {0, 0}));
    EXPECT_EQ(ohneEbenen.anzahlUndoSchritte(), 0);

    CADWerkzeugController c;
    const UUID fremd = UUID::generate();
    EXPECT_EQ(c.koteSetzen(0, {0, 0}, fremd)->ebeneId, fremd) << "a given id is used unchecked";
    // With no id given, the first layer of the document is taken; ohneEbenen had none to take and
    // got no mark.
    EXPECT_EQ(c.koteSetzen(0, {0, 0})->ebeneId, c.dokument().ebenen[0].id);
    const auto kote = c.koteSetzen(0, {0, 0});
    EXPECT_EQ(kote->koteM, 0.0);
    // Unlike koteAnPunktSetzen, this command does not select the mark it makes.
    EXPECT_TRUE(c.auswahlIstLeer());

    // A mark without value takes 0 as a value.
    aendereDokument(c, [](CADDocument& d) { d.bemassungen.bearbeiten(2).koteM.reset(); });
    // An absent value and 0 count as different, so this call must write and not be skipped as
    // unchanged.
    c.koteWertSetzen(kote->id, 0);
    EXPECT_EQ(c.dokument().bemassungen[2].koteM, 0.0);
}

TEST(CADBemassungBefehle, BogenbemassungBeiFuenfundvierzigGrad) {
    CADWerkzeugController c;
    CADBogen bogen(UUID::generate(), c.dokument().ebenen[1].id, CADPoint{}, 1000, 180, 270, 0);
    aendereDokument(c, [&](CADDocument& d) { d.boegen.push_back(bogen); });

    const auto r = c.bogenBemassen(bogen.id, BemassungsArt::radius, 45);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->punkte.size(), 2u);
    erwartePunkt(r->punkte[0], {0, 0});
    // 1000 · cos 45° = 1000 · sin 45° ≈ 707.107, measured from the centre at the origin.
    erwartePunkt(r->punkte[1], {707.1067811865476, 707.1067811865476});
    EXPECT_EQ(r->ebeneId, bogen.ebeneId);
    EXPECT_EQ(r->anker.size(), 2u);
    const auto d = c.bogenBemassen(bogen.id, BemassungsArt::durchmesser, 45);
    // The diameter runs through the centre between two opposite points, starting with the one
    // across from the given angle.
    erwartePunkt(d->punkte[0], {-707.1067811865476, -707.1067811865476});
    erwartePunkt(d->punkte[1], {707.1067811865476, 707.1067811865476});
    EXPECT_EQ(c.anzahlUndoSchritte(), 3);

    // These kinds do not fit an arc: the command returns nothing and adds no step.
    for (auto art :
         {BemassungsArt::linear, BemassungsArt::kette, BemassungsArt::winkel, BemassungsArt::kote}) {
        EXPECT_FALSE(c.bogenBemassen(bogen.id, art, 45));
    }
    EXPECT_FALSE(c.bogenBemassen(UUID::generate(), BemassungsArt::radius, 45));
    EXPECT_EQ(c.anzahlUndoSchritte(), 3);
}

TEST(CADBemassungBefehle, RaumketteZweimalGibtZweiSaetze) {
    CADWerkzeugController c;
    Raum r(UUID::generate(), c.aktivesGeschoss()->id, c.dokument().ebenen[2].id,
           {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt,
           std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    aendereDokument(c, [&](CADDocument& d) { d.raeume.push_back(r); });
    EXPECT_EQ(c.raumKetteAnlegen(UUID::generate()), 0);
    const int n = c.raumKetteAnlegen(r.id);
    // Stops here if no dimension was made, since the size check against 2 · n would hold trivially
    // for 0.
    ASSERT_GT(n, 0);
    EXPECT_EQ(c.raumKetteAnlegen(r.id), n);
    EXPECT_EQ(c.dokument().bemassungen.size(), static_cast<std::size_t>(2 * n));
    for (const auto& b : c.dokument().bemassungen)
        EXPECT_EQ(b.ebeneId, r.ebeneId);
    // The insertion and two chains: a chain is one step however many dimensions it holds, and the
    // unknown room took none.
    EXPECT_EQ(c.anzahlUndoSchritte(), 3);
}

TEST(CADFangZiele, NurDieNeunSchaltbaren) {
    CADWerkzeugController c;
    const auto start = c.fangZiele();
    EXPECT_EQ(start, CADFang::standardZiele());
    int meldungen = 0;
    auto abo = c.fangZiele.beobachte([&](const CADFang::Ziele&) { ++meldungen; });
    // These three calls must not even notify the observer, because the set of targets stays as it
    // is.
    c.fangZielSchalten(CADFang::Regel::endpunkt, true);
    c.fangZielSchalten(CADFang::Regel::keine, true);
    c.fangZielSchalten(CADFang::Regel::quadrant, true);
    EXPECT_EQ(meldungen, 0);
    EXPECT_FALSE(c.istFangZielAn(CADFang::Regel::lot));
    c.fangZielSchalten(CADFang::Regel::lot, true);
    EXPECT_TRUE(c.istFangZielAn(CADFang::Regel::lot));
    // Both targets end as they began, lot off and bogenzentrum on, so the set has to equal the
    // starting one again.
    c.fangZielSchalten(CADFang::Regel::lot, false);
    c.fangZielSchalten(CADFang::Regel::bogenzentrum, false);
    EXPECT_FALSE(c.istFangZielAn(CADFang::Regel::bogenzentrum));
    c.fangZielSchalten(CADFang::Regel::bogenzentrum, true);
    EXPECT_EQ(c.fangZiele(), start);
    EXPECT_EQ(c.anzahlUndoSchritte(), 0);
}

} // namespace
} // namespace kelvo::cad

// The measure palette: selection fields, the wall register's offer and limits, number entry.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/docks/CADMassHome.hpp"
#include "KelvoCADAppLib/docks/CADMassWandRegister.hpp"
#include "KelvoCADAppLib/docks/CADMasspaletteView.hpp"
#include "KelvoCADAppLib/tests/support/SprachWechsel.hpp"
#include "KelvoCADAppLib/tests/support/WandTestHilfe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/tools/PaletteFeld.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <type_traits>
#include <vector>

namespace masspalette_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;

// Runs the palette's registers against a real controller: the selection decides which fields
// exist, typed numbers pass through them into the document, and the tests read the stored wall or
// line back. Since fields come and go with the selection, the tests run the events after
// selecting, fetch the field again and check it for null. The first assertions work at compile
// time and keep a context from being built without its values.
static_assert(!std::is_default_constructible_v<CADMassKontext>);
// The width cap is always given, none where the palette is unbounded.
static_assert(!std::is_constructible_v<CADMasspaletteView, CADWerkzeugController&>);

// Three passes, since handling one event may queue another that fills the fields.
void drehe() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Replaces the whole text and commits with Return. On a null field the ASSERT ends only this
// helper, and the test goes on to its next check.
void eingeben(PaletteFeld* f, const QString& text) {
    ASSERT_NE(f, nullptr);
    f->eingabe()->setFocus();
    f->eingabe()->selectAll();
    QTest::keyClicks(f->eingabe(), text);
    QTest::keyClick(f->eingabe(), Qt::Key_Return);
    drehe();
}

struct Aufbau {
    CADWerkzeugController c;

    UUID wand(CADPoint a, CADPoint b) { return kelvo::app::test::testWand(c, a, b); }
    // Dereferences the lookup unchecked, so the id must belong to a wall in the document. The
    // tests call it anew after each input instead of keeping the reference.
    const Wand& gespeichert(const UUID& id) const { return *c.dokument().wand(id); }
};

TEST(CADMasspalette, NothingSelectedCountsWallsAndARoomUsesItsMeanHeight) {
    Aufbau a;
    for (int i = 0; i < 12; ++i)
        a.wand({0, i * 1000.0}, {3000, i * 1000.0});
    CADMasspaletteView view(a.c, std::nullopt);
    ASSERT_NE(view.home()->hinweis(), nullptr);
    // Checked twice: against the text table, and below against the literal German wording, so a
    // wrong table entry shows too.
    EXPECT_EQ(view.home()->hinweis()->text(), werkzeugText("cad.masspalette.ohneAuswahl", std::string("12")));
    EXPECT_EQ(view.home()->hinweis()->text(), QStringLiteral("Nichts gewählt · Wände: 12"));

    const UUID raum = UUID::generate();
    aendereDokument(a.c, [&](CADDocument& d) {
        // 4 m by 3 m gives 12 m² and a perimeter of 14 m. The fall of 100 takes half of itself off
        // the height of 2500, so the mean is 2450 and the volume 12 × 2.45 = 29.4 m³.
        Raum r(raum, d.geschosse[0].id, d.ebenen[0].id, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, "Raum",
               {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {},
               0, std::nullopt, CADGefaelle({1, 0}, 100));
        d.raeume.bearbeiten().push_back(r);
    });
    a.c.waehle(CADAuswahl{CADAuswahl::Art::raum, raum});
    drehe();
    ASSERT_NE(view.home()->hinweis(), nullptr);
    // 12 m² × 2.45 m.
    EXPECT_EQ(view.home()->hinweis()->text(), werkzeugText("cad.schritte.raumMasse", sprachZahl(12, 2),
                                                           sprachZahl(14, 2), sprachZahl(29.4, 2)));
    EXPECT_EQ(view.home()->laengeFeld(), nullptr);
}

// The palette's name and the home register's texts follow a language change.
TEST(CADMasspalette, NameAndHomeTextsFollowALanguageChange) {
    kelvo::app::test::SprachWechsel sprache;
    Aufbau a;
    a.wand({0, 0}, {3000, 0});
    CADMasspaletteView view(a.c, std::nullopt);
    view.show();
    drehe();
    ASSERT_NE(view.home()->hinweis(), nullptr);
    ASSERT_EQ(view.home()->hinweis()->text(), QStringLiteral("Nichts gewählt · Wände: 1"));
    sprache.zu(kelvo::ui::AppLanguage::en);
    drehe();
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Measures"));
    ASSERT_NE(view.home()->hinweis(), nullptr);
    EXPECT_EQ(view.home()->hinweis()->text(), werkzeugText("cad.masspalette.ohneAuswahl", std::string("1")));
    // The comparison with the table would also pass if the table had stayed German; this one would
    // not.
    EXPECT_NE(view.home()->hinweis()->text(), QStringLiteral("Nichts gewählt · Wände: 1"));

    // The fields of a selected wall, in both registers.
    a.c.waehle(CADAuswahl::wand(a.c.dokument().waende[0].id));
    drehe();
    ASSERT_NE(view.home()->laengeFeld(), nullptr);
    ASSERT_NE(view.wandRegister()->hoeheFeld(), nullptr);
    // The fields appeared after the switch and so start in English. Going back to German then
    // tests the change while they are in use.
    ASSERT_EQ(view.wandRegister()->hoeheFeld()->titel(), QStringLiteral("Height"));
    sprache.zu(kelvo::ui::AppLanguage::de);
    drehe();
    ASSERT_NE(view.home()->laengeFeld(), nullptr);
    EXPECT_EQ(view.home()->laengeFeld()->titel(), QStringLiteral("Länge"));
    ASSERT_NE(view.wandRegister()->hoeheFeld(), nullptr);
    EXPECT_EQ(view.wandRegister()->hoeheFeld()->titel(), QStringLiteral("Höhe"));
}

TEST(CADMasspalette, WallRegisterOfferedOnlyForAWall) {
    Aufbau a;
    const UUID w = a.wand({0, 0}, {3000, 0});
    const UUID l = UUID::generate();
    aendereDokument(a.c, [&](CADDocument& d) {
        CADLinie linie(l, d.ebenen[0].id, CADPoint{}, {2000, 0}, 0);
        d.linien.bearbeiten().push_back(linie);
    });
    CADMasspaletteView view(a.c, std::nullopt);
    // These two registers are there for any selection in this test; the wall register comes in
    // between them, not at the end.
    const std::vector<std::string> ohne{"home", "ks"};
    EXPECT_EQ(view.palette()->sichtbareTabs(), ohne);
    a.c.waehle(CADAuswahl::wand(w));
    drehe();
    EXPECT_EQ(view.palette()->sichtbareTabs(), (std::vector<std::string>{"home", "wand", "ks"}));
    EXPECT_NE(view.wandRegister()->hoeheFeld(), nullptr);
    a.c.waehle(CADAuswahl{CADAuswahl::Art::linie, l});
    drehe();
    EXPECT_EQ(view.palette()->sichtbareTabs(), ohne);
    // Its fields go with the register, so none is left that could still write to the wall.
    EXPECT_EQ(view.wandRegister()->hoeheFeld(), nullptr);
    ASSERT_NE(view.home()->laengeFeld(), nullptr);
    // A line offers its length but no angle, unlike a wall.
    EXPECT_EQ(view.home()->winkelFeld(), nullptr);
    eingeben(view.home()->laengeFeld(), "2500");
    EXPECT_DOUBLE_EQ(a.c.dokument().linien[0].laenge(), 2500);
}

// Text that is not wholly a number is refused, while a number below the limit is raised to 1. The
// registers are used here without the palette around them.
TEST(CADMasspalette, TypedNumbersCommitOnlyWhenWholeAndWallMeasuresStayAtLeastOneMillimetre) {
    Aufbau a;
    const UUID w = a.wand({0, 0}, {3000, 0});
    a.c.waehle(CADAuswahl::wand(w));
    CADMassHome home(a.c);
    CADMassWandRegister reg(a.c);
    home.show();
    reg.show();

    eingeben(home.laengeFeld(), "3000,5");
    EXPECT_DOUBLE_EQ(a.gespeichert(w).achsenlaenge(), 3000.5);
    // A leading space, a unit or a gap must not be read as a shorter number: 30 00 would otherwise
    // give 30. The length stays at 3000.5.
    for (const char* text : {" 3000", "3000 mm", "30 00", ""}) {
        SCOPED_TRACE(text);
        eingeben(home.laengeFeld(), QString::fromUtf8(text));
        EXPECT_DOUBLE_EQ(a.gespeichert(w).achsenlaenge(), 3000.5);
    }

    struct Fall {
        const char* text;
        double hoehe;
    };
    // Zero and negative heights are not refused but become 1, and the last case leaves 2750 for
    // the check at the end.
    for (const Fall f : {Fall{"0", 1}, Fall{"-5", 1}, Fall{"2750", 2750}}) {
        SCOPED_TRACE(f.text);
        eingeben(reg.hoeheFeld(), QString::fromUtf8(f.text));
        EXPECT_DOUBLE_EQ(a.gespeichert(w).hoehe, f.hoehe);
    }
    eingeben(reg.dickeFeld(), "0,5");
    EXPECT_DOUBLE_EQ(a.gespeichert(w).dicke, 1);

    // The palette sets the thickness alone: the wall keeps its type. The top still stays above the
    // lower edge.
    const UUID typ = UUID::generate();
    // Set on the controller directly: a type, to see whether the thickness field keeps it, and a
    // lower edge raised to 1000.
    a.c.aktualisiereWand(w, [typ](Wand& x) {
        x.wandtypId = typ;
        x.basisVersatz = 1000;
    });
    drehe();
    eingeben(reg.dickeFeld(), "240");
    EXPECT_DOUBLE_EQ(a.gespeichert(w).dicke, 240);
    EXPECT_EQ(a.gespeichert(w).wandtypId, typ);
    // A height of 900 would put the top below the lower edge at 1000, so the input is dropped and
    // 2750 remains.
    eingeben(reg.hoeheFeld(), "900");
    EXPECT_DOUBLE_EQ(a.gespeichert(w).hoehe, 2750);
}

TEST(CADMasspalette, UntouchedRoundedLengthWritesNothingAndAngleIsPositive) {
    Aufbau a;
    const UUID lang = a.wand({0, 0}, {2499.6, 0});
    // Points along negative Y, which is -90 degrees and is shown as 270.
    const UUID runter = a.wand({0, 0}, {0, -1000});
    a.c.waehle(CADAuswahl::wand(runter));
    CADMassHome home(a.c);
    home.show();
    ASSERT_NE(home.winkelFeld(), nullptr);
    EXPECT_EQ(home.winkelFeld()->eingabe()->text(), QStringLiteral("270"));
    // Each field shows its caption, so length and angle are told apart without typing.
    for (const PaletteFeld* feld : {home.laengeFeld(), home.winkelFeld()}) {
        EXPECT_TRUE(feld->beschriftung()->isVisibleTo(&home));
        EXPECT_EQ(feld->beschriftung()->text(),
                  PaletteFeld::titelOhneEinheit(feld->eingabe()->placeholderText()));
    }

    a.c.waehle(CADAuswahl::wand(lang));
    drehe();
    ASSERT_NE(home.laengeFeld(), nullptr);
    // The field shows 2499.6 rounded to 2500. Committing that text would lengthen the wall by 0.4,
    // so an unedited field must not write.
    EXPECT_EQ(home.laengeFeld()->eingabe()->text(), QStringLiteral("2500"));
    home.laengeFeld()->eingabe()->setFocus();
    QTest::keyClick(home.laengeFeld()->eingabe(), Qt::Key_Return);
    // Return and loss of focus both commit, so both are tried on the untouched text.
    home.laengeFeld()->eingabe()->clearFocus();
    drehe();
    EXPECT_DOUBLE_EQ(a.gespeichert(lang).achsenlaenge(), 2499.6);

    // Any other kind leaves the fields out.
    a.c.waehle(CADAuswahl::oeffnung(UUID::generate()));
    drehe();
    EXPECT_EQ(home.laengeFeld(), nullptr);
    EXPECT_EQ(home.hinweis(), nullptr);
}

} // namespace masspalette_tests

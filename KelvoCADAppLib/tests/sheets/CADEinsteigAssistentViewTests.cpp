// The start assistant as a person uses it: first appearance, choices in the pickers, typed measures,
// finishing into a template or a new document, a refused measure, cancel by Escape; and its picture.
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include "KelvoCADAppLib/sheets/CADEinsteigAssistentView.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace einsteig_view_tests {

using namespace kelvo::app;
using namespace kelvo::app::test;
using kelvo::cad::CADEinsteigWahl;
namespace DT = kelvo::ui::DesignTokens;

// The assistant's widgets as they are now; rows replaced by a new choice are gone first.
template <typename T> T* kind(QWidget& w, const char* name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.findChild<T*>(QString::fromLatin1(name));
}

void waehle(QWidget& w, const char* gruppe, std::optional<CADEinsteigWahl> wahl) {
    auto* box = kind<QComboBox>(w, gruppe);
    ASSERT_TRUE(box) << gruppe;
    const int index = box->findData(wahl ? static_cast<int>(*wahl) : -1);
    ASSERT_GE(index, 0);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void tippe(QWidget& w, const char* feld, const QString& text) {
    auto* e = kind<QLineEdit>(w, feld);
    ASSERT_TRUE(e) << feld;
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

QPushButton* fertig(QWidget& w) {
    return kind<QPushButton>(w, "cad.einsteig.fertig");
}

TEST(CADEinsteigAssistentView, ErsterAuftritt) {
    Fenster f;
    CADEinsteigAssistentView view(*f);
    view.show();
    EXPECT_EQ(view.width(), 900);
    EXPECT_EQ(view.auswahl().wahl, CADEinsteigWahl::wohnung);
    EXPECT_EQ(kind<QComboBox>(view, "cad.einsteig.gruppe.grundriss")->currentText(),
              inspektorText("cad.vorlage.name.wohnung"));
    EXPECT_EQ(kind<QComboBox>(view, "cad.einsteig.gruppe.objekt")->currentIndex(), 0) << "the none entry";
    auto* zimmer = kind<QComboBox>(view, "cad.einsteig.feld.zimmer");
    ASSERT_TRUE(zimmer);
    EXPECT_EQ(zimmer->count(), 3);
    EXPECT_EQ(zimmer->currentText(), QStringLiteral("2"));
    EXPECT_EQ(kind<QLineEdit>(view, "cad.einsteig.feld.flaeche")->text(), QStringLiteral("78"));
    bool m2 = false;
    for (auto* l : view.findChildren<QLabel*>())
        m2 = m2 || l->text() == QStringLiteral("m²");
    EXPECT_TRUE(m2);
    EXPECT_FALSE(kind<QComboBox>(view, "cad.einsteig.feld.tor"));
    EXPECT_TRUE(fertig(view)->isEnabled());
    EXPECT_TRUE(view.zeigtPlan());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.zeigtDreiD(); }, 60000))
        << "the 3D preview needs an offscreen GL context";
    EXPECT_EQ(view.vorschauMass(), QStringLiteral("2 Zimmer · 78 m²"));
    EXPECT_FALSE(kind<QLabel>(view, "cad.einsteig.vorschau.leer")->isVisible());
}

TEST(CADEinsteigAssistentView, WahlenInDenPickern) {
    Fenster f;
    CADEinsteigAssistentView view(*f);
    view.show();

    waehle(view, "cad.einsteig.gruppe.objekt", CADEinsteigWahl::tisch);
    EXPECT_EQ(kind<QLineEdit>(view, "cad.einsteig.feld.breite")->text(), QStringLiteral("1200"));
    EXPECT_EQ(kind<QLineEdit>(view, "cad.einsteig.feld.tiefe")->text(), QStringLiteral("800"));
    EXPECT_EQ(kind<QLineEdit>(view, "cad.einsteig.feld.hoehe")->text(), QStringLiteral("750"));
    EXPECT_EQ(kind<QComboBox>(view, "cad.einsteig.gruppe.grundriss")->currentIndex(), 0);
    EXPECT_TRUE(view.zeigtPlan());

    waehle(view, "cad.einsteig.gruppe.grundriss", CADEinsteigWahl::werkstatt);
    EXPECT_TRUE(kind<QComboBox>(view, "cad.einsteig.feld.tor"));
    EXPECT_FALSE(kind<QComboBox>(view, "cad.einsteig.feld.geschosse"));
    waehle(view, "cad.einsteig.gruppe.grundriss", CADEinsteigWahl::einfamilienhaus);
    EXPECT_FALSE(kind<QComboBox>(view, "cad.einsteig.feld.tor"));
    ASSERT_TRUE(kind<QComboBox>(view, "cad.einsteig.feld.geschosse"));
    EXPECT_EQ(kind<QComboBox>(view, "cad.einsteig.feld.geschosse")->count(), 2);

    // An empty sheet asks nothing more and builds no preview, yet can be finished.
    waehle(view, "cad.einsteig.gruppe.grundriss", CADEinsteigWahl::leeresBlatt);
    EXPECT_FALSE(kind<QWidget>(view, "cad.einsteig.feld.breite"));
    EXPECT_FALSE(kind<QWidget>(view, "cad.einsteig.ausstattung.moebel"));
    EXPECT_FALSE(view.zeigtPlan() || view.zeigtDreiD());
    // A picture of an earlier choice still being drawn does not come back.
    ASSERT_TRUE(QTest::qWaitFor([] { return CADEinsteigAssistentView::laufendeVorschauen() == 0; }, 60000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.zeigtDreiD());
    EXPECT_TRUE(kind<QLabel>(view, "cad.einsteig.vorschau.leer")->isVisible());
    EXPECT_TRUE(fertig(view)->isEnabled());

    // The none entry clears the choice, whichever group it is picked in.
    waehle(view, "cad.einsteig.gruppe.sanierung", std::nullopt);
    EXPECT_FALSE(view.auswahl().wahl);
    EXPECT_FALSE(fertig(view)->isEnabled());
}

TEST(CADEinsteigAssistentView, GetippteMasse) {
    Fenster f;
    CADEinsteigAssistentView view(*f);
    view.show();
    waehle(view, "cad.einsteig.gruppe.grundriss", CADEinsteigWahl::einzelraum);
    tippe(view, "cad.einsteig.feld.breite", QStringLiteral("7,5 m"));
    EXPECT_EQ(view.auswahl().bauParameter()->masse.breite, 7500.0);
    EXPECT_FALSE(kind<QLabel>(view, "cad.einsteig.fehler.masse")->isVisible());
    EXPECT_EQ(view.vorschauMass(), QStringLiteral("7,5 m × 4 m"));

    tippe(view, "cad.einsteig.feld.breite", QStringLiteral("breit"));
    EXPECT_TRUE(kind<QLabel>(view, "cad.einsteig.fehler.masse")->isVisible());
    EXPECT_FALSE(view.zeigtPlan() || view.zeigtDreiD());
    EXPECT_FALSE(fertig(view)->isEnabled());

    tippe(view, "cad.einsteig.feld.breite", QString());
    EXPECT_FALSE(kind<QLabel>(view, "cad.einsteig.fehler.masse")->isVisible());
    EXPECT_TRUE(fertig(view)->isEnabled());
    EXPECT_EQ(view.auswahl().bauParameter()->masse.breite, std::nullopt) << "the builder's default width";
    EXPECT_TRUE(view.zeigtPlan());

    // Equipment rows flip on a click.
    auto* moebel = kind<QAbstractButton>(view, "cad.einsteig.ausstattung.moebel");
    ASSERT_TRUE(moebel);
    QTest::mouseClick(moebel, Qt::LeftButton);
    EXPECT_TRUE(view.auswahl().moebelPlatzhalter);
}

TEST(CADEinsteigAssistentView, FertigMitVorlageOderNeuemDokument) {
    LogMitschnitt::shared().neueEintraege();
    Fenster f;
    const auto erste = f->aktiv();
    {
        CADEinsteigAssistentView view(*f);
        view.show();
        waehle(view, "cad.einsteig.gruppe.objekt", CADEinsteigWahl::freierKoerper);
        QTest::mouseClick(fertig(view), Qt::LeftButton);
        EXPECT_EQ(f->aktiv(), erste) << "no new document";
        EXPECT_EQ(f->aktiv()->ablage().controller()->dokument().vorlage(),
                  kelvo::cad::CADZeichnungsVorlage::produktdesign);
        const auto eintrag = LogMitschnitt::shared().eintrag("cad_assistent_vorlage");
        ASSERT_TRUE(eintrag);
        EXPECT_NE(eintrag->serialized().find("\"vorlage\":\"produktdesign\""), std::string::npos)
            << eintrag->serialized();
    }
    aendereAktives(*f);
    CADEinsteigAssistentView view(*f);
    view.show();
    waehle(view, "cad.einsteig.gruppe.grundriss", CADEinsteigWahl::werkstatt);
    QTest::mouseClick(fertig(view), Qt::LeftButton);
    ASSERT_EQ(f->sitzungen().size(), 2u);
    const auto& neu = f->aktiv();
    EXPECT_NE(neu, erste);
    EXPECT_FALSE(neu->dokumentURL);
    const auto& controller = *neu->ablage().controller();
    ASSERT_FALSE(controller.dokument().raeume.empty());
    EXPECT_EQ(controller.auswahl(), kelvo::cad::CADAuswahl::raum(controller.dokument().raeume.front().id));
}

TEST(CADEinsteigAssistentView, AbgelehntesMassBleibtOffenMitMeldung) {
    Fenster f(false, false);
    ASSERT_TRUE(f->assistentZeigen());
    CADEinsteigAssistentView view(*f);
    view.show();
    tippe(view, "cad.einsteig.feld.flaeche", QStringLiteral("5"));
    EXPECT_FALSE(view.zeigtPlan()) << "cleared silently";
    EXPECT_TRUE(view.fehlerMeldung().isEmpty());
    ASSERT_TRUE(fertig(view)->isEnabled());
    QTest::mouseClick(fertig(view), Qt::LeftButton);
    EXPECT_EQ(view.fehlerMeldung().toStdString(), kelvo::cad::CADVorlagenBauFehler::flaeche(5).meldung());
    EXPECT_TRUE(f->assistentZeigen());
    EXPECT_EQ(f->sitzungen().size(), 1u);
    waehle(view, "cad.einsteig.gruppe.objekt", CADEinsteigWahl::regal);
    EXPECT_TRUE(view.fehlerMeldung().isEmpty()) << "a new choice clears the message";
}

TEST(CADEinsteigAssistentView, EscapeMerktGesehen) {
    const kelvo::testwerkzeuge::TempOrdner wurzel("kelvo-einsteig");
    const auto root = wurzel / "wurzel";
    kelvo::platform::PlatformFolders::setOverrideRoot(root);
    {
        kelvo::platform::UserDefaults defaults("com.kelvocreate.test-einsteig");
        Ordner ordner;
        kelvo::preferences::RecoveryStore recovery("KelvoCAD", ordner / "recovery");
        CADAppState state(kelvo::cad::CADAssistentGedaechtnis::standard(defaults), &recovery, nullptr, false);
        ASSERT_TRUE(state.assistentZeigen());
        CADEinsteigAssistentView view(state);
        view.show();
        QTest::keyClick(&view, Qt::Key_Escape);
        EXPECT_FALSE(state.assistentZeigen());
        EXPECT_EQ(defaults.boolean("cad.assistentGesehen"), true);
        EXPECT_FALSE(view.isVisible());
    }
    kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
}

TEST(CADEinsteigAssistentViewBild, BeideThemen) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-sheets"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        Fenster f;
        CADEinsteigAssistentView view(*f);
        const QImage bild =
            kelvo::ui::test::themenBild(view, ordner, QStringLiteral("start-assistant"), *thema);
        EXPECT_EQ(bild.width(), 900);
        EXPECT_GT(bild.height(), 300);
        // The plan preview has a white ground; the window's own ground follows the theme.
        auto* plan = kind<QLabel>(view, "cad.einsteig.vorschau.plan");
        const QPoint mitte = plan->mapTo(&view, QPoint(6, 6));
        EXPECT_EQ(QColor(bild.pixel(mitte)), QColor(Qt::white));
        EXPECT_EQ(QColor(bild.pixel(3, 3)), kelvo::ui::qColor(thema->backgroundPrimary));
        // Its edge: a half-point hairline in the secondary text colour, some 40 % over the white ground
        // (a separator line would be dark in the dark theme).
        const QColor kante(bild.pixel(plan->mapTo(&view, QPoint(plan->width() / 2, 0))));
        const int erwartet = 255 - (255 - kelvo::ui::qColor(thema->textSecondary).red()) * 2 / 5;
        EXPECT_NEAR(kante.red(), erwartet, 16) << kante.name().toStdString();
    }
}

} // namespace einsteig_view_tests

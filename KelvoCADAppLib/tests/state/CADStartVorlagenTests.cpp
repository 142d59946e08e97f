// The built-in templates, their previews, opening a template's file and the start screen's entries.
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCADAppLib/start/CADStartbildschirm.hpp"
#include "KelvoCADAppLib/state/CADStartVorlagen.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoPreferences/RecentDocuments.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/start/StartScreenView.hpp"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

using namespace kelvo;
using namespace kelvo::app;
using app::test::Fenster;
namespace fs = std::filesystem;

namespace {

// Builds a box from width, depth, position and turn in degrees, with new ids each time. The
// remaining measures stay empty, as the top view needs only the footprint and z for the drawing
// order.
cad::CADKoerper quader(double b, double t, double x, double y, double z = 0, double grad = 0) {
    cad::CADKoerper k(UUID::generate(), UUID::generate(), UUID::generate(), "Körper",
                      cad::CADKoerper::Art::quader, {x, y, z}, grad, b, t, std::nullopt, std::nullopt,
                      std::nullopt, std::nullopt, std::nullopt);
    return k;
}

// Keeps the tests away from the desktop's own list of recent documents by doing nothing; the
// program's list in the store is still written.
struct KeinSystem : preferences::SystemRecentDocuments {
    void noteNewRecentDocument(const std::filesystem::path&) override {}
    void clearRecentDocuments() override {}
};

void nahe(const QPointF& p, double x, double y) {
    EXPECT_NEAR(p.x(), x, 1e-9);
    EXPECT_NEAR(p.y(), y, 1e-9);
}

} // namespace

TEST(CADStartVorlagen, EightTemplatesInChoiceOrderWithTheirTexts) {
    const auto alle = CADStartVorlagen::alle();
    std::vector<std::string> ids;
    // Checks what all templates share and collects the ids, whose order is compared as a whole
    // afterwards.
    for (const auto& t : alle) {
        ids.push_back(t.id);
        EXPECT_EQ(t.appID, "KelvoCAD");
        EXPECT_EQ(t.fileExtension, "qvcad");
        EXPECT_EQ(t.category, ui::TemplateCategory::print);
        EXPECT_EQ(t.backgroundStyle, ui::TemplateBackgroundStyle::gradient);
        EXPECT_TRUE(t.variables.empty());
        EXPECT_FALSE(t.createWithContext);
        // A missing text would show its key.
        EXPECT_EQ(t.description.find("cad.vorlage"), std::string::npos) << t.id;
        EXPECT_EQ(t.name.find("cad.vorlage"), std::string::npos) << t.id;
    }
    // The order matters beyond the display: tests below take templates by position, [2] as the
    // workshop and [4] as the table.
    EXPECT_EQ(
        ids, (std::vector<std::string>{"cad.vorlage.wohnung", "cad.vorlage.einfamilienhaus",
                                       "cad.vorlage.werkstatt", "cad.vorlage.einzelraum", "cad.vorlage.tisch",
                                       "cad.vorlage.regal", "cad.vorlage.schrank", "cad.vorlage.druckteil"}));
    EXPECT_EQ(alle[0].name, "Wohnung");
}

TEST(CADStartVorlagen, TopViewFitsTheBodiesWithYUp) {
    // One box 1200 × 800 at the origin in 480 × 288.
    const auto eins = CADStartVorlagen::draufsicht({quader(1200, 800, 0, 0)}, QSizeF(480, 288));
    ASSERT_TRUE(eins);
    // The height decides: a margin of 36 above and below leaves 216 of 288, and 216 / 800 = 0.27.
    // The width then takes 1200 × 0.27 = 324 of 480.
    EXPECT_NEAR(eins->massstab, 0.27, 1e-12);
    ASSERT_EQ(eins->teile.size(), 1u);
    // Corners 0 and 2 lie diagonally opposite. Around the centre (240, 144) the half sizes are 162
    // and 108, which gives (78, 36) and (402, 252).
    nahe(eins->teile[0][0], 78, 36);
    nahe(eins->teile[0][2], 402, 252);

    // Turned by 90° the footprint stands upright: 800 wide, 1200 deep.
    const auto gedreht = CADStartVorlagen::draufsicht({quader(1200, 800, 0, 0, 0, 90)}, QSizeF(480, 288));
    ASSERT_TRUE(gedreht);
    // Now the 1200 stand upright, so the scale is 216 / 1200 = 0.18.
    EXPECT_NEAR(gedreht->massstab, 0.18, 1e-12);
    // The first corner has moved from the upper left to the upper right: half of 800 is 400, so x
    // = 240 + 72 = 312, still on the upper margin.
    nahe(gedreht->teile[0][0], 240 + 400 * 0.18, 36);

    // Higher bodies come last, so they are drawn over lower ones; a cylinder is a square of its
    // diameter; other kinds and bodies without extent are left out.
    auto zylinder = quader(0, 0, 2000, 0, 500);
    // Width and depth are 0 here, so the footprint can only come from the diameter.
    zylinder.art = cad::CADKoerper::Art::zylinder;
    zylinder.durchmesser = 400;
    auto extrusion = quader(5000, 5000, 0, 0);
    extrusion.art = cad::CADKoerper::Art::extrusion;
    const auto mehrere = CADStartVorlagen::draufsicht(
        {zylinder, quader(1000, 1000, 0, 0, 100), extrusion, quader(0, 300, 9000, 0)}, QSizeF(480, 288));
    ASSERT_TRUE(mehrere);
    // Four bodies go in and two remain: the extrusion is of another kind, and the last box has
    // width 0. The cylinder is first in the input but last in the result, since its z of 500 is
    // above the box's 100.
    ASSERT_EQ(mehrere->teile.size(), 2u);
    EXPECT_GT(mehrere->teile[1][0].x(), mehrere->teile[0][2].x())
        << "cylinder (z 500) last, right of the box";
    EXPECT_NEAR(mehrere->teile[1][2].x() - mehrere->teile[1][0].x(), 400 * mehrere->massstab, 1e-9);

    // When no body can be drawn there is no view at all, rather than an empty one.
    EXPECT_FALSE(CADStartVorlagen::draufsicht({extrusion}, QSizeF(480, 288)));
    EXPECT_FALSE(CADStartVorlagen::koerperDraufsicht({}, QSizeF(480, 288)));
    // A point-sized drawing still gets a finite scale.
    const auto winzig = CADStartVorlagen::draufsicht({quader(0.5, 0.5, 0, 0)}, QSizeF(480, 288));
    ASSERT_TRUE(winzig);
    // An extent below 1 counts as 1, so the scale is 216 / 1; dividing by the real 0.5 would give
    // 432.
    EXPECT_NEAR(winzig->massstab, 216, 1e-9);
}

TEST(CADStartVorlagen, PreviewsOnlyForBuiltInTemplates) {
    const auto alle = CADStartVorlagen::alle();
    for (const auto& t : alle) {
        const auto bild = CADStartVorlagen::vorschau(t);
        ASSERT_TRUE(bild) << t.id;
        EXPECT_EQ(bild->size(), QSize(480, 288)) << t.id;
    }
    // The table is bodies only: its preview is the top view, white at the margin, tinted inside.
    const auto tisch = *CADStartVorlagen::vorschau(alle[4]);
    // The point (5, 5) lies in the margin that the fitting keeps free, and (240, 144) is the
    // centre of the picture.
    EXPECT_EQ(tisch.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_NE(tisch.pixelColor(240, 144), QColor(Qt::white));

    // Near misses: unknown names behind the right prefix, the prefix alone, the name alone, a
    // capital letter and text in front. The id has to match in full, case included.
    for (const std::string id : {"cad.vorlage.leeresBlatt", "cad.vorlage.sanierung", "cad.vorlage.",
                                 "wohnung", "cad.vorlage.Wohnung", "x.cad.vorlage.wohnung"}) {
        // Everything but the id comes from a valid template, so the id alone decides.
        ui::Template t = alle[0];
        t.id = id;
        EXPECT_FALSE(CADStartVorlagen::vorschau(t)) << id;
    }
}

TEST(CADStartVorlagen, TemplateFileOpensUntitledAndIsRemoved) {
    struct Fall {
        std::string id;
        bool geaendert;
    };
    // A built-in id opens a document that counts as unchanged; with an unknown id the same file
    // opens as changed. In both cases the file is used up and the document has no path, so the
    // first save has to ask for one.
    for (const Fall& fall : {Fall{"cad.vorlage.werkstatt", false}, Fall{"fremd.vorlage", true}}) {
        Fenster f(true);
        const auto datei = f.ordner / "Werkstatt-0A1B2C3D.qvcad";
        CADStartVorlagen::alle()[2].create(datei);
        ASSERT_TRUE(fs::exists(datei));
        f->oeffneVorlageDatei(datei, fall.id);
        EXPECT_FALSE(fs::exists(datei)) << fall.id;
        EXPECT_FALSE(f->startbildschirm()) << fall.id;
        EXPECT_FALSE(f->aktiv()->dokumentURL) << fall.id;
        EXPECT_EQ(f->geaendert(), fall.geaendert) << fall.id;
        EXPECT_FALSE(f->aktiv()->ablage().controller()->dokument().waende.empty()) << fall.id;
        // Leaving the start screen asks no question about losing changes.
        EXPECT_TRUE(f.gefragt->verlust.empty()) << fall.id;
    }
    // The assistant's road applies the choice's drawing template.
    Fenster f(true);
    const auto datei = f.ordner / "w.qvcad";
    CADStartVorlagen::alle()[2].create(datei);
    f->oeffneVorlageDatei(datei, "cad.vorlage.werkstatt");
    EXPECT_EQ(f->aktiv()->ablage().controller()->dokument().vorlage(),
              cad::CADZeichnungsVorlage::sanierungHausbau);
}

TEST(CADStartVorlagen, UnreadableTemplateFileIsReportedAndStillRemoved) {
    Fenster f(true);
    test::LogMitschnitt::shared().neueEintraege();
    const auto datei = f.ordner / "kaputt.qvcad";
    std::ofstream(datei) << "kein Dokument";
    f->oeffneVorlageDatei(datei, "cad.vorlage.wohnung");
    EXPECT_FALSE(fs::exists(datei));
    // Nothing could be opened, so the start screen stays where a readable file would have replaced
    // it.
    EXPECT_TRUE(f->startbildschirm());
    ASSERT_EQ(f.gefragt->fehler.size(), 1u);
    EXPECT_EQ(f.gefragt->fehler[0].first, "cad.ablage.fehler.oeffnen");
    const auto eintrag = test::LogMitschnitt::shared().eintrag("cad_vorlage_oeffnen_fehler");
    ASSERT_TRUE(eintrag);
    // The entry has to carry a reason, as the alert's title is the same for other files that fail
    // to open.
    EXPECT_NE(eintrag->serialized().find("\"reason\""), std::string::npos) << eintrag->serialized();
}

TEST(CADStartbildschirm, EntriesInOrderThenResourcesAndTheEightCards) {
    Fenster f(true);
    const auto aktionen = CADStartbildschirm::aktionen(*f);
    ASSERT_EQ(aktionen.size(), 4u);
    EXPECT_EQ(aktionen[0].title, ui::L10n::string("cad.einsteig.titel"));
    EXPECT_EQ(aktionen[1].title, ui::L10n::string("start.newDocument"));
    EXPECT_EQ(aktionen[2].title, ui::L10n::string("start.open"));
    EXPECT_EQ(aktionen[3].title, ui::L10n::string("cad.lernpaket.zimmerInFuenfMinuten"));
    for (const auto& a : aktionen)
        EXPECT_EQ(a.kind, ui::StartActionKind::default_);
    // The actions are run directly, without a click. The first shows the assistant, the second
    // opens a new document and so ends the start screen.
    aktionen[0].action();
    EXPECT_TRUE(f->assistentZeigen());
    aktionen[1].action();
    EXPECT_FALSE(f->startbildschirm());

    // A second window, because the first one has already left its start screen.
    Fenster g(true);
    CADStartbildschirm schirm(*g);
    const auto e = CADStartbildschirm::eingaben(*g);
    // Without a preferences store there are no recent documents.
    EXPECT_TRUE(e.recents.empty());
    ASSERT_GE(e.actions.size(), 4u);
    for (std::size_t i = 0; i < e.actions.size(); ++i) {
        // The tiles are named by their position, from "einstieg.0" on, so every entry of the input
        // must have its tile.
        auto* kachel = schirm.findChild<QAbstractButton*>(QString("einstieg.%1").arg(i));
        ASSERT_TRUE(kachel) << i;
    }
    for (const char* art :
         {"wohnung", "einfamilienhaus", "werkstatt", "einzelraum", "tisch", "regal", "schrank", "druckteil"})
        EXPECT_TRUE(schirm.findChild<QWidget*>(QString("vorlage.cad.vorlage.") + art)) << art;
}

// The cards ask for their previews together; the pictures come one per turn of the loop, in the
// order asked, never on the caller.
TEST(CADStartbildschirm, PreviewsComeOnePerTurnOfTheLoop) {
    // Pictures still asked for by start screens of earlier tests go first.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::sendPostedEvents();
    Fenster f(true);
    const auto e = CADStartbildschirm::eingaben(*f);
    ASSERT_GE(e.templates.size(), 3u);
    std::vector<std::string> angekommen;
    // Each callback keeps its own copy of the id, since it runs long after the loop variable has
    // gone.
    for (std::size_t i = 0; i < 3; ++i)
        e.templatePreview(e.templates[i], [&angekommen, id = e.templates[i].id](QImage bild) {
            EXPECT_FALSE(bild.isNull()) << id;
            angekommen.push_back(id);
        });
    // Asking alone delivers nothing; a picture drawn during the call would already be in the list.
    EXPECT_TRUE(angekommen.empty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(angekommen.size(), 1u);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(angekommen.size(), 2u);
    // One asked for meanwhile queues behind the rest.
    e.templatePreview(e.templates[0], [&angekommen](QImage) { angekommen.push_back("noch einmal"); });
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    // The repeated request for the first template comes after the third, so it neither jumps the
    // queue nor is merged with the earlier one.
    EXPECT_EQ(angekommen, (std::vector<std::string>{e.templates[0].id, e.templates[1].id, e.templates[2].id,
                                                    "noch einmal"}));
}

TEST(CADStartbildschirm, RecentEntriesShowFileNamesAndOpenOnlyWhatWasShown) {
    Fenster f(true);
    // Moves the platform's folders into the test's directory and back again at the end, also when
    // an ASSERT leaves the test early.
    struct Wurzel {
        explicit Wurzel(const fs::path& p) { platform::PlatformFolders::setOverrideRoot(p); }
        ~Wurzel() { platform::PlatformFolders::setOverrideRoot(std::nullopt); }
    } wurzel(f.ordner.pfad);
    // A fresh id in the name keeps these settings apart from other runs.
    platform::UserDefaults defaults("kelvo-start-" + UUID::generate().lowercaseString());
    preferences::PreferencesStore store("KelvoCAD", defaults);
    // Built by hand, because this test needs a window state with a preferences store. The stubbed
    // questions are attached afterwards, so that no real dialog opens.
    auto state = std::make_unique<CADAppState>(cad::CADAssistentGedaechtnis{[] { return true; }, [] {}},
                                               f.recovery.get(), &store, true);
    state->fragen() = test::fragenFuer(f.gefragt);
    const auto a = f.ordner / "A.qvcad";
    const auto b = f.ordner / "B.qvcad";
    // Real documents, as one of them is opened at the end.
    cad::CADDocumentStore::save(cad::testhilfen::leeresDokument(), a, nullptr, cad::CADVersion::current);
    cad::CADDocumentStore::save(cad::testhilfen::leeresDokument(), b, nullptr, cad::CADVersion::current);
    KeinSystem keinSystem;
    preferences::RecentDocuments::note(a, store, keinSystem);
    preferences::RecentDocuments::note(b, store, keinSystem);
    auto e = CADStartbildschirm::eingaben(*state);
    // The last one noted comes first.
    EXPECT_EQ(e.recents, (std::vector<std::string>{"B.qvcad", "A.qvcad"}));
    // The list changed after it was shown: no position names what was shown there.
    preferences::RecentDocuments::note(a, store, keinSystem);
    // The input was built with B, A, while the list is now A, B. Position 0 showed B and would
    // open A, position 1 the other way round, and 7 lies beyond the end, so none of the three
    // calls opens anything.
    e.onOpenRecent(0);
    e.onOpenRecent(1);
    e.onOpenRecent(7);
    EXPECT_TRUE(state->startbildschirm());
    e = CADStartbildschirm::eingaben(*state);
    // The new input shows A, B as the list stands, so position 1 is B and opens.
    e.onOpenRecent(1);
    ASSERT_FALSE(state->startbildschirm());
    EXPECT_EQ(state->aktiv()->dokumentURL->filename(), "B.qvcad");
}

// The dock panel registry: the nine panels, their sides and expansion, and the frame actions.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/docks/AnsichtenSektionView.hpp"
#include "KelvoCADAppLib/docks/CADDockPanels.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoCADAppLib/window/CADDock.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace dockpanels_tests {

using namespace kelvo::app;
using kelvo::app::test::Fenster;
using namespace kelvo::cad;
using kelvo::ui::KelvoDockSeite;

// The border lies at index 6: 0 to 5 stand on the left, 6 to 8 on the right. No app state is
// passed, so each panel must be buildable without one.
TEST(CADDockPanels, NinePanelsInOrderOnlySavedViewsCollapsedLastThreeRight) {
    CADWerkzeugController c;
    const auto liste = CADDock::panels(c, std::make_shared<std::string>(), nullptr);
    ASSERT_EQ(liste.size(), 9u);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        SCOPED_TRACE(liste[i].id);
        EXPECT_EQ(liste[i].id, CADDock::panelIDs()[i]);
        EXPECT_EQ(liste[i].standardSeite, i >= 6 ? KelvoDockSeite::rechts : KelvoDockSeite::links);
        EXPECT_EQ(liste[i].initiallyExpanded, liste[i].id != "cad.panel.ansichten");
        EXPECT_FALSE(liste[i].titel.isEmpty());
        ASSERT_TRUE(liste[i].inhalt);
        // inhalt is a factory. The caller owns the widget it returns, which is why it goes
        // straight into a unique_ptr.
        std::unique_ptr<QWidget> inhalt(liste[i].inhalt());
        EXPECT_NE(inhalt, nullptr);
    }
    EXPECT_EQ(liste[1].titel, werkzeugText("cad.ansichten.titel"));
    EXPECT_EQ(liste[7].titel, werkzeugText("ux29.cad.baustelle.titel"));
}

TEST(CADDockPanels, SavedViewsSitSixPixelsInFromBothSides) {
    CADWerkzeugController c;
    const auto liste = CADDock::panels(c, std::make_shared<std::string>(), nullptr);
    ASSERT_EQ(liste[1].id, "cad.panel.ansichten");
    std::unique_ptr<QWidget> inhalt(liste[1].inhalt());
    inhalt->resize(240, 200);
    inhalt->show();
    QCoreApplication::processEvents();
    const auto* ansichten = inhalt->findChild<AnsichtenSektionView*>();
    ASSERT_NE(ansichten, nullptr);
    const QRect lage(ansichten->mapTo(inhalt.get(), QPoint(0, 0)), ansichten->size());
    EXPECT_EQ(lage.left(), 6);
    // QRect::right() is the last pixel inside: at a width of 240 it must be 233, since 240 − 1 −
    // 233 = 6.
    EXPECT_EQ(inhalt->width() - 1 - lage.right(), 6);
}

TEST(CADDockPanels, LibraryAsksFor300HighWithin220To360) {
    CADWerkzeugController c;
    const auto liste = CADDock::panels(c, std::make_shared<std::string>(), nullptr);
    ASSERT_EQ(liste[3].id, "cad.panel.bibliothek");
    struct Fall {
        int spaltenHoehe;
        bool rest; // the space below is taken by a stretch
        int hoehe;
    };
    // With a stretch below, the library gets the 300 it asks for. In a column of 100 it still gets
    // its minimum of 220, and without a stretch it could fill all 800 but stops at 360.
    for (const Fall f : {Fall{800, true, 300}, Fall{100, true, 220}, Fall{800, false, 360}}) {
        SCOPED_TRACE(f.spaltenHoehe);
        QWidget spalte;
        auto* stapel = new QVBoxLayout(&spalte);
        stapel->setContentsMargins(0, 0, 0, 0);
        auto* bibliothek = liste[3].inhalt();
        // The layout makes the widget a child of spalte, which deletes it at the end of each
        // round.
        stapel->addWidget(bibliothek);
        if (f.rest) stapel->addStretch(1);
        spalte.resize(240, f.spaltenHoehe);
        spalte.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(bibliothek->height(), f.hoehe);
    }
}

TEST(CADDockPanels, StoreyAddButtonNamesTheNextNumberAndRoomListEditNeedsAppState) {
    CADWerkzeugController c;
    // Fills up to three storeys whatever number a new document starts with, so the next name is
    // known to carry a 4.
    while (c.dokument().geschosse.size() < 3)
        CADDock::geschossAnlegen(c);
    ASSERT_EQ(c.dokument().geschosse.size(), 3u);

    auto liste = CADDock::panels(c, std::make_shared<std::string>(), nullptr);
    std::unique_ptr<QWidget> geschosse(liste[0].inhalt());
    auto* hinzu = geschosse->findChild<QAbstractButton*>(QStringLiteral("shell.action.add"));
    ASSERT_NE(hinzu, nullptr);
    EXPECT_EQ(geschosse->findChild<QAbstractButton*>(QStringLiteral("shell.action.edit")), nullptr);
    hinzu->click();
    ASSERT_EQ(c.dokument().geschosse.size(), 4u);
    const auto name = werkzeugText("cad.geschoss.standardName", 4).toStdString();
    bool gefunden = false;
    // Searches the whole list by name, so the test does not depend on where the new storey is put.
    for (const auto& g : c.dokument().geschosse)
        gefunden = gefunden || g.name == name;
    EXPECT_TRUE(gefunden) << name;
    EXPECT_TRUE(c.kannRueckgaengig());

    // Without an app state the room list gets no edit button; with one it opens the room schedule.
    std::unique_ptr<QWidget> ohne(liste[4].inhalt());
    EXPECT_EQ(ohne->findChild<QAbstractButton*>(QStringLiteral("shell.action.edit")), nullptr);
    Fenster fenster;
    // The list is built again because the app state is handed over in the call to panels().
    // fenster is declared before mit and therefore outlives the room list made with its state.
    liste = CADDock::panels(c, std::make_shared<std::string>(), fenster.state.get());
    std::unique_ptr<QWidget> mit(liste[4].inhalt());
    auto* bearbeiten = mit->findChild<QAbstractButton*>(QStringLiteral("shell.action.edit"));
    ASSERT_NE(bearbeiten, nullptr);
    // Checked before the click as well, so that it is the click that opens the sheet.
    EXPECT_FALSE(fenster->zeigt(CADAppState::Blatt::raumbuch));
    bearbeiten->click();
    EXPECT_TRUE(fenster->zeigt(CADAppState::Blatt::raumbuch));
}

} // namespace dockpanels_tests

// The column measure: what it tells the hook when the content comes on screen, grows, or its column
// shrinks, and that a change of width alone tells nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "KelvoUI/qt/panels/KelvoSpaltenMessung.hpp"

namespace kelvo_spalten_mass_tests {

using namespace kelvo::ui;
using Bericht = std::pair<double, double>;

TEST(KelvoSpaltenMassTest, ReportsHeightsOnShowAndOnEveryHeightChangeButNotForWidth) {
    std::vector<Bericht> berichte;
    KelvoSpaltenMessung::inspector() = [&](double inhalt, double spalte) {
        berichte.emplace_back(inhalt, spalte);
    };
    QWidget spalte;
    spalte.resize(300, 500);
    auto* inhalt = new QWidget(&spalte);
    inhalt->setGeometry(0, 0, 300, 100);
    new KelvoSpaltenMass(inhalt, &spalte, &KelvoSpaltenMessung::inspector);
    spalte.show();
    QApplication::processEvents();
    EXPECT_EQ(berichte, (std::vector<Bericht>{{100, 500}}));

    inhalt->resize(300, 140);
    EXPECT_EQ(berichte.back(), (Bericht{140, 500}));
    spalte.resize(300, 400);
    EXPECT_EQ(berichte.back(), (Bericht{140, 400}));
    const auto anzahl = berichte.size();
    inhalt->resize(500, 140);
    spalte.resize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(berichte.size(), anzahl) << "a wider view tells nothing";

    // Changed while hidden: told once, with the current heights, when shown again.
    inhalt->hide();
    inhalt->resize(500, 90);
    EXPECT_EQ(berichte.size(), anzahl);
    inhalt->show();
    EXPECT_EQ(berichte.back(), (Bericht{90, 400}));
    EXPECT_EQ(berichte.size(), anzahl + 1);

    // Without a hook nothing is told and nothing changes size.
    KelvoSpaltenMessung::inspector() = {};
    inhalt->resize(500, 200);
    EXPECT_EQ(inhalt->size(), QSize(500, 200));
    EXPECT_EQ(spalte.size(), QSize(600, 400));
}

} // namespace kelvo_spalten_mass_tests

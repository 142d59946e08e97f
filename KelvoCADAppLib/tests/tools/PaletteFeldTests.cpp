// The shared pieces of the palettes and menus on the offscreen platform: the compact number field
// with its commit rule and the context-menu row of 240 × 26 px.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/tools/CADKontextEintraege.hpp"
#include "KelvoCADAppLib/tools/CADKontextmenueZeile.hpp"
#include "KelvoCADAppLib/tools/PaletteFeld.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace palette_feld_tests {

using namespace kelvo::app;
using kelvo::cad::CADWerkzeugController;

// Whether the field shows its caption is always said by its maker.
static_assert(!std::is_constructible_v<PaletteFeld, QString, QString, std::function<void(double)>>);

void verlassen(PaletteFeld& f) {
    QFocusEvent aus(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.eingabe(), &aus);
}

void tippe(PaletteFeld& f, const QString& text) {
    f.eingabe()->selectAll();
    QTest::keyClicks(f.eingabe(), text);
}

TEST(PaletteFeld, ReadsCommaOrPointAndRefusesEverythingElse) {
    const struct {
        const char* text;
        std::optional<double> wert;
    } faelle[] = {
        {"12,5", 12.5}, {"12.5", 12.5},  {"-3", -3.0}, {"0", 0.0},    {"1e3", 1000.0},
        {"abc", {}},    {"", {}},        {" 5", {}},   {"5 mm", {}},  {"inf", {}},
        {"nan", {}},    {"1,000.5", {}}, {"0x10", {}}, {"1e999", {}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(PaletteFeld::lese(QString::fromUtf8(f.text)), f.wert) << f.text;
}

TEST(PaletteFeld, CaptionWithoutTheUnitBeforeA62WideField) {
    EXPECT_EQ(PaletteFeld::titelOhneEinheit(QStringLiteral("Dicke (mm)")), QStringLiteral("Dicke"));
    EXPECT_EQ(PaletteFeld::titelOhneEinheit(QStringLiteral("Winkel (°)")), QStringLiteral("Winkel"));
    EXPECT_EQ(PaletteFeld::titelOhneEinheit(QStringLiteral("Faktor")), QStringLiteral("Faktor"));
    EXPECT_EQ(PaletteFeld::titelOhneEinheit(QStringLiteral("Abstand (mm) zur Achse (mm)")),
              QStringLiteral("Abstand zur Achse"));
    EXPECT_EQ(PaletteFeld::titelOhneEinheit(QStringLiteral("Drehung (°) und Länge (mm)")),
              QStringLiteral("Drehung und Länge"));
    PaletteFeld feld(QStringLiteral("Höhe (mm)"), QStringLiteral("2800"), {}, true);
    feld.resize(feld.sizeHint());
    feld.layout()->activate();
    // The caption is shown beside the field, 4 px before it; the field keeps the whole title as its
    // placeholder.
    ASSERT_NE(feld.beschriftung(), nullptr);
    EXPECT_EQ(feld.beschriftung()->text(), QStringLiteral("Höhe"));
    EXPECT_FALSE(feld.beschriftung()->isHidden());
    const QWidget* rahmen = feld.eingabe()->parentWidget();
    EXPECT_EQ(rahmen->width(), PaletteFeld::breite);
    EXPECT_EQ(rahmen->x() - (feld.beschriftung()->x() + feld.beschriftung()->width()), 4);
    EXPECT_GE(feld.beschriftung()->width(), feld.beschriftung()->sizeHint().width());
    EXPECT_EQ(feld.eingabe()->placeholderText(), QStringLiteral("Höhe (mm)"));
    EXPECT_EQ(feld.titel(), QStringLiteral("Höhe"));
    EXPECT_EQ(feld.eingabe()->accessibleName(), QStringLiteral("Höhe"));
    EXPECT_EQ(feld.eingabe()->text(), QStringLiteral("2800"));
    EXPECT_TRUE(feld.eingabe()->alignment() & Qt::AlignTrailing);
}

TEST(PaletteFeld, CommitsOnlyWhatTheUserTypedOnceAndNumbersOnly) {
    std::vector<double> commits;
    PaletteFeld feld(
        QStringLiteral("Faktor"), QStringLiteral("2.00"), [&](double v) { commits.push_back(v); }, true);
    // Leaving an untouched field writes nothing back (no rounded value).
    verlassen(feld);
    QTest::keyClick(feld.eingabe(), Qt::Key_Return);
    EXPECT_TRUE(commits.empty());
    // Return, then leaving: one commit.
    tippe(feld, QStringLiteral("12,5"));
    QTest::keyClick(feld.eingabe(), Qt::Key_Return);
    verlassen(feld);
    EXPECT_EQ(commits, std::vector<double>{12.5});
    // Letters change nothing and give way to the owner's value on leaving.
    feld.setText(QStringLiteral("12.50"));
    tippe(feld, QStringLiteral("abc"));
    QTest::keyClick(feld.eingabe(), Qt::Key_Return);
    EXPECT_EQ(feld.eingabe()->text(), QStringLiteral("abc"));
    verlassen(feld);
    EXPECT_EQ(commits.size(), 1u);
    EXPECT_EQ(feld.eingabe()->text(), QStringLiteral("12.50"));
    // Leaving alone commits too.
    tippe(feld, QStringLiteral("3"));
    verlassen(feld);
    EXPECT_EQ(commits, (std::vector<double>{12.5, 3.0}));
}

TEST(PaletteFeld, OwnerValueWaitsWhileTheUserTypes) {
    PaletteFeld feld(
        QStringLiteral("Dicke"), QStringLiteral("200"), [](double) {}, true);
    tippe(feld, QStringLiteral("24"));
    feld.setText(QStringLiteral("300"));
    EXPECT_EQ(feld.eingabe()->text(), QStringLiteral("24"));
    // The commit is answered by the owner's (possibly clamped) value, also while focused.
    QTest::keyClick(feld.eingabe(), Qt::Key_Return);
    feld.setText(QStringLiteral("24"));
    feld.setText(QStringLiteral("1"));
    EXPECT_EQ(feld.eingabe()->text(), QStringLiteral("1"));
}

TEST(CADKontextmenueZeile, RowsAre240By26AndRunTheirEntryOnce) {
    auto c = std::make_shared<CADWerkzeugController>();
    std::unique_ptr<QMenu> menue(cadKontextmenueZeilen(CADKontextZiel::dreiD(), c.get()));
    ASSERT_EQ(menue->actions().size(), 4);
    std::vector<CADKontextmenueZeile*> zeilen;
    for (QAction* a : menue->actions()) {
        auto* z = qobject_cast<CADKontextmenueZeile*>(a);
        ASSERT_NE(z, nullptr);
        ASSERT_NE(z->flaeche(), nullptr);
        EXPECT_EQ(z->flaeche()->size(), QSize(240, 26));
        EXPECT_EQ(z->flaeche()->accessibleName(), z->titel());
        EXPECT_FALSE(z->titel().startsWith(QStringLiteral("cad.")));
        zeilen.push_back(z);
    }
    EXPECT_EQ(zeilen[1]->objectName(), QStringLiteral("cad.kontext.dreiD.ansichtAufAuswahl"));
    menue->popup(QPoint(10, 10));
    QApplication::processEvents();
    ASSERT_TRUE(menue->isVisible());
    QTest::mouseClick(zeilen[1]->flaeche(), Qt::LeftButton, {}, QPoint(30, 13));
    EXPECT_EQ(c->ansichtAufAuswahlZaehler(), 1);
    EXPECT_FALSE(menue->isVisible());
    // The menu's keyboard activation goes through the same action.
    zeilen[0]->trigger();
    EXPECT_TRUE(c->isoliereAuswahlImDreiD());
    // A press released outside the row does nothing.
    menue->popup(QPoint(10, 10));
    QApplication::processEvents();
    QTest::mouseClick(zeilen[1]->flaeche(), Qt::LeftButton, {}, QPoint(300, 13));
    EXPECT_EQ(c->ansichtAufAuswahlZaehler(), 1);
}

// A borderless row: no fill behind the active row, only the style's focus ring.
TEST(CADKontextmenueZeile, TheActiveRowHasNoFillOnlyAFocusRing) {
    auto c = std::make_shared<CADWerkzeugController>();
    std::unique_ptr<QMenu> menue(cadKontextmenueZeilen(CADKontextZiel::dreiD(), c.get()));
    menue->popup(QPoint(10, 10));
    QApplication::processEvents();
    auto* zeile = qobject_cast<CADKontextmenueZeile*>(menue->actions().at(1));
    ASSERT_NE(zeile, nullptr);
    const auto bild = [&] {
        QImage b(zeile->flaeche()->size(), QImage::Format_ARGB32);
        b.fill(Qt::transparent);
        zeile->flaeche()->render(&b, {}, {}, QWidget::RenderFlags());
        return b;
    };
    menue->setActiveAction(menue->actions().at(0));
    const QImage ruhig = bild();
    menue->setActiveAction(zeile);
    const QImage aktiv = bild();
    EXPECT_NE(ruhig, aktiv) << "the keyboard's row is marked";
    // Inside the row at most the ring's faint tint, never a solid fill.
    for (const QPoint ort : {QPoint(9, 13), QPoint(120, 4), QPoint(235, 20)})
        EXPECT_LT(QColor::fromRgba(aktiv.pixel(ort)).alpha(), 128) << ort.x() << "," << ort.y();
}

TEST(CADKontextmenueZeile, WithoutControllerTheMenuIsEmpty) {
    std::unique_ptr<QMenu> menue(cadKontextmenueZeilen(CADKontextZiel::dreiD(), nullptr));
    EXPECT_TRUE(menue->actions().isEmpty());
    EXPECT_TRUE(menue->title().isEmpty());
}

} // namespace palette_feld_tests

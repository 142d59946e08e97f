// The contrast hint and the fill-and-stroke well offscreen, with their pictures in both themes
// (<build>/pictures/colour).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "KelvoUI/colour/KelvoContrast.hpp"
#include "KelvoUI/colour/KelvoFarbZiel.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/colour/ContrastHint.hpp"
#include "KelvoUI/qt/colour/KelvoFillStrokeWell.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/PlattformAkzent.hpp"

namespace kelvo_farb_hinweis_tests {

using namespace kelvo::ui;
using DesignTokens::KelvoColor;
using Farbe = KelvoFillStrokeWell::Farbe;
namespace Themes = DesignTokens::Themes;

// Looks the key up at call time, so an expectation built with it follows the interface language in
// force and doesn't pin one wording.
std::string text(const char* key) {
    return L10n::resolve(key);
}

// How many pixels lean clearly towards the colour: antialiased thin outlines rarely hit it exactly.
int zaehle(const QImage& bild, const QColor& farbe) {
    // Sum of the three channel differences, from 0 for equal colours to 765 for black against
    // white. Alpha plays no part.
    const auto abstand = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    // The top left pixel stands for the background, so a caller must pass a picture whose corner
    // shows neither icon nor text.
    const QColor grund = bild.pixelColor(0, 0);
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor p = bild.pixelColor(x, y);
            // For a pixel blended from ground and colour, the first condition means more than
            // three quarters of the colour: with share a, 3 * (1 - a) < a gives a > 0.75. The
            // second one drops pixels that hardly differ from the ground, such as soft edges.
            if (abstand(p, farbe) * 3 < abstand(p, grund) && abstand(p, grund) > 60) ++n;
        }
    return n;
}

// Both picture tests write into the same folder and read the returned picture with coordinates
// mapped to w, so one picture pixel must match one widget pixel.
QImage grabbe(QWidget& w, const QString& name, const DesignTokens::Theme& theme) {
    return test::themenBild(w, QDir(QStringLiteral(KELVO_BINARY_DIR "/pictures/colour")), name, theme, true);
}

// One hint runs through the whole table, so setResult must refresh state, glyph, line and
// accessible name together; a part left over from the previous row would show up as a mismatch.
TEST(ContrastHintTest, StatesTextsAndLabel) {
    using Z = ContrastHint::Zustand;
    // Both results use the same grey on white, a ratio of about 4.48:1. At size 12 the limit is
    // 4.5, so it fails; at 18 the limit is 3.0, so it passes. The size alone decides.
    const auto grau = KelvoContrast::check("#777777", "#FFFFFF", 12, 400);
    const auto gross = KelvoContrast::check("#777777", "#FFFFFF", 18, 400);
    struct Fall {
        std::optional<KelvoContrast::Result> result;
        Z zustand;
        KelvoGlyph glyph;
        std::string zeile;
    };
    // The first row has blanks inside the hex text. Its expected line is the bare message, without
    // ratio or limit, because there is nothing to measure.
    const Fall faelle[] = {
        {KelvoContrast::check("#ff ff ff", "#000", 12, 400), Z::unreadable, KelvoGlyph::question,
         text("a11y.contrast.unreadable")},
        {grau, Z::fail, KelvoGlyph::warning,
         text("a11y.contrast.fail") + " \u00B7 4.48:1 \u00B7 " + text("a11y.contrast.required") + " 4.5:1"},
        {gross, Z::pass, KelvoGlyph::checkCircle,
         text("a11y.contrast.pass") + " \u00B7 4.48:1 \u00B7 " + text("a11y.contrast.required") + " 3.0:1"},
    };
    ContrastHint hint(std::nullopt);
    for (const Fall& f : faelle) {
        hint.setResult(f.result);
        EXPECT_EQ(hint.zustand(), f.zustand);
        EXPECT_EQ(ContrastHint::glyph(hint.zustand()), f.glyph);
        EXPECT_EQ(hint.textFeld()->text().toStdString(), f.zeile);
        // The name puts the title before the same line that is displayed, so the spoken and the
        // visible text can't drift apart.
        EXPECT_EQ(hint.accessibleName().toStdString(), text("a11y.contrast.title") + ": " + f.zeile);
    }
    // One element: the icon and the text are not offered as children of their own.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&hint);
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->childCount(), 0);
    EXPECT_EQ(zugang->role(), QAccessible::StaticText);
    const auto& hell = Themes::light();
    // The pass and fail colours are fixed values, while the unreadable state borrows the secondary
    // text colour of the theme passed in.
    EXPECT_EQ(ContrastHint::symbolFarbe(Z::pass, hell), QColor(0x34, 0xC7, 0x59));
    EXPECT_EQ(ContrastHint::symbolFarbe(Z::fail, Themes::dark()), QColor(0xFF, 0x95, 0x00));
    EXPECT_EQ(ContrastHint::symbolFarbe(Z::unreadable, hell), qColor(hell.textSecondary));
    EXPECT_TRUE(hint.textFeld()->wordWrap());
}

TEST(ContrastHintTest, PictureInBothThemes) {
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        // The hints start without a parent; adding them to the layout gives them to this frame,
        // which deletes them at the end of each pass.
        QWidget rahmen;
        auto* spalte = new QVBoxLayout(&rahmen);
        spalte->setContentsMargins(8, 8, 8, 8);
        auto* gut = new ContrastHint(KelvoContrast::check("#000000", "#FFFFFF", 12, 400));
        // #959595 on white comes to just under 3:1, the limit for non-text contrast, so this hint
        // has to show the warning colour by a very small margin.
        auto* schlecht = new ContrastHint(KelvoContrast::checkNonText("#959595", "#FFFFFF"));
        auto* unlesbar = new ContrastHint(std::nullopt);
        for (auto* h : {gut, schlecht, unlesbar})
            spalte->addWidget(h);
        // After 8 pixels of margin on both sides, 184 are left for a hint. That is narrow enough
        // to force the wrapping checked at the end.
        rahmen.setFixedWidth(200);
        const QImage b = grabbe(rahmen, "contrast-hint", *theme);
        // Cuts out one hint by its place in the frame, so that the icon of a neighbouring row
        // can't add to the count. The corner of the cut-out is then the ground that zaehle
        // compares with.
        const auto ausschnitt = [&](QWidget* h) {
            return b.copy(QRect(h->mapTo(&rahmen, QPoint()), h->size()));
        };
        // A lower bound is used because the number of tinted pixels depends on antialiasing. The
        // counts of exactly 0 show that no icon of another state was drawn in that row.
        EXPECT_GT(zaehle(ausschnitt(gut), QColor(0x34, 0xC7, 0x59)), 10);
        EXPECT_EQ(zaehle(ausschnitt(gut), QColor(0xFF, 0x95, 0x00)), 0);
        EXPECT_GT(zaehle(ausschnitt(schlecht), QColor(0xFF, 0x95, 0x00)), 10);
        EXPECT_EQ(zaehle(ausschnitt(unlesbar), QColor(0x34, 0xC7, 0x59)), 0);
        // In a narrow row the text wraps onto more lines instead of being cut.
        const int zeile = QFontMetrics(gut->textFeld()->font()).height();
        EXPECT_GT(gut->textFeld()->height(), zeile);
        EXPECT_EQ(gut->symbol()->size(), QSize(16, 16));
    }
}

// The caller's three values, as a form would keep them.
struct Werte {
    // An empty optional means no paint, which differs from a transparent colour.
    Farbe fuellung;
    Farbe kontur;
    KelvoFarbZiel ziel = KelvoFarbZiel::fuellung;
    // Counts setter calls for fill and stroke, also when the value stays the same. Changes of the
    // target are not counted.
    int schreibungen = 0;

    // The bindings capture this, so the struct must outlive the well and may not move. Assigning a
    // new Werte to the same variable is fine: existing wells then read the new values, and the
    // write counter starts at 0 again. Without a parent the caller has to take ownership.
    KelvoFillStrokeWell* well(QWidget* parent = nullptr) {
        return new KelvoFillStrokeWell({[this] { return fuellung; },
                                        [this](Farbe f) {
                                            fuellung = f;
                                            ++schreibungen;
                                        }},
                                       {[this] { return kontur; },
                                        [this](Farbe f) {
                                            kontur = f;
                                            ++schreibungen;
                                        }},
                                       {[this] { return ziel; }, [this](KelvoFarbZiel z) { ziel = z; }},
                                       parent);
    }
};

const KelvoColor rot{1, 0, 0, 1};
const KelvoColor blau{0, 0, 1, 1};

// Fill, stroke and target are each required, in this order.
static_assert(!std::is_constructible_v<KelvoFillStrokeWell, KelvoBindung<Farbe>, KelvoBindung<Farbe>>);

// The constructor rejects a target binding that lacks either half, since the well could then not
// read the target or not change it.
TEST(KelvoFillStrokeWellTest, AWellWithoutAWholeTargetBindingIsNotMade) {
    // Complete in both halves, so the exceptions below can come from the target binding alone.
    const KelvoBindung<Farbe> farbe{[] { return Farbe{}; }, [](Farbe) {}};
    EXPECT_THROW(KelvoFillStrokeWell(farbe, farbe, {{}, [](KelvoFarbZiel) {}}), std::invalid_argument);
    EXPECT_THROW(KelvoFillStrokeWell(farbe, farbe, {[] { return KelvoFarbZiel::kontur; }, {}}),
                 std::invalid_argument);
}

TEST(KelvoFillStrokeWellTest, SwapAndNoPaint) {
    // Raw values are matched with their case: the lower-case word is found, the capitalised one
    // gives an empty optional.
    EXPECT_EQ(KelvoFarbZiele::fromRawValue("kontur"), KelvoFarbZiel::kontur);
    EXPECT_FALSE(KelvoFarbZiele::fromRawValue("Kontur"));

    Werte w{rot, std::nullopt};
    // Declared after w and so destroyed before it, which keeps the captured pointer valid for the
    // whole life of the well.
    const std::unique_ptr<KelvoFillStrokeWell> well(w.well());
    // Both values have to be read before either is written. With red and no paint, writing the
    // stroke into the fill first would lose the red. An absent paint is swapped like a colour, and
    // a second swap restores the start.
    well->tauschen();
    EXPECT_EQ(w.fuellung, std::nullopt);
    EXPECT_EQ(w.kontur, rot);
    well->tauschen();
    EXPECT_EQ(w.fuellung, rot);
    EXPECT_EQ(w.kontur, std::nullopt);
    // Swapping moves the paints, not the target.
    EXPECT_EQ(w.ziel, KelvoFarbZiel::fuellung);

    // Equal colours are both written.
    w = Werte{blau, blau};
    const std::unique_ptr<KelvoFillStrokeWell> gleich(w.well());
    QTest::mouseClick(gleich->tauschKnopf(), Qt::LeftButton);
    // One write for the fill and one for the stroke. A shortcut that skipped equal colours would
    // leave the count at 0.
    EXPECT_EQ(w.schreibungen, 2);
    EXPECT_EQ(w.fuellung, blau);

    w = Werte{rot, blau, KelvoFarbZiel::kontur};
    const std::unique_ptr<KelvoFillStrokeWell> keine(w.well());
    // Removing the paint acts on the current target, here the stroke, and leaves the fill alone.
    QTest::mouseClick(keine->keineKnopf(), Qt::LeftButton);
    EXPECT_EQ(w.kontur, std::nullopt);
    EXPECT_EQ(w.fuellung, rot);
    // Repeating it on a target that is already empty changes nothing and doesn't spill over to the
    // other square.
    keine->keine();
    EXPECT_EQ(w.kontur, std::nullopt);
    EXPECT_EQ(w.fuellung, rot);

    EXPECT_EQ(keine->tauschKnopf()->accessibleName().toStdString(), text("swatch.tauschen"));
    EXPECT_EQ(keine->keineKnopf()->accessibleName().toStdString(), text("swatch.keine"));
    EXPECT_EQ(keine->feld(KelvoFarbZiel::kontur)->accessibleName().toStdString(), text("swatch.kontur"));
    EXPECT_EQ(keine->feld(KelvoFarbZiel::fuellung)->accessibleName().toStdString(), text("swatch.fuellung"));

    // A new interface language reaches the labels and tooltips of a well already made.
    const AppLanguage vorher = L10n::overrideLanguage();
    L10n::setOverrideLanguage(AppLanguage::de);
    QEvent wechsel(QEvent::LanguageChange);
    // sendEvent delivers before it returns, so the new names can be read right after it.
    QApplication::sendEvent(keine.get(), &wechsel);
    EXPECT_EQ(keine->keineKnopf()->accessibleName(), QStringLiteral("Keine Farbe"));
    EXPECT_EQ(keine->tauschKnopf()->accessibleName(), QString::fromUtf8("Fläche und Kontur tauschen"));
    EXPECT_EQ(keine->feld(KelvoFarbZiel::kontur)->accessibleName(), QStringLiteral("Kontur"));
    // The tooltip hangs below the button as a child object and holds its own text, so it needs
    // refreshing separately from the accessible name.
    const auto* tipp = keine->keineKnopf()->findChild<KelvoTooltipModifier*>();
    ASSERT_NE(tipp, nullptr);
    EXPECT_EQ(tipp->inhalt().text, QStringLiteral("Keine Farbe"));
    L10n::setOverrideLanguage(vorher);
}

TEST(KelvoFillStrokeWellTest, ClicksGoToTheSquareInFront) {
    // Must be declared before the window: the well is deleted with the window and still refers to
    // w until then.
    Werte w{rot, blau};
    QWidget fenster;
    auto* well = w.well(&fenster);
    well->move(10, 10);
    fenster.resize(100, 60);
    fenster.show();
    // The clicks below go to the native window, which has to be exposed before it can take them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QWindow* fensterHandle = fenster.windowHandle();
    const auto klick = [&](QPoint imWell) {
        // The click goes to the window and not to a square, so Qt's own hit testing chooses the
        // receiver. Clicking a square directly would bypass the stacking that is under test. With
        // the well at (10, 10), the point (15, 15) becomes (25, 25) in the window.
        QTest::mouseClick(fensterHandle, Qt::LeftButton, {}, well->mapTo(&fenster, imWell));
        QApplication::processEvents();
    };
    // The overlap (10...20 in both directions) belongs to the target in front.
    klick({15, 15});
    EXPECT_EQ(w.ziel, KelvoFarbZiel::fuellung);
    // This point lies in the stroke square alone. The click makes stroke the target and brings it
    // to the front.
    klick({25, 25});
    EXPECT_EQ(w.ziel, KelvoFarbZiel::kontur);
    // The same point as the first click, now with the other result, because stroke covers the
    // overlap.
    klick({15, 15});
    EXPECT_EQ(w.ziel, KelvoFarbZiel::kontur);
    // Outside the overlap the square behind stays reachable, which is the way back to fill.
    klick({5, 5});
    EXPECT_EQ(w.ziel, KelvoFarbZiel::fuellung);
    // Assistive technologies see two buttons, the target one selected.
    const auto zugang = [&](KelvoFarbZiel z) { return QAccessible::queryAccessibleInterface(well->feld(z)); };
    EXPECT_EQ(zugang(KelvoFarbZiel::fuellung)->role(), QAccessible::Button);
    // The selected state has to follow the last click, which went to fill.
    EXPECT_TRUE(zugang(KelvoFarbZiel::fuellung)->state().selected);
    EXPECT_FALSE(zugang(KelvoFarbZiel::kontur)->state().selected);
}

TEST(KelvoFillStrokeWellTest, PictureInBothThemes) {
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        // These two stand before the frame so that they outlive the wells, which the layout hands
        // to the frame.
        Werte farbig{rot, KelvoColor{0, 0, 1, 0.5}, KelvoFarbZiel::kontur};
        Werte leer{std::nullopt, std::nullopt};
        QWidget rahmen;
        auto* spalte = new QVBoxLayout(&rahmen);
        spalte->setContentsMargins(8, 8, 8, 8);
        auto* eins = farbig.well();
        auto* zwei = leer.well();
        spalte->addWidget(eins);
        spalte->addWidget(zwei);
        const QImage b = grabbe(rahmen, "fill-stroke-well", *theme);
        // Takes p in the coordinates of one square and reads the pixel from the picture of the
        // whole frame.
        const auto punkt = [&](KelvoFillStrokeWell* well, KelvoFarbZiel z, QPoint p) {
            return b.pixelColor(well->feld(z)->mapTo(&rahmen, p));
        };
        const QColor grund = qColor(theme->backgroundPrimary);
        // Fill: solid red outside the overlap. Stroke in front: a half-transparent blue ring over the
        // background, the background in its middle, the accent outline at its edge.
        EXPECT_EQ(punkt(eins, KelvoFarbZiel::fuellung, {5, 5}), QColor(255, 0, 0));
        EXPECT_EQ(punkt(eins, KelvoFarbZiel::kontur, {10, 10}), grund);
        const QColor ring = punkt(eins, KelvoFarbZiel::kontur, {3, 10});
        // Half blue over the ground: on white this gives blue 255 and red 127.5. The tolerance of
        // 2 allows for rounding while blending.
        EXPECT_NEAR(ring.blue(), 255 * 0.5 + grund.blue() * 0.5, 2);
        // Blue paint adds no red, so what remains is half the red of the ground.
        EXPECT_NEAR(ring.red(), grund.red() * 0.5, 2);
        EXPECT_EQ(punkt(eins, KelvoFarbZiel::kontur, {0, 10}), plattformAkzent());
        // Both absent: white squares with the red diagonal; the target still has the accent outline.
        EXPECT_EQ(punkt(zwei, KelvoFarbZiel::fuellung, {4, 4}), QColor(Qt::white));
        // For this point x + y is 19, which puts it on the rising diagonal of a square 20 pixels
        // wide. Bounds are used instead of an exact red because the slanted line is antialiased;
        // (4, 4) above lies clear of it.
        EXPECT_GT(punkt(zwei, KelvoFarbZiel::fuellung, {7, 12}).red(), 200);
        EXPECT_LT(punkt(zwei, KelvoFarbZiel::fuellung, {7, 12}).green(), 150);
        EXPECT_EQ(punkt(zwei, KelvoFarbZiel::fuellung, {0, 5}), plattformAkzent());
        // The right edge of the stroke square lies outside the overlap, so it is visible even
        // though fill is in front. Not being the target, it must not carry the accent.
        EXPECT_NE(punkt(zwei, KelvoFarbZiel::kontur, {19, 15}), plattformAkzent());
    }
}

} // namespace kelvo_farb_hinweis_tests

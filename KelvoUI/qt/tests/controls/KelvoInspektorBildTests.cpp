// An inspector-like column of every row kind, grabbed in both themes for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>

#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoCompactField.hpp"
#include "KelvoUI/qt/controls/KelvoFieldPair.hpp"
#include "KelvoUI/qt/controls/KelvoFieldRow.hpp"
#include "KelvoUI/qt/controls/KelvoNumberPair.hpp"
#include "KelvoUI/qt/controls/KelvoSchalter.hpp"
#include "KelvoUI/qt/controls/KelvoSegmentRow.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipWindow.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo_inspektor_bild_tests {

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;

namespace {

// Points per millimetre, from 72 points and 25.4 mm to the inch. A wall of 240 mm is thus handed
// over as about 680.3 points.
constexpr double mm = 72 / 25.4;

// The fields hold points, so wert is converted from millimetres and the step is given as 10 * mm.
// The presets are not converted, because the field reads them in its display unit: 115 means 115
// mm. The field is returned without a parent, and the callers pass it straight on to a row.
KelvoNumberField* millimeterFeld(double wert, bool mitSchritt) {
    KelvoNumberField::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                      std::nullopt, {});
    e.unit = MeasurementUnit::millimeters;
    e.accessibilityLabel = QStringLiteral("Wert");
    if (mitSchritt) {
        e.step = 10 * mm;
        e.presets = {115, 175, 240};
    }
    return new KelvoNumberField(wert * mm, std::move(e));
}

} // namespace

TEST(KelvoInspektorBildTest, ColumnOfEveryRowKindInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/controls"));
    // mkpath creates missing parent folders and also succeeds when the folder is already there. A
    // failure ends the test, as the pictures could not be saved.
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        // A new column is built for each theme. It lives on the stack and takes its rows with it
        // at the end of the round, so nothing carries over from one theme to the next.
        QWidget spalte;
        spalte.setAutoFillBackground(true);
        auto* liste = new QVBoxLayout(&spalte);
        liste->setContentsMargins(6, 6, 6, 6);
        liste->setSpacing(6);
        // This row has to stay the first one. No line here sets the focus, and the border check
        // below expects the window to give it to this row's field when shown.
        auto* hoehe = new KelvoFieldRow(QStringLiteral("Wandstärke"), std::nullopt, std::nullopt,
                                        millimeterFeld(240, true));
        liste->addWidget(hoehe);
        auto* staerke = new KelvoFieldRow(QStringLiteral("Höhe über Fußboden"), std::nullopt,
                                          QStringLiteral("Unterkante über dem fertigen Fußboden"),
                                          millimeterFeld(850, false));
        liste->addWidget(staerke);
        KelvoCompactField::Einstellungen kompakt(std::nullopt, std::nullopt, std::nullopt, std::nullopt, {},
                                                 {});
        kompakt.fixedSuffix = QStringLiteral("pt");
        kompakt.presets = {9, 10, 12};
        liste->addWidget(new KelvoCompactField(QStringLiteral("Schriftgröße"),
                                               KelvoFieldSymbol::glyph(KelvoGlyph::caretUp), 12, kompakt));
        KelvoNumberPair::Einstellungen paar(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt, {});
        paar.unit = MeasurementUnit::millimeters;
        liste->addWidget(
            new KelvoNumberPair(QStringLiteral("B"), 1010 * mm, QStringLiteral("H"), 2135 * mm, paar));
        liste->addWidget(new KelvoFieldPair(new KelvoFieldRow(QStringLiteral("Links"), std::nullopt,
                                                              std::nullopt, millimeterFeld(12.5, false)),
                                            new KelvoFieldRow(QStringLiteral("Rechts"), std::nullopt,
                                                              std::nullopt, millimeterFeld(30, false))));
        liste->addWidget(
            new KelvoSelectRow(QStringLiteral("Bauart"),
                               {{QStringLiteral("Mauerwerk"), 1}, {QStringLiteral("Holzständer"), 2}}, 1));
        liste->addWidget(new KelvoSegmentRow(
            QStringLiteral("Bezug"),
            {{QStringLiteral("Innen"), 0}, {QStringLiteral("Mitte"), 1}, {QStringLiteral("Außen"), 2}}, 1));
        auto* schalter = new KelvoToggleRow(QStringLiteral("Raster einblenden"), true, std::nullopt);
        liste->addWidget(schalter);
        // The long title needs more room than the 248 px left between the two 6 px margins, so
        // this row shows how the column copes with a text too long for one line.
        liste->addWidget(new KelvoToggleRow(
            QStringLiteral("Öffnungen beim Verschieben der Wand mitnehmen und neu ausrichten"), false,
            std::nullopt));
        liste->addWidget(new KelvoValueRow(QStringLiteral("Fläche"), QStringLiteral("12,5 m²")));
        liste->addWidget(
            new KelvoValueRow(QStringLiteral("Aufbau"),
                              QStringLiteral("Mauerwerk 36,5 cm, Wärmedämmverbundsystem 14 cm, Putz")));
        // The tooltip's body is used without its window, so it can lie in the column like any
        // other row. It is given the theme directly, while the rows above receive theirs through
        // the column.
        auto* tipp = new KelvoTooltipBody(
            {QStringLiteral("Wandstärke"), QStringLiteral("Dicke ohne Putz"), KelvoGlyph::caretDown}, *theme);
        // Fixes the body at its measured size, so that the layout does not stretch it and the
        // point sampled from its lower right corner stays inside it.
        tipp->setFixedSize(tipp->gemessen());
        liste->addWidget(tipp);
        // The stretch takes up the spare height below the rows, so they are not pulled apart to
        // fill the 520 px.
        liste->addStretch(1);
        setKelvoTheme(&spalte, *theme);
        spalte.resize(260, 520);
        spalte.show();
        // Lets pending layout, focus and paint events run before the picture is taken.
        QApplication::processEvents();

        const QImage bild = spalte.grab().toImage();
        // The theme's name keeps the two pictures apart; with equal names the second would
        // overwrite the first.
        const QString datei =
            ordner.filePath(QStringLiteral("inspektor-%1.png").arg(QString::fromStdString(theme->name)));
        // Saved ahead of the colour checks, so the picture is there to look at even when one of
        // them fails.
        ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
        // The points sampled below are widget coordinates used directly as pixels. That holds at a
        // device pixel ratio of 1 only; at 2 the picture would measure 520 by 1040.
        ASSERT_EQ(bild.size(), QSize(260, 520));

        // The point (1, 1) lies in the 6 px margin, where no row is drawn and only the column's
        // background can show.
        EXPECT_EQ(bild.pixelColor(1, 1), qColor(theme->backgroundPrimary));
        // The focused field's border in the accent, the others' in the separator; a switch that is on
        // has an accent track.
        auto* fokus = static_cast<KelvoNumberField*>(hoehe->content());
        ASSERT_TRUE(fokus->eingabe()->hasFocus());
        // Row 0 at half the field's width is the middle of its top border, away from the corners.
        EXPECT_EQ(bild.pixelColor(fokus->mapTo(&spalte, QPoint(fokus->width() / 2, 0))).rgb(),
                  qColor(theme->accent).rgb());
        // The cast is unchecked and relies on the row returning the very field it was built with.
        KelvoNumberField* feld = static_cast<KelvoNumberField*>(staerke->content());
        const QPoint rand = feld->mapTo(&spalte, QPoint(feld->width() / 2, 0));
        const QColor randFarbe = bild.pixelColor(rand);
        const QColor sep = qColor(theme->separator);
        const QColor grund = qColor(theme->backgroundPrimary);
        // The separator over the background at its own opacity.
        const auto mix = [&](int s, int g) {
            // Usual blending of one channel. A separator value of 255 at opacity 0.2 over a ground
            // of 30 gives 51 + 24 = 75.
            return int(std::lround(sep.alphaF() * s + (1 - sep.alphaF()) * g));
        };
        EXPECT_NEAR(randFarbe.red(), mix(sep.red(), grund.red()), 3);
        EXPECT_NEAR(randFarbe.green(), mix(sep.green(), grund.green()), 3);
        EXPECT_NEAR(randFarbe.blue(), mix(sep.blue(), grund.blue()), 3);
        // Four pixels from the left end at half height, a spot where the track shows while the
        // switch is on.
        const QPoint spur =
            schalter->schalter()->mapTo(&spalte, QPoint(4, schalter->schalter()->height() / 2));
        EXPECT_EQ(bild.pixelColor(spur).rgb(), qColor(theme->accent).rgb());
        // Slightly in from the lower right corner, so neither the edge nor the text is hit and
        // only the body's fill is measured.
        const QPoint innen = tipp->mapTo(&spalte, QPoint(tipp->width() - 3, tipp->height() - 4));
        EXPECT_EQ(bild.pixelColor(innen).rgb(), qColor(theme->backgroundTertiary).rgb());
        // Everything fits the column: the last row ends above the bottom.
        EXPECT_LT(tipp->y() + tipp->height(), 520);
    }
}

} // namespace kelvo_inspektor_bild_tests

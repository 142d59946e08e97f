// The guided flow, empty states, palette rows, style tiles and parameter rows grabbed in both themes
// for review, each checked for the colours that must be there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "KelvoUI/qt/controls/KelvoGefuehrterRahmen.hpp"
#include "KelvoUI/qt/controls/KelvoLayoutProbe.hpp"
#include "KelvoUI/qt/controls/KelvoLeerzustand.hpp"
#include "KelvoUI/qt/controls/KelvoPaletteRow.hpp"
#include "KelvoUI/qt/controls/KelvoParameterRow.hpp"
#include "KelvoUI/qt/controls/KelvoSchalter.hpp"
#include "KelvoUI/qt/controls/KelvoStyleTile.hpp"
#include "KelvoUI/qt/controls/KelvoStyleTileGrid.hpp"
#include "KelvoUI/qt/tests/controls/ControlsTestHilfen.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/PlattformAkzent.hpp"

namespace kelvo_bausteine_bild_tests {

using namespace kelvo::ui::controls_test;

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;

namespace {

// The colour over the background at its own opacity.
QColor ueber(const QColor& c, const QColor& grund) {
    // The weights a and 1 - a add up to 1, so an opaque colour comes back unchanged and a fully
    // transparent one gives the background. At a = 0.12, a channel of 0 over 1 becomes 0.88, which
    // is 224 of 255. The result is opaque, like the pixels it is compared with.
    const double a = c.alphaF();
    return QColor::fromRgbF(c.redF() * a + grund.redF() * (1 - a), c.greenF() * a + grund.greenF() * (1 - a),
                            c.blueF() * a + grund.blueF() * (1 - a));
}

// A themed sheet of one size holding one control; grabbed, saved and handed back.
class Bogen {
public:
    // The margins of 8 leave 364 by 314 for the controls on a sheet of 380 by 330. The theme is
    // kept by reference and must outlive the sheet.
    Bogen(const DesignTokens::Theme& theme, QSize groesse)
        : theme_(theme) {
        wurzel_.setAutoFillBackground(true);
        spalte_ = new QVBoxLayout(&wurzel_);
        spalte_->setContentsMargins(8, 8, 8, 8);
        spalte_->setSpacing(6);
        wurzel_.resize(groesse);
    }
    QWidget* wurzel() { return &wurzel_; }
    QVBoxLayout* spalte() { return spalte_; }

    QImage grab(const QString& name) {
        // Hover only where a test puts it, not where the pointer happens to be.
        QCursor::setPos(-500, -500);
        // Runs after the test has filled the column, so the controls are already in the tree that
        // gets the theme. Showing the sheet and handling pending events then settles the layout
        // before the picture is taken.
        setKelvoTheme(&wurzel_, theme_);
        wurzel_.show();
        QApplication::processEvents();
        const QImage bild = wurzel_.grab().toImage();
        const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/controls"));
        EXPECT_TRUE(QDir().mkpath(ordner.path()));
        const QString datei =
            ordner.filePath(QStringLiteral("%1-%2.png").arg(name, QString::fromStdString(theme_.name)));
        EXPECT_TRUE(bild.save(datei)) << datei.toStdString();
        // The image counts device pixels and the widget logical ones, so this also holds the scale
        // at 1. an() relies on that when it uses widget coordinates as pixel coordinates.
        EXPECT_EQ(bild.size(), wurzel_.size());
        // Not blank: a good share of pixels differ from the background.
        const QRgb grund = qColor(theme_.backgroundPrimary).rgb();
        // Every second pixel in both directions is looked at. A sheet of 380 by 330 gives 190 *
        // 165 = 31350 samples, so the 200 asked for are less than one per cent of them.
        int anders = 0;
        for (int y = 0; y < bild.height(); y += 2)
            for (int x = 0; x < bild.width(); x += 2)
                if (bild.pixel(x, y) != grund) ++anders;
        EXPECT_GT(anders, 200) << name.toStdString();
        // Nothing is laid out beyond the sheet, so nothing is cut off.
        EXPECT_EQ(
            KelvoLayoutProbe::bericht(KelvoLayoutProbe::ueberstehende(wurzel_, QRectF(wurzel_.rect()), 0.5)),
            QStringLiteral("kein Überstand"))
            << name.toStdString();
        return bild;
    }
    // The point is in w's own coordinates. w must sit somewhere below the root, and the picture
    // must come from this sheet's grab(), since positions are final only after the layout there.
    QColor an(const QImage& bild, QWidget* w, QPoint wo) { return bild.pixelColor(w->mapTo(&wurzel_, wo)); }

private:
    const DesignTokens::Theme& theme_;
    // Adding a widget to the column makes it a child of this root, which deletes it along with the
    // sheet. That is why the tests create controls with new and never delete them.
    QWidget wurzel_;
    QVBoxLayout* spalte_;
};

} // namespace

TEST(KelvoBausteineBildTest, EveryBuildingBlockInBothThemes) {
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        const QColor grund = qColor(theme->backgroundPrimary);
        SCOPED_TRACE(theme->name);
        {
            // Each sheet lives in its own block, so it and its controls are gone before the next
            // one is built.
            Bogen bogen(*theme, {380, 330});
            std::vector<KelvoGefuehrterSchritt> schritte{
                {"ort", "Grundstück", "Wo liegt das Grundstück?", std::nullopt, true},
                {"masse", "Maße des Hauses", "Breite und Tiefe der Außenwände, gemessen an der Außenkante.",
                 std::string("Die Maße lassen sich später im Inspektor ändern."), false},
                {"dach", "Dach", "Form des Dachs.", std::nullopt, false}};
            KelvoGefuehrterAblauf ablauf(schritte);
            // The first step is already fulfilled, so this moves to the second, which is not.
            // Hence back is enabled and the primary button disabled in the checks below.
            ablauf.weiter();
            auto* rahmen = new KelvoGefuehrterRahmen(ablauf, {}, {}, [](const KelvoGefuehrterSchritt&) {
                return new QCheckBox(QStringLiteral("Maße übernommen"));
            });
            // Opens the question, so that the picture shows the section with its text.
            rahmen->fragenKnopf()->click();
            bogen.spalte()->addWidget(rahmen);
            bogen.spalte()->addStretch(1);
            bogen.grab(QStringLiteral("gefuehrt"));
            EXPECT_TRUE(rahmen->zurueckKnopf()->isEnabled());
            EXPECT_FALSE(rahmen->primaerKnopf()->isEnabled());
        }
        {
            Bogen bogen(*theme, {380, 330});
            auto* regulaer = new KelvoLeerzustand(
                KelvoGlyph::folder, QStringLiteral("Keine Ebenen"),
                QStringLiteral(
                    "Legen Sie eine Ebene an, um Wände, Decken und Räume darauf zu zeichnen. Ebenen "
                    "lassen sich später umbenennen und ausblenden."),
                QStringLiteral("Ebene anlegen"), false, [] {});
            auto* kompakt =
                new KelvoLeerzustand(KelvoGlyph::magnifyingGlass, QStringLiteral("Nichts gefunden"),
                                     QStringLiteral("Anderen Suchbegriff versuchen."),
                                     QStringLiteral("Suche leeren"), true, [] {});
            // The stretch of 1 gives all spare height to the regular state. The compact one should
            // therefore end up at exactly its size hint, as checked below.
            bogen.spalte()->addWidget(regulaer, 1);
            bogen.spalte()->addWidget(kompakt);
            const QImage bild = bogen.grab(QStringLiteral("leerzustand"));
            // The style shades the fill, so only its hue is checked: clearly blue, like the accent.
            auto* knopf = regulaer->aktionKnopf();
            // The difference of blue and red leaves brightness out: a grey button, light or dark,
            // would give about 0.
            const QColor fuellung = bogen.an(bild, knopf, QPoint(6, knopf->height() / 2));
            EXPECT_GT(fuellung.blue() - fuellung.red(), 50) << "filled accent button";
            EXPECT_EQ(kompakt->height(), kompakt->sizeHint().height());
        }
        {
            Bogen bogen(*theme, {260, 128});
            auto* schloss = new KelvoSchalter;
            schloss->setCheckable(true);
            schloss->setChecked(true);
            const std::optional<QString> ohne;
            auto* eins =
                new KelvoPaletteRow(KelvoSymbol::square, QStringLiteral("Rechteck"), ohne, false, [] {});
            auto* gewaehlt = new KelvoPaletteRow(KelvoSymbol::circle, QStringLiteral("Kreis"),
                                                 QStringLiteral("Ellipse"), true, [] {});
            auto* beides =
                new KelvoPaletteRow(KelvoSymbol::hexagon, QStringLiteral("Vieleck"), ohne, true, [] {});
            auto* schwebend = new KelvoPaletteRow(
                KelvoSymbol::lineDiagonal, QStringLiteral("Linie"), QStringLiteral("2 Punkte"), false, [] {},
                nullptr, schloss);
            // The title is wider than the row can be, so the overhang check in grab() also covers
            // a text that has to be shortened.
            auto* lang = new KelvoPaletteRow(
                std::nullopt,
                QStringLiteral("Ein sehr langer Eintrag, der in der Palette nicht ganz Platz hat"), ohne,
                false, [] {});
            for (auto* z : {eins, gewaehlt, beides, schwebend, lang})
                bogen.spalte()->addWidget(z);
            // Replaces the sheet's spacing of 6. The four gaps between five rows then take 8
            // instead of 24 of the 112 pixels inside the margins.
            bogen.spalte()->setSpacing(2);
            bogen.spalte()->addStretch(1);
            // The events go out before the sheet is laid out, and grab() moves the real pointer
            // away afterwards. The rows have to keep their hover state until they are painted.
            betrete(beides);
            betrete(schwebend);
            const QImage bild = bogen.grab(QStringLiteral("palettenzeilen"));
            QColor tint = qColor(theme->accent);
            tint.setAlphaF(0.12f);
            // This row is both selected and hovered, and the selection's tint has to win over the
            // hover colour. The point lies near the right end, clear of the short title.
            erwarteFarbe(bogen.an(bild, beides, QPoint(beides->width() - 8, 10)), ueber(tint, grund),
                         "selected and hovered: accent at 12 %");
            // This row carries the lock switch, so the sample is taken 20 pixels right of the
            // middle instead of at the end.
            erwarteFarbe(bogen.an(bild, schwebend, QPoint(schwebend->width() / 2 + 20, 10)),
                         ueber(qColor(theme->surfaceOverlay), grund), "hovered");
            erwarteFarbe(bogen.an(bild, eins, QPoint(eins->width() - 8, 10)), grund, "plain");
        }
        {
            Bogen bogen(*theme, {220, 160});
            QImage vorschau(88, 88, QImage::Format_ARGB32);
            // A new QImage holds undefined pixels, so it is cleared before the ellipse is drawn.
            vorschau.fill(Qt::transparent);
            {
                // The inner block ends the painter before the image is changed and copied into the
                // tile list.
                QPainter maler(&vorschau);
                maler.setRenderHint(QPainter::Antialiasing);
                maler.setBrush(QColor(0xE0, 0x8A, 0x2E));
                maler.setPen(Qt::NoPen);
                maler.drawEllipse(QRectF(14, 24, 60, 40));
            }
            // Set only after painting, because a painter would otherwise scale its coordinates by
            // 2. The 88 pixels now count as 44 logical ones, and the ellipse of 60 by 40 shows as
            // 30 by 20.
            vorschau.setDevicePixelRatio(2);
            auto* raster = new KelvoStyleTileGrid(
                {{QStringLiteral("schatten"), QStringLiteral("Schatten"), KelvoSymbol::cube, true,
                  std::nullopt},
                 {QStringLiteral("kontur"), QStringLiteral("Kontur"), KelvoSymbol::square, false,
                  std::nullopt},
                 {QStringLiteral("verlauf"), QStringLiteral("Farbverlauf über die ganze Fläche"),
                  std::nullopt, true, vorschau},
                 {QStringLiteral("leer"), QStringLiteral("Ohne"), std::nullopt, false, std::nullopt},
                 {QStringLiteral("aus"), QStringLiteral("Gesperrt"), KelvoSymbol::paintbrush, false,
                  std::nullopt}},
                3, {}, {});
            // The checks reach tiles by their place in the list above: 0 is active, 1 hovered, 3
            // has neither symbol nor picture, and 4 is disabled.
            raster->tiles()[4]->setEnabled(false);
            bogen.spalte()->addWidget(raster);
            bogen.spalte()->addStretch(1);
            betrete(raster->tiles()[1]);
            const QImage bild = bogen.grab(QStringLiteral("stilkacheln"));
            auto* aktiv = raster->tiles()[0];
            erwarteFarbe(bogen.an(bild, aktiv->vorschau(), QPoint(22, 0)), qColor(theme->accent),
                         "active outline");
            erwarteFarbe(bogen.an(bild, aktiv->schalter(), QPoint(2, 6)), qColor(theme->accent), "switch on");
            // With no symbol and no picture in this tile, nothing covers the well's own fill at
            // the sampled point.
            erwarteFarbe(bogen.an(bild, raster->tiles()[3]->vorschau(), QPoint(22, 22)),
                         qColor(theme->backgroundTertiary), "empty well");
        }
        {
            Bogen bogen(*theme, {340, 84});
            auto* gesetzt = new KelvoParameterRow(QStringLiteral("Deckkraft"), 80, {0, 100},
                                                  QStringLiteral("%"), 1, true, {});
            auto* offen = new KelvoParameterRow(QStringLiteral("Weichzeichnen"), 2.5, {0, 20},
                                                QStringLiteral("px"), 0.5, false, {});
            // The value 150 lies above the range's end of 90, and the row has no keyframe state at
            // all, neither true nor false. It is only pictured, not sampled.
            auto* fest = new KelvoParameterRow(QStringLiteral("Winkel"), 150, {0, 90}, QStringLiteral("°"), 1,
                                               std::nullopt, {});
            for (auto* z : {gesetzt, offen, fest})
                bogen.spalte()->addWidget(z);
            bogen.spalte()->addStretch(1);
            const QImage bild = bogen.grab(QStringLiteral("parameterzeilen"));
            // The set marker is compared with the platform's accent, not the theme's as on the
            // other sheets. The same point of the open marker must show the sheet's background
            // instead.
            erwarteFarbe(bogen.an(bild, gesetzt->marker(), QPoint(8, 10)), plattformAkzent(), "keyframe set");
            erwarteFarbe(bogen.an(bild, offen->marker(), QPoint(8, 10)), grund, "no keyframe: hollow");
        }
    }
}

} // namespace kelvo_bausteine_bild_tests

// The colour editing panel: a preview swatch with a hex field, a switch between RGB, HSB and CMYK,
// one slider row per channel of the chosen model, an optional alpha row and, below a line, the
// swatch grid. Every slider move writes a whole new colour through the binding at once; the hex
// field writes only on Return, keeping the colour's alpha. The panel copies no colour: it redraws
// from the binding whenever that announces a change.
#pragma once

#include <vector>

#include <QWidget>

#include "KelvoUI/colour/KelvoColorChannel.hpp"
#include "KelvoUI/colour/KelvoColorModel.hpp"
#include "KelvoUI/colour/KelvoPaletteColor.hpp"

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QSlider;
class QVBoxLayout;

namespace kelvo::ui {

class KelvoFarbBindung;
class KelvoSwatchGrid;
class KelvoThemaText;

class KelvoColorPicker : public QWidget {
    Q_OBJECT
public:
    // A QSlider holds whole numbers only, so 0...1 runs in steps: fine enough for 8-bit channels,
    // with both ends exact.
    static constexpr int schritte = 10000;

    // The document colours go to the swatch grid, which then opens on them; without any it opens on
    // the standard palette.
    KelvoColorPicker(KelvoFarbBindung* farbe, bool supportsAlpha, std::vector<KelvoPaletteColor> palette,
                     QWidget* parent = nullptr);

    KelvoColorModel model() const { return model_; }
    void setModel(KelvoColorModel model);

    // One row of the chosen model or the alpha row; null when not shown.
    QSlider* regler(KelvoColorChannel kanal) const;
    QString wertText(KelvoColorChannel kanal) const;
    QLineEdit* hexFeld() const { return hexFeld_; }
    QAbstractButton* modellKnopf(KelvoColorModel model) const;
    KelvoSwatchGrid* swatchGrid() const { return grid_; }
    QWidget* vorschau() const { return vorschau_; }

private:
    struct Zeile {
        KelvoColorChannel kanal;
        QWidget* widget;
        QSlider* regler;
        KelvoThemaText* wert;
    };

    Zeile baueZeile(KelvoColorChannel kanal, const QString& titel);
    void baueZeilen();
    void bewegt(KelvoColorChannel kanal, int position);
    void hexBestaetigt();
    void zeige();

    KelvoFarbBindung* farbe_;
    bool supportsAlpha_;
    KelvoColorModel model_ = KelvoColorModel::rgb;
    QWidget* vorschau_ = nullptr;
    QLineEdit* hexFeld_ = nullptr;
    QButtonGroup* modelle_ = nullptr;
    QVBoxLayout* zeilenLayout_ = nullptr;
    std::vector<Zeile> zeilen_;
    std::vector<Zeile> alpha_;
    KelvoSwatchGrid* grid_ = nullptr;
    // The hue slider left at its end: hue 1 is hue 0, yet the row keeps showing 360°.
    bool farbtonAmEnde_ = false;
    bool schreibt_ = false;
};

} // namespace kelvo::ui

// A plain button that is only a glyph in a square: the whole square takes clicks, the glyph is drawn
// in the primary text colour (white on a fill), greyed while disabled, with an optional rounded fill
// behind it. The bars of this folder build their icon buttons from it.
#pragma once

#include <optional>

#include <QAbstractButton>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"
#include "KelvoUI/qt/panels/KelvoThemenFarbe.hpp"

namespace kelvo::ui {

class KelvoGlyphView;

class KelvoGlyphKnopf : public QAbstractButton {
    Q_OBJECT
public:
    KelvoGlyphKnopf(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize groesse, int seite,
                    QWidget* parent = nullptr);

    KelvoGlyph glyph() const { return glyph_; }
    void setGlyph(KelvoGlyph glyph);
    // A theme colour behind the glyph (radius 4); none draws no fill.
    void setFuellung(std::optional<KelvoThemenFarbe> farbe);
    std::optional<KelvoThemenFarbe> fuellung() const { return fuellung_; }
    // White glyph (on an accent fill) instead of the primary text colour.
    void setWeiss(bool weiss);
    bool weiss() const { return weiss_; }
    // Shows the glyph as its own view that takes the keyboard focus after the button, labelled `hilfe`
    // for accessibility; clicks on it still reach the button.
    void glyphFokussierbar(const QString& hilfe);
    // The glyph's own view; null until made focusable.
    KelvoGlyphView* glyphAnsicht() const { return ansicht_; }

    QSize sizeHint() const override { return {seite_, seite_}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    KelvoGlyph glyph_;
    DesignTokens::Layout::GlyphSize groesse_;
    int seite_;
    std::optional<KelvoThemenFarbe> fuellung_;
    bool weiss_ = false;
    KelvoGlyphView* ansicht_ = nullptr;
};

} // namespace kelvo::ui

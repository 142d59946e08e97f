// A borderless glyph button of the dock panels: the glyph in the theme's secondary text colour,
// centred in a fixed square that is clickable over its whole area; its label is the accessible name
// and, unless switched off, the tooltip.
#pragma once

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

#include <QAbstractButton>
#include <QString>

#include <functional>

namespace kelvo::app {

class CADGlyphKnopf : public QAbstractButton {
    Q_OBJECT
public:
    CADGlyphKnopf(ui::KelvoGlyph glyph, ui::DesignTokens::Layout::GlyphSize groesse, int seite,
                  const QString& label, std::function<void()> aktion, QWidget* parent = nullptr);

    ui::KelvoGlyph glyph() const { return glyph_; }
    void setGlyph(ui::KelvoGlyph glyph);
    // Accessible name and tooltip together (the name alone once the tooltip is switched off).
    void setLabel(const QString& label);
    // For buttons that carry an accessible label but no hover tooltip.
    void ohneTooltip();
    // The glyph in the primary text colour, as a plain button's label is drawn, in place of the
    // secondary one.
    void setPrimaer(bool primaer);
    bool primaer() const { return primaer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ui::KelvoGlyph glyph_;
    ui::DesignTokens::Layout::GlyphSize groesse_;
    bool primaer_ = false;
    bool mitTooltip_ = true;
};

} // namespace kelvo::app

// A plain button that shows only a 12 px glyph in the text colour; its text is the tooltip and the
// accessible name.
#pragma once

#include <QAbstractButton>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

namespace kelvo::ui {

class KelvoFarbSymbolKnopf : public QAbstractButton {
    Q_OBJECT
public:
    KelvoFarbSymbolKnopf(KelvoGlyph glyph, const QString& text, QWidget* parent = nullptr);

    KelvoGlyph glyph() const { return glyph_; }
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KelvoGlyph glyph_;
};

} // namespace kelvo::ui

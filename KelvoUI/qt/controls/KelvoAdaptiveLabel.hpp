// A glyph with a title beside it where the title fits whole, else the glyph alone: the title is never
// cut. It stays the label's tooltip and accessible name in both forms.
#pragma once

#include <optional>

#include <QFont>
#include <QWidget>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

namespace kelvo::ui {

class KelvoAdaptiveLabel : public QWidget {
    Q_OBJECT
public:
    static constexpr int glyphSeite = 16;
    static constexpr int abstand = 6;

    // No font keeps the widget's default.
    KelvoAdaptiveLabel(const QString& title, KelvoGlyph glyph, const std::optional<QFont>& font,
                       QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    KelvoGlyph glyph() const { return glyph_; }
    // True while the width offered is less than glyph and title need together.
    bool nurSymbol() const;

    // Glyph and title side by side; at least the glyph.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int volleBreite() const;

    QString title_;
    KelvoGlyph glyph_;
};

} // namespace kelvo::ui

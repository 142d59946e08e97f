// A small square toggle (26 × 20) showing a glyph, a short text or a pictogram: accent-coloured on
// a light accent fill while on, secondary-coloured on the theme background with a separator border
// while off. A press writes the inverse of the bound state; the caller's value is the only state.
// Accessibility hears a button that is selected while on, not a check box.
#pragma once

#include <functional>

#include <QAbstractButton>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"
#include "KelvoUI/qt/controls/KelvoZugang.hpp"

namespace kelvo::ui {

class KelvoSymbolSchalter : public QAbstractButton, public KelvoZugang {
    Q_OBJECT
public:
    // Draws the face into the rectangle in the given foreground colour.
    using Inhalt =
        std::function<void(QPainter&, const QRectF&, const QColor& vordergrund, const DesignTokens::Theme&)>;

    // `label` is the tooltip and accessible name.
    KelvoSymbolSchalter(const QString& label, std::function<bool()> an, std::function<void(bool)> setzen,
                        Inhalt inhalt, QWidget* parent = nullptr);

    bool an() const { return an_(); }
    void umschalten();
    // Reads the bound state again.
    void auffrischen();

    // The text in the system font of 11 points, medium weight; `klein` sets it in small capitals
    // instead.
    static Inhalt textInhalt(const QString& text, bool klein);
    static Inhalt textInhalt(const QString& text, const QFont& schrift);
    // The glyph's outline at the status size.
    static Inhalt glyphInhalt(KelvoGlyph glyph);

    QSize sizeHint() const override;
    void zugangsZustand(QAccessible::State& zustand) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    std::function<bool()> an_;
    std::function<void(bool)> setzen_;
    Inhalt inhalt_;
};

} // namespace kelvo::ui

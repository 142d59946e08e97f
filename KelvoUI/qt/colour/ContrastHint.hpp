// One line with the verdict of a contrast check: an icon and a short text, or a note that a colour
// could not be read. Shows a result; checks nothing itself.
#pragma once

#include <optional>

#include <QColor>
#include <QWidget>

#include "KelvoUI/colour/KelvoContrast.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

namespace kelvo::ui {

class KelvoThemaText;

class ContrastHint : public QWidget {
    Q_OBJECT
public:
    enum class Zustand { unreadable, pass, fail };

    // None: one of the colours was unreadable.
    explicit ContrastHint(std::optional<KelvoContrast::Result> result, QWidget* parent = nullptr);

    const std::optional<KelvoContrast::Result>& result() const { return result_; }
    void setResult(std::optional<KelvoContrast::Result> result);

    static Zustand zustand(const std::optional<KelvoContrast::Result>& result);
    static KelvoGlyph glyph(Zustand zustand);
    // Fixed sRGB green and orange for the verdicts; the secondary text colour for unreadable colours.
    static QColor symbolFarbe(Zustand zustand, const DesignTokens::Theme& theme);
    // "Readable · 4.61:1 · needs 4.5:1" and the like, in the interface language.
    static QString zeilenText(const std::optional<KelvoContrast::Result>& result);

    Zustand zustand() const { return zustand(result_); }
    KelvoThemaText* textFeld() const { return text_; }
    QWidget* symbol() const { return symbol_; }

private:
    void aktualisiere();

    std::optional<KelvoContrast::Result> result_;
    QWidget* symbol_;
    KelvoThemaText* text_;
};

} // namespace kelvo::ui

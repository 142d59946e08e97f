// A glyph or a short text that stands in for a caption in compact rows.
#pragma once

#include <QString>
#include <variant>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

class QWidget;

namespace kelvo::ui {

struct KelvoFieldSymbol {
    std::variant<KelvoGlyph, QString> wert;

    static KelvoFieldSymbol glyph(KelvoGlyph glyph) { return {glyph}; }
    static KelvoFieldSymbol zeichen(const QString& text) { return {text}; }

    // The glyph at status size, or the text in the field-label font shrunk to at most 0.7 to fit;
    // both in the secondary text colour.
    QWidget* view(QWidget* parent) const;

    bool operator==(const KelvoFieldSymbol&) const = default;
};

} // namespace kelvo::ui

#include "KelvoUI/qt/text/TextOnPathRenderer.hpp"

#include <cmath>
#include <numbers>

#include "KelvoUI/localisation/GraphemeText.hpp"

namespace kelvo::ui::TextOnPathRenderer {

std::vector<PfadElement> pfadElemente(const QPainterPath& pfad) {
    std::vector<PfadElement> elemente;
    const int n = pfad.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = pfad.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            elemente.push_back({PfadElement::Art::moveTo, {{e.x, e.y}}});
            break;
        case QPainterPath::LineToElement:
            // Qt records no close element: closing a subpath is a line back to that subpath's own
            // start, which arrives here as a plain line.
            elemente.push_back({PfadElement::Art::lineTo, {{e.x, e.y}}});
            break;
        case QPainterPath::CurveToElement:
            // Qt keeps quadratic curves as cubic ones: the control points follow as two data elements.
            if (i + 2 < n) {
                const QPainterPath::Element c2 = pfad.elementAt(i + 1), ende = pfad.elementAt(i + 2);
                elemente.push_back({PfadElement::Art::curveTo, {{e.x, e.y}, {c2.x, c2.y}, {ende.x, ende.y}}});
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return elemente;
}

double tintenBreite(const QString& zeichen, const QFont& font) {
    QPainterPath umriss;
    umriss.addText(0, 0, font, zeichen);
    return umriss.isEmpty() ? 0 : umriss.boundingRect().width();
}

std::vector<TextOnPathGlyph> glyphs(const QString& text, const QFont& font, const QPainterPath& pfad,
                                    const TextOnPathOptions& optionen) {
    const QByteArray utf8 = text.toUtf8();
    const std::vector<std::string> zeichen =
        GraphemeText::graphemes(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    std::vector<double> breiten;
    breiten.reserve(zeichen.size());
    for (const auto& z : zeichen)
        breiten.push_back(tintenBreite(QString::fromStdString(z), font));
    return TextOnPathLayout::glyphs(zeichen, breiten, pfadElemente(pfad), optionen);
}

void draw(const QString& text, const QFont& font, const QPainterPath& pfad, const TextOnPathOptions& optionen,
          QPainter& maler, const QColor& farbe, bool yNachOben) {
    const auto liste = glyphs(text, font, pfad, optionen);
    maler.save();
    maler.setFont(font);
    maler.setPen(farbe);
    for (const TextOnPathGlyph& g : liste) {
        maler.save();
        maler.translate(g.position.x + g.offset.x, g.position.y + g.offset.y);
        maler.rotate(g.rotation * 180 / std::numbers::pi);
        if (yNachOben) maler.scale(1, -1);
        maler.drawText(QPointF(0, 0), QString::fromStdString(g.character));
        maler.restore();
    }
    maler.restore();
}

} // namespace kelvo::ui::TextOnPathRenderer

/*
 * Walks the text paragraph by paragraph, looks up the style by the id at the paragraph's start,
 * and asks the layout for the lines its glyphs occupy. The first or last line's used rectangle
 * then goes with the rule to paragraphRuleStroke, whose result, if there is one, is drawn as a
 * single horizontal line.
 */
#include "KelvoUI/qt/text/ParagraphRuleRenderer.hpp"

#include <QPainter>
#include <QPen>

#include "KelvoUI/qt/text/TextFlowChainLayout.hpp"
#include "KelvoUI/text/ParagraphRuleStroke.hpp"
#include "KelvoUI/text/TextEditorFormatting.hpp"

namespace kelvo::ui::ParagraphRuleRenderer {

namespace {

void strich(QPainter& painter, const ParagraphRuleStroke& s) {
    painter.save();
    QPen stift(QColor::fromRgbF(static_cast<float>(s.color.red), static_cast<float>(s.color.green),
                                static_cast<float>(s.color.blue), static_cast<float>(s.color.alpha)));
    stift.setWidthF(s.width);
    // Qt's default square cap would lengthen the line, and each dash, by half the pen width at
    // both ends.
    stift.setCapStyle(Qt::FlatCap);
    if (!s.dashes.empty()) {
        // Qt counts dashes in pen widths.
        QList<qreal> muster;
        // With a width of 2, dashes of 6 and 3 become 3 and 1.5.
        for (const double l : s.dashes)
            muster.append(l / s.width);
        stift.setDashPattern(muster);
        stift.setDashOffset(0);
    }
    painter.setPen(stift);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(s.x1, s.y), QPointF(s.x2, s.y));
    painter.restore();
}

RuleLineRect rechteck(const QRectF& r) {
    return {r.left(), r.top(), r.right(), r.bottom()};
}

} // namespace

void drawRules(const AttributedText& text, const TextFlowChainLayout& layout, std::int64_t container,
               const std::map<UUID, ParagraphStyle>& paragraphStyles, QPainter& painter) {
    const std::u16string& s = text.text();
    const std::size_t n = s.size();
    if (n < 1) return;
    layout.ensureLayout(container);
    std::size_t start = 0;
    while (start < n) {
        const std::size_t lf = s.find(u'\n', start);
        // The line feed belongs to the paragraph it ends: "ab\ncd" gives 0 to 3 and 3 to 5. After
        // a final line feed the loop stops, so an empty last paragraph gets no rules.
        const std::size_t ende = lf == std::u16string::npos ? n : lf + 1;
        const auto id = TextEditorFormatting::paragraphStyleID(static_cast<std::int64_t>(start), text);
        // A paragraph without an id and one whose id is not in the map both end up at end() and
        // are skipped.
        const auto stil = id ? paragraphStyles.find(*id) : paragraphStyles.end();
        if (stil != paragraphStyles.end() && !stil->second.rules.empty()) {
            const TextRange glyphen = layout.glyphRange(
                TextRange{static_cast<std::int64_t>(start), static_cast<std::int64_t>(ende - start)});
            const auto zeilen = layout.lineFragments(glyphen);
            if (!zeilen.empty()) {
                for (const ParagraphRule& rule : stil->second.rules) {
                    // In a one-line paragraph front and back are the same line, so rules above and
                    // below share its rectangle.
                    const auto& zeile =
                        rule.position == ParagraphRule::Position::above ? zeilen.front() : zeilen.back();
                    if (const auto strichDaten = paragraphRuleStroke(rule, rechteck(zeile.usedRect)))
                        strich(painter, *strichDaten);
                }
            }
        }
        start = ende;
    }
}

} // namespace kelvo::ui::ParagraphRuleRenderer

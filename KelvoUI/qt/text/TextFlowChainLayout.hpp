// Attributed text laid out through a chain of containers of given sizes, filled in order: each
// paragraph (ended by a line feed) is laid out with QTextLayout and its lines go into the current
// container until the next line no longer fits, then on into the next one. Layout is lazy: each
// query completes it only as far as the container it asks about. Copies share one layout; use one
// layout from one thread at a time.
//
// Glyph indexes count the glyphs of the lines' glyph runs in order; a line feed has none.
// Coordinates are each container's own, in the text layout's units, y growing downwards.
#pragma once

#include <memory>
#include <vector>

#include <QRectF>
#include <QSizeF>

#include "KelvoUI/text/AttributedText.hpp"

class QPainter;

namespace kelvo::ui {

class TextFlowChainLayout {
public:
    // The used part of one laid-out line: where its glyphs are, as wide as they reach.
    struct LineFragment {
        int container = 0;
        QRectF usedRect;
        TextRange characters; // with the paragraph's line feed on its last line
        TextRange glyphs;
    };

    TextFlowChainLayout(AttributedText text, std::vector<QSizeF> containerSizes);

    const AttributedText& text() const;
    const std::vector<QSizeF>& containerSizes() const;

    // (notFound, 0) for an index outside the chain or a container without glyphs.
    TextRange glyphRange(std::int64_t container) const;
    TextRange characterRange(std::int64_t container) const;
    // Glyphs are left after the last container; never with no containers.
    bool hasOverflow() const;

    void ensureLayout(std::int64_t container) const;
    // The glyphs of the characters of range, laying out as far as they reach.
    TextRange glyphRange(TextRange characters) const;
    // Every laid-out line holding a glyph of glyphs, in layout order, across containers.
    std::vector<LineFragment> lineFragments(TextRange glyphs) const;

    // Draws the lines of one container with the container's origin at (0, 0).
    void draw(QPainter& painter, std::int64_t container) const;

private:
    struct Zustand;
    std::shared_ptr<Zustand> d_;
};

} // namespace kelvo::ui

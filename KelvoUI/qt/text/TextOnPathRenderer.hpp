// Text along a Qt path: characters are grapheme clusters, each measured by its ink width (a space is 0),
// placed by TextOnPathLayout and drawn turned along the path.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <vector>

#include "KelvoUI/text/TextOnPathLayout.hpp"

namespace kelvo::ui::TextOnPathRenderer {

std::vector<PfadElement> pfadElemente(const QPainterPath& pfad);

// The width of the character's outline bounds, not its advance.
double tintenBreite(const QString& zeichen, const QFont& font);

std::vector<TextOnPathGlyph> glyphs(const QString& text, const QFont& font, const QPainterPath& pfad,
                                    const TextOnPathOptions& optionen);

// Draws in the painter's coordinates, which point y down; with yNachOben (a painter whose transform
// turns y up) each glyph is mirrored back upright. Leaves the painter's state as it found it.
void draw(const QString& text, const QFont& font, const QPainterPath& pfad, const TextOnPathOptions& optionen,
          QPainter& maler, const QColor& farbe, bool yNachOben);

} // namespace kelvo::ui::TextOnPathRenderer

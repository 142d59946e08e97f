/*
 * Turns a QLabel into a themed caption that either wraps or stays on one line, shortened with an
 * ellipsis where it is too wide. The label still holds text, font, alignment and margins, but
 * paintEvent draws them itself; volleBreite and hoeheUmbrochen measure the room the two modes
 * need.
 */
#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

KelvoBeschriftung::KelvoBeschriftung(const QString& text, QWidget* parent,
                                     const DesignTokens::FontToken& font)
    : QLabel(parent) {
    // Captions may come from documents: never rich text.
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(kelvoFont(font));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void KelvoBeschriftung::setEineZeile(bool eineZeile) {
    if (eineZeile_ == eineZeile) return;
    eineZeile_ = eineZeile;
    setWordWrap(!eineZeile);
    // paintEvent reads this alignment back: a single line is centred vertically, wrapped text
    // starts at the top.
    setAlignment(eineZeile ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignTop);
    updateGeometry();
    update();
}

int KelvoBeschriftung::volleBreite() const {
    // Rounded up with a pixel of slack: a width rounded down would cut the last letter.
    return static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 1 +
           contentsMargins().left() + contentsMargins().right();
}

int KelvoBeschriftung::hoeheUmbrochen(int breite) const {
    const QFontMetrics metrics(font());
    // At least 1 px, even when the margins take up the whole width.
    const int innen = std::max(1, breite - contentsMargins().left() - contentsMargins().right());
    // The height of 1 << 20 is practically unlimited, so only the width makes the text wrap.
    const QRect r = metrics.boundingRect(QRect(0, 0, innen, 1 << 20), Qt::TextWordWrap, text());
    // An empty text still gets the height of one line.
    return std::max(r.height(), metrics.height()) + contentsMargins().top() + contentsMargins().bottom();
}

void KelvoBeschriftung::paintEvent(QPaintEvent*) {
    // Painted here so the colour always follows the theme in force, not a palette copied once.
    QPainter painter(this);
    const auto theme = kelvoTheme(this);
    painter.setPen(qColor(primaer_ ? theme.textPrimary : theme.textSecondary));
    painter.setFont(font());
    const QRect bereich = contentsRect();
    if (eineZeile_) {
        const QFontMetricsF metrics(font());
        const QString gekuerzt = metrics.horizontalAdvance(text()) <= bereich.width()
                                     ? text()
                                     : metrics.elidedText(text(), Qt::ElideRight, bereich.width());
        painter.drawText(bereich, int(alignment()) | Qt::TextSingleLine, gekuerzt);
    } else {
        painter.drawText(bereich, int(alignment()) | Qt::TextWordWrap, text());
    }
}

} // namespace kelvo::ui

#include "KelvoUI/qt/palettes/KelvoGlyphKnopf.hpp"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

KelvoGlyphKnopf::KelvoGlyphKnopf(KelvoGlyph glyph, DesignTokens::Layout::GlyphSize groesse, int seite,
                                 QWidget* parent)
    : QAbstractButton(parent)
    , glyph_(glyph)
    , groesse_(groesse)
    , seite_(seite) {
    setFixedSize(seite, seite);
    setFocusPolicy(Qt::StrongFocus);
}

void KelvoGlyphKnopf::setGlyph(KelvoGlyph glyph) {
    if (glyph == glyph_) return;
    glyph_ = glyph;
    if (ansicht_) ansicht_->setGlyph(glyph);
    update();
}

void KelvoGlyphKnopf::setFuellung(std::optional<KelvoThemenFarbe> farbe) {
    fuellung_ = farbe;
    update();
}

void KelvoGlyphKnopf::setWeiss(bool weiss) {
    weiss_ = weiss;
    update();
}

void KelvoGlyphKnopf::glyphFokussierbar(const QString& hilfe) {
    if (ansicht_) {
        ansicht_->setAccessibleName(hilfe);
        return;
    }
    ansicht_ = new KelvoGlyphView(glyph_, false, groesse_, this);
    ansicht_->setAccessibleName(hilfe);
    ansicht_->setFocusPolicy(Qt::StrongFocus);
    ansicht_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ansicht_->installEventFilter(this);
    QWidget::setTabOrder(this, ansicht_); // right after its button
    resizeEvent(nullptr);
    update();
}

void KelvoGlyphKnopf::resizeEvent(QResizeEvent*) {
    if (!ansicht_) return;
    const int glyphSeite = ansicht_->width();
    ansicht_->move((width() - glyphSeite) / 2, (height() - glyphSeite) / 2);
}

bool KelvoGlyphKnopf::eventFilter(QObject* objekt, QEvent* event) {
    // The glyph's focus shows as a ring around it.
    if (objekt == ansicht_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QAbstractButton::eventFilter(objekt, event);
}

void KelvoGlyphKnopf::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (fuellung_) {
        QPainterPath form = stetigesRundRechteck(QRectF(rect()), 4);
        painter.fillPath(form, qColor(theme.*(*fuellung_)));
    }
    const QColor kontur = weiss_ ? QColor(Qt::white) : qColor(theme.textPrimary);
    if (ansicht_) {
        QColor farbe = kontur;
        if (!isEnabled()) farbe.setAlphaF(farbe.alphaF() * 0.4);
        if (ansicht_->palette().color(QPalette::WindowText) != farbe) {
            QPalette p = ansicht_->palette();
            p.setColor(QPalette::WindowText, farbe);
            ansicht_->setPalette(p);
        }
    } else {
        if (!isEnabled()) painter.setOpacity(0.4);
        const double glyphSeite = DesignTokens::Layout::punkte(groesse_);
        painter.save();
        painter.translate((width() - glyphSeite) / 2, (height() - glyphSeite) / 2);
        KelvoGlyphView::zeichne(painter, glyph_, false, glyphSeite, kontur, theme);
        painter.restore();
    }
    const bool glyphFokus = ansicht_ && ansicht_->hasFocus();
    if (hasFocus() || glyphFokus) {
        painter.setOpacity(1);
        painter.setPen(QPen(weiss_ && glyphFokus ? QColor(Qt::white) : qColor(theme.accent), 1));
        painter.setBrush(Qt::NoBrush);
        const QRectF ring = hasFocus() ? QRectF(rect()) : QRectF(ansicht_->geometry()).adjusted(-2, -2, 2, 2);
        painter.drawPath(stetigesRundRechteck(ring.adjusted(0.5, 0.5, -0.5, -0.5), 4));
    }
}

} // namespace kelvo::ui

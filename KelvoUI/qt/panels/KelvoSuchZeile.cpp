// The search row, laid out and drawn.
#include "KelvoUI/qt/panels/KelvoSuchZeile.hpp"

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/panels/KelvoThemenGlyph.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace kelvo::ui {

KelvoSuchZeile::KelvoSuchZeile(QWidget* parent)
    : QWidget(parent) {
    const QString platzhalter = QString::fromStdString(L10n::resolve("shell.search"));
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(6, 6, 6, 6);
    reihe->setSpacing(4);
    auto* lupe = new KelvoThemenGlyph(KelvoGlyph::magnifyingGlass, DesignTokens::Layout::GlyphSize::status,
                                      &DesignTokens::Theme::textSecondary, {}, this);
    reihe->addWidget(lupe);
    // One element to assistive tools: the labelled field, without the glyph beside it.
    KelvoZugangsMarken::verbergenIn(this, lupe, QAccessible::Grouping);
    setAccessibleName(platzhalter);
    feld_ = new QLineEdit(this);
    feld_->setFrame(false);
    feld_->setFont(kelvoFont(DesignTokens::Typography::caption));
    feld_->setPlaceholderText(platzhalter);
    feld_->setAccessibleName(platzhalter);
    QPalette farben = feld_->palette();
    farben.setColor(QPalette::Base, Qt::transparent);
    feld_->setPalette(farben);
    reihe->addWidget(feld_, 1);
}

void KelvoSuchZeile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath form = stetigesRundRechteck(QRectF(rect()), 6);
    painter.fillPath(form, qColor(kelvoTheme(this).backgroundTertiary));
}

} // namespace kelvo::ui

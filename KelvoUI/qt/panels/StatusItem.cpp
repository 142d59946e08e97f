#include "KelvoUI/qt/panels/StatusItem.hpp"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>

#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

namespace kelvo::ui {

StatusItem::StatusItem(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(4);
    label_ = new KelvoThemenText(label, &DesignTokens::Theme::textSecondary, this);
    value_ = new KelvoThemenText(value, &DesignTokens::Theme::textPrimary, this);
    // One line; squeezed by a short bar, the texts end in an ellipsis.
    for (KelvoThemenText* text : {label_, value_}) {
        text->setAuslassen(true);
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        zeile->addWidget(text);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ziffernSchrift();
}

void StatusItem::setValue(const QString& value) {
    value_->setText(value);
}

void StatusItem::setLabel(const QString& label) {
    label_->setText(label);
}

void StatusItem::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) ziffernSchrift();
}

void StatusItem::ziffernSchrift() {
    // The surrounding font as it is when its digits already have one width; otherwise (Qt 6.4 cannot
    // switch a face to tabular figures) the caption face, whose digits do, at the surrounding size,
    // weight and slant.
    const QFont umgebung = font();
    const QFontMetricsF mass(umgebung);
    bool gleich = true;
    for (char z = '1'; z <= '9'; ++z)
        gleich = gleich && mass.horizontalAdvance(QLatin1Char(z)) == mass.horizontalAdvance(QLatin1Char('0'));
    if (gleich) {
        value_->setFont(umgebung);
        return;
    }
    DesignTokens::FontToken token = DesignTokens::Typography::caption;
    token.pixelSize = umgebung.pixelSize() > 0 ? umgebung.pixelSize() : QFontInfo(umgebung).pixelSize();
    if (QFontInfo(umgebung).fixedPitch()) token.familie = DesignTokens::FontToken::Familie::monospace;
    token.gleicheZiffern = true;
    QFont ziffern = kelvoFont(token);
    ziffern.setWeight(umgebung.weight());
    ziffern.setItalic(umgebung.italic());
    value_->setFont(ziffern);
}

} // namespace kelvo::ui

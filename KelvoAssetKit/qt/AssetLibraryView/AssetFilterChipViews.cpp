#include "KelvoAssetKit/qt/AssetLibraryView/AssetFilterChipViews.hpp"

#include "KelvoAssetKit/qt/AssetInspector/FlowLayout.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kelvo::assets {

namespace asset_filter_chip_views {

constexpr double glyphSeite = 12;

// Sizes are in the design's points, which the fonts here count as pixels.
QFont chipSchrift() {
    QFont schrift;
    schrift.setPixelSize(11);
    return schrift;
}

constexpr int chipRandOben = 4;

} // namespace asset_filter_chip_views

AssetFilterChipButton::AssetFilterChipButton(const QString& titel, bool ausgewaehlt,
                                             std::function<void()> aktion, QWidget* parent)
    : QAbstractButton(parent)
    , ausgewaehlt_(ausgewaehlt) {
    setText(titel);
    setFont(asset_filter_chip_views::chipSchrift());
    setAccessibleName(titel);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [aktion = std::move(aktion)] {
        if (aktion) aktion();
    });
}

AssetFilterChipButton::AssetFilterChipButton(ui::KelvoGlyph glyph, const QString& hilfe, bool ausgewaehlt,
                                             std::function<void()> aktion, QWidget* parent)
    : AssetFilterChipButton(QString(), ausgewaehlt, std::move(aktion), parent) {
    glyph_ = glyph;
    setAccessibleName(hilfe);
    ui::kelvoTooltip(this, hilfe);
}

QSize AssetFilterChipButton::sizeHint() const {
    if (glyph_)
        return {static_cast<int>(asset_filter_chip_views::glyphSeite) + 16,
                static_cast<int>(asset_filter_chip_views::glyphSeite) + 8};
    const QFontMetrics masse(font());
    return {masse.horizontalAdvance(text()) + 16, masse.height() + 2 * asset_filter_chip_views::chipRandOben};
}

void AssetFilterChipButton::paintEvent(QPaintEvent*) {
    const auto theme = ui::kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor grund = ausgewaehlt_ ? ui::qColor(theme.accent) : ui::qColor(theme.backgroundTertiary);
    if (ausgewaehlt_) grund.setAlphaF(0.15F);
    QPainterPath form = ui::stetigesRundRechteck(QRectF(rect()), 6);
    painter.fillPath(form, grund);
    const QColor vorne = ausgewaehlt_ ? ui::qColor(theme.accent) : ui::qColor(theme.textPrimary);
    if (glyph_) {
        const double seite = asset_filter_chip_views::glyphSeite;
        painter.translate((width() - seite) / 2, (height() - seite) / 2);
        ui::KelvoGlyphView::zeichne(painter, *glyph_, false, seite, vorne, theme);
        return;
    }
    painter.setPen(vorne);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

AssetChipZeile::AssetChipZeile(const QString& label, const std::vector<QWidget*>& chips, QWidget* parent)
    : QWidget(parent)
    , label_(new QLabel(label, this)) {
    const auto theme = ui::kelvoTheme(this);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(abstand);
    label_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    label_->setFixedWidth(labelBreite);
    label_->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, ui::qColor(theme.textSecondary));
    label_->setPalette(palette);
    zeile->addWidget(label_, 0, Qt::AlignTop);
    auto* fluss = new QWidget(this);
    // The label and the first chips share one text baseline: whichever sits higher moves down.
    const int chipGrundlinie =
        asset_filter_chip_views::chipRandOben + QFontMetrics(asset_filter_chip_views::chipSchrift()).ascent();
    const int labelGrundlinie = QFontMetrics(label_->font()).ascent();
    label_->setContentsMargins(0, std::max(0, chipGrundlinie - labelGrundlinie), 0, 0);
    fluss->setContentsMargins(0, std::max(0, labelGrundlinie - chipGrundlinie), 0, 0);
    auto* layout = new FlowLayout(abstand, fluss);
    for (QWidget* chip : chips) {
        chip->setParent(fluss);
        layout->addWidget(chip);
    }
    zeile->addWidget(fluss, 1);
}

} // namespace kelvo::assets

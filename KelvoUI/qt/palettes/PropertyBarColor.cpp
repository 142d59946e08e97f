#include "KelvoUI/qt/palettes/PropertyBarColor.hpp"

#include <QHBoxLayout>

#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

namespace kelvo::ui {

PropertyBarColor::PropertyBarColor(const QString& label, KelvoFarbBindung* color,
                                   std::vector<KelvoPaletteColor> palette, QWidget* parent)
    : QWidget(parent) {
    setFont(kelvoFont(DesignTokens::Typography::caption));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(4);
    zeile->addWidget(new KelvoThemenText(label, &DesignTokens::Theme::textSecondary, this), 0,
                     Qt::AlignVCenter);
    well_ = new KelvoColorWell(QString(), color, true, std::move(palette), this);
    zeile->addWidget(well_, 0, Qt::AlignVCenter);
}

} // namespace kelvo::ui

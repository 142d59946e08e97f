#include "KelvoAssetKit/qt/Brandkit/BrandkitPaletteView.hpp"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

#include "KelvoAssetKit/ClientProjectTag.hpp"
#include "KelvoAssetKit/qt/AssetKitTexts.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::assets {

namespace brandkit_palette_view {
using Rolle = ui::KelvoThemaText::Rolle;
namespace T = ui::DesignTokens::Typography;
constexpr int feldHoehe = 32;
constexpr int namenAbstand = 4;
// The platform's second caption style: the size of the first, in medium weight (the design tokens
// have no medium weight, so it is set on the Qt font).
QFont caption2() {
    QFont font = ui::kelvoFont(ui::DesignTokens::Typography::caption);
    font.setWeight(QFont::Medium);
    return font;
}

// The swatches of one kit, laid out anew whenever the width changes.
class SwatchRaster : public QWidget {
public:
    explicit SwatchRaster(QWidget* parent)
        : QWidget(parent) {
        QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Preferred);
        politik.setHeightForWidth(true);
        setSizePolicy(politik);
    }
    void add(BrandkitSwatch* s) {
        s->setParent(this);
        swatches_.push_back(s);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override {
        if (swatches_.empty()) return 0;
        const int s = BrandkitPaletteView::spalten(breite);
        const int zeilen = (static_cast<int>(swatches_.size()) + s - 1) / s;
        return zeilen * zeile() + (zeilen - 1) * BrandkitPaletteView::abstand;
    }
    QSize sizeHint() const override {
        const int b = 4 * BrandkitPaletteView::spaltenBreite + 3 * BrandkitPaletteView::abstand;
        return {b, heightForWidth(b)};
    }
    QSize minimumSizeHint() const override { return {BrandkitPaletteView::spaltenBreite, zeile()}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int s = BrandkitPaletteView::spalten(width());
        const double b = std::max(0.0, (width() - (s - 1) * BrandkitPaletteView::abstand) / double(s));
        for (std::size_t i = 0; i < swatches_.size(); ++i) {
            const int sp = static_cast<int>(i) % s, z = static_cast<int>(i) / s;
            swatches_[i]->setGeometry(static_cast<int>(sp * (b + BrandkitPaletteView::abstand)),
                                      z * (zeile() + BrandkitPaletteView::abstand), static_cast<int>(b),
                                      zeile());
        }
    }

private:
    int zeile() const { return swatches_.empty() ? 0 : swatches_.front()->sizeHint().height(); }
    std::vector<BrandkitSwatch*> swatches_;
};
} // namespace brandkit_palette_view

BrandkitSwatch::BrandkitSwatch(const std::string& kitName, BrandkitColor color, QWidget* parent)
    : QAbstractButton(parent)
    , color_(std::move(color)) {
    setObjectName(QStringLiteral("brandkit.swatch"));
    setCursor(Qt::PointingHandCursor);
    setFont(brandkit_palette_view::caption2());
    setText(QString::fromStdString(color_.name));
    kitName_ = kitName;
    texteSetzen();
    ui::kelvoTooltip(this, QString::fromStdString(color_.name + " (" + color_.hex + ")"));
}

void BrandkitSwatch::texteSetzen() {
    // A localisable pattern: a table may order or join kit and colour otherwise.
    setAccessibleName(qttexts::text("%@: %@", kitName_, color_.name));
}

void BrandkitSwatch::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) texteSetzen();
}

QColor BrandkitSwatch::fuellung() const {
    const KelvoColor c = colorFromKelvoHex(color_.hex);
    // Drawn opaque whatever the colour's alpha.
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                            static_cast<float>(c.blue));
}

QSize BrandkitSwatch::sizeHint() const {
    return {BrandkitPaletteView::spaltenBreite,
            brandkit_palette_view::feldHoehe + brandkit_palette_view::namenAbstand + fontMetrics().height()};
}

QSize BrandkitSwatch::minimumSizeHint() const {
    return sizeHint();
}

void BrandkitSwatch::paintEvent(QPaintEvent*) {
    const auto theme = ui::kelvoTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF feld(0, 0, width(), brandkit_palette_view::feldHoehe);
    QPainterPath form = ui::stetigesRundRechteck(feld, 6);
    p.fillPath(form, fuellung());
    QColor rand = ui::qColor(theme.textPrimary);
    rand.setAlphaF(rand.alphaF() * 0.15);
    // One point inside the edge.
    QPainterPath innen = ui::stetigesRundRechteck(feld.adjusted(0.5, 0.5, -0.5, -0.5), 5.5);
    p.setPen(QPen(rand, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(innen);
    p.setPen(ui::qColor(theme.textPrimary));
    const QRect namen(0, brandkit_palette_view::feldHoehe + brandkit_palette_view::namenAbstand, width(),
                      fontMetrics().height());
    p.drawText(namen, Qt::AlignHCenter | Qt::AlignVCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, width()));
}

BrandkitPaletteView::BrandkitPaletteView(std::vector<Brandkit> brandkits,
                                         std::function<void(const BrandkitColor&)> onSelect, QWidget* parent)
    : QWidget(parent)
    , brandkits_(std::move(brandkits))
    , onSelect_(std::move(onSelect)) {
    using namespace brandkit_palette_view;
    setObjectName(QStringLiteral("brandkit.palette"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    if (brandkits_.empty()) {
        auto* leer = new ui::KelvoThemaText(qttexts::text("asset.brandkit.none"), T::caption,
                                            Rolle::textSecondary, this);
        leer->setObjectName(QStringLiteral("brandkit.palette.leer"));
        leer_ = leer;
        spalte->addWidget(leer);
        spalte->addStretch(1);
        return;
    }
    for (const auto& kit : brandkits_) {
        if (kit.colors.empty()) continue;
        auto* abschnitt = new QWidget(this);
        abschnitt->setObjectName(QStringLiteral("brandkit.palette.abschnitt"));
        auto* innen = new QVBoxLayout(abschnitt);
        innen->setContentsMargins(0, 0, 0, 0);
        innen->setSpacing(6);
        ui::DesignTokens::FontToken titelSchrift = T::caption;
        titelSchrift.gewicht = ui::DesignTokens::FontToken::Gewicht::semibold;
        auto* titel = new ui::KelvoThemaText(QString::fromStdString(kit.name), titelSchrift,
                                             Rolle::textSecondary, abschnitt);
        titel->setObjectName(QStringLiteral("brandkit.palette.titel"));
        innen->addWidget(titel);
        auto* raster = new SwatchRaster(abschnitt);
        for (const auto& farbe : kit.colors) {
            auto* swatch = new BrandkitSwatch(kit.name, farbe, raster);
            connect(swatch, &QAbstractButton::clicked, this, [this, farbe] {
                if (onSelect_) onSelect_(farbe);
            });
            raster->add(swatch);
        }
        innen->addWidget(raster);
        spalte->addWidget(abschnitt);
    }
    spalte->addStretch(1);
}

void BrandkitPaletteView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && leer_)
        static_cast<ui::KelvoThemaText*>(leer_)->setText(qttexts::text("asset.brandkit.none"));
}

int BrandkitPaletteView::spalten(int breite) {
    return std::max(1, (breite + abstand) / (spaltenBreite + abstand));
}

} // namespace kelvo::assets

/*
 * Couples a slider with integer positions to a zoom model on a logarithmic scale. Moving the thumb
 * goes through percentBei into the model; a change of the model comes back through aktualisieren,
 * which uses positionVon for the thumb and refreshes the label and the accessible value. The two
 * conversions must stay inverse to each other, and both take the bounds from the model at each
 * use. Signals are blocked on the way back, so an update from the model is not written into it
 * again.
 */
#include "KelvoUI/qt/canvas/ZoomSlider.hpp"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"
#include "KelvoUI/qt/canvas/ZoomControls.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

ZoomSlider::ZoomSlider(CanvasZoomModel& zoom, QWidget* parent)
    : QWidget(parent)
    , zoom_(&zoom) {
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(3);
    // The magnifiers only decorate the slider, which tells its title and value itself.
    KelvoZugangsMarken::einrichten(this);
    KelvoZugangsMarken::setzeRolle(this, QAccessible::Client);
    lupe_ = new KelvoGlyphView(KelvoGlyph::magnifyingGlassMinus, false,
                               DesignTokens::Layout::GlyphSize::status, this);
    lupePlus_ = new KelvoGlyphView(KelvoGlyph::magnifyingGlassPlus, false,
                                   DesignTokens::Layout::GlyphSize::status, this);
    KelvoZugangsMarken::verbergen(lupe_);
    KelvoZugangsMarken::verbergen(lupePlus_);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName("zoom.slider");
    slider_->setRange(0, positionen);
    slider_->setTickPosition(QSlider::NoTicks);
    slider_->setFixedWidth(96);
    slider_->setAttribute(Qt::WA_MacMiniSize);
    // Assistive tools read the zoom as the percent shown beside the slider, not its thumb position.
    KelvoZugangsMarken::setzeRolle(slider_, QAccessible::Slider);
    KelvoZugangsMarken::einrichten(slider_);
    text_ = new QLabel(this);
    // Keeps the row's width steady while the number of digits changes, as long as the text fits.
    text_->setMinimumWidth(40);
    text_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    reihe->addWidget(lupe_, 0, Qt::AlignVCenter);
    reihe->addWidget(slider_, 0, Qt::AlignVCenter);
    reihe->addWidget(lupePlus_, 0, Qt::AlignVCenter);
    reihe->addWidget(text_, 0, Qt::AlignVCenter);
    texteSetzen();

    // Drags, keys and wheel steps all arrive here as a new value.
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        if (zoom_) zoom_->setPercent(percentBei(position, zoom_->minimumPercent(), zoom_->maximumPercent()));
    });
    connect(&zoom, &CanvasZoomModel::percentChanged, this, &ZoomSlider::aktualisieren);
    faerben();
    aktualisieren();
}

// Interpolates between the logarithms of the bounds. With 25 to 400, position 5000 is halfway and
// gives 100, and 7500 gives 200.
double ZoomSlider::percentBei(int position, double minimum, double maximum) {
    // The ends return the bounds themselves, because a trip through log2 and exp2 may miss them by
    // a rounding error.
    if (position <= 0) return minimum;
    if (position >= positionen) return maximum;
    const double unten = std::log2(minimum);
    const double v = unten + (std::log2(maximum) - unten) * position / positionen;
    double p = std::exp2(v);
    // Rounding in exp2 can also push a position close to an end slightly past the bound.
    if (p <= minimum) p = minimum;
    if (maximum < p) p = maximum;
    return p;
}

int ZoomSlider::positionVon(double percent, double minimum, double maximum) {
    const double unten = std::log2(minimum);
    const double spanne = std::log2(maximum) - unten;
    // Equal bounds would divide by zero below, and a percent of zero or less has no usable
    // logarithm. The negated comparisons catch NaN as well.
    if (!(spanne > 0) || !(percent > 0)) return 0;
    const double anteil = (std::log2(percent) - unten) / spanne;
    if (!(anteil > 0)) return 0;
    if (anteil >= 1) return positionen;
    // With bounds 25 and 400, 110 gives 5343.76 and so position 5344, which percentBei would turn
    // back into about 110.007.
    return static_cast<int>(std::lround(anteil * positionen));
}

QString ZoomSlider::prozentText(double percent) {
    // The whole format is the key, so a table may reword it; untranslated it reads as the label does.
    const auto gerundet = static_cast<std::int64_t>(std::round(percent));
    return QString::fromStdString(L10n::string("%lld %", gerundet));
}

void ZoomSlider::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) faerben();
    // The label is rebuilt too, since its format comes from the string tables.
    if (event->type() == QEvent::LanguageChange) {
        texteSetzen();
        aktualisieren();
    }
}

void ZoomSlider::texteSetzen() {
    const QString titel = QString::fromStdString(L10n::resolve("zoom.slider"));
    slider_->setAccessibleName(titel);
    kelvoTooltip(this, titel);
}

// Sets palettes on the children only; changing this widget's own would send another PaletteChange
// to changeEvent.
void ZoomSlider::faerben() {
    const auto theme = kelvoTheme(this);
    for (QWidget* lupe : {lupe_, lupePlus_}) {
        QPalette farben = lupe->palette();
        farben.setColor(QPalette::WindowText, qColor(theme.textSecondary));
        lupe->setPalette(farben);
    }
    text_->setFont(kelvoFont(DesignTokens::Typography::caption));
    QPalette textFarben = text_->palette();
    textFarben.setColor(QPalette::WindowText, qColor(theme.textSecondary));
    text_->setPalette(textFarben);
}

void ZoomSlider::aktualisieren() {
    // Once the model is gone, thumb and text keep their last state.
    if (!zoom_) return;
    // The model's exact percent stays: moving the thumb to its nearest position must not round it.
    const QSignalBlocker ruhe(slider_);
    slider_->setValue(positionVon(zoom_->percent(), zoom_->minimumPercent(), zoom_->maximumPercent()));
    text_->setText(prozentText(zoom_->percent()));
    KelvoZugangsMarken::setzeWert(slider_, text_->text());
    // The event is built only while an assistive client is active, and goes out after the value is
    // set, so a client that reads it in response finds the new text.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent ereignis(slider_, text_->text());
        QAccessible::updateAccessibility(&ereignis);
    }
}

} // namespace kelvo::ui

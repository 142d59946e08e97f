/*
 * Builds a row of three buttons that act on a shared zoom model and shows the model's percentage
 * on the middle one. A click only changes the model; the new text comes back through
 * percentChanged, which runs aktualisieren, so changes made elsewhere show up the same way. The
 * model is not owned and may die first: the QPointer then turns null, clicks do nothing and the
 * last percentage stays.
 */
#include "KelvoUI/qt/canvas/ZoomControls.hpp"

#include <charconv>
#include <cmath>

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"
#include "KelvoUI/qt/controls/KelvoIconButton.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

ZoomControls::ZoomControls(CanvasZoomModel& zoom, QWidget* parent)
    : QWidget(parent)
    , zoom_(&zoom) {
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(2);
    minus_ =
        new KelvoIconButton(KelvoGlyph::magnifyingGlassMinus, false, "zoom.out", std::nullopt, false, [this] {
            if (zoom_) zoom_->zoomOut();
        });
    minus_->setObjectName("zoom.out");
    prozent_ = new QPushButton(this);
    prozent_->setObjectName("zoom.reset");
    prozent_->setFlat(true);
    // Tab reaches the button, but a click on it leaves the keyboard focus where it was.
    prozent_->setFocusPolicy(Qt::TabFocus);
    prozent_->setMinimumWidth(48);
    const QString zuruecksetzen = QString::fromStdString(L10n::resolve("zoom.reset"));
    prozent_->setAccessibleName(zuruecksetzen);
    kelvoTooltip(prozent_, zuruecksetzen);
    connect(prozent_, &QPushButton::clicked, this, [this] {
        if (zoom_) zoom_->setPercent(100);
    });
    plus_ =
        new KelvoIconButton(KelvoGlyph::magnifyingGlassPlus, false, "zoom.in", std::nullopt, false, [this] {
            if (zoom_) zoom_->zoomIn();
        });
    plus_->setObjectName("zoom.in");
    // Adding to the layout also makes this row the parent, and so the owner, of the icon buttons,
    // which were created without one.
    reihe->addWidget(minus_, 0, Qt::AlignVCenter);
    reihe->addWidget(prozent_, 0, Qt::AlignVCenter);
    reihe->addWidget(plus_, 0, Qt::AlignVCenter);
    connect(&zoom, &CanvasZoomModel::percentChanged, this, &ZoomControls::aktualisieren);
    // Both calls need prozent_ to exist. The signal reports later changes only, so the first
    // percentage is fetched here.
    faerben();
    aktualisieren();
}

// 66.5 becomes 67 and reads "67 %".
QString ZoomControls::percentLabel(double percent) {
    // std::round rounds halves away from zero; "%.0f" of a whole number is exact.
    return QString::fromStdString(formatNumber(std::round(percent), 0)) + QStringLiteral(" %");
}

void ZoomControls::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) faerben();
}

void ZoomControls::faerben() {
    const auto theme = kelvoTheme(this);
    prozent_->setFont(kelvoFont(DesignTokens::Typography::monospaced));
    const QColor text = qColor(theme.textPrimary);
    // The colour is written into the style sheet as plain numbers and cannot follow the palette by
    // itself, which is why changeEvent runs this again.
    prozent_->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; color: rgba(%1, %2, %3, %4); }")
            .arg(text.red())
            .arg(text.green())
            .arg(text.blue())
            .arg(text.alpha()));
}

void ZoomControls::aktualisieren() {
    if (zoom_) prozent_->setText(percentLabel(zoom_->percent()));
}

} // namespace kelvo::ui

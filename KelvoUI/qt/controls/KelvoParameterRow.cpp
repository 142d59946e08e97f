/*
 * Keeps one value in step between a slider and a number field, beside an optional button that
 * toggles a keyframe flag. `wert_` is the value both controls show: a slider move stores it and
 * passes it to the field, a change in the field stores it and repositions the slider, and both
 * then emit wertGeaendert. Because the slider has only whole positions, `zeigt_` marks the moves
 * the row makes itself, so they aren't read back as input. setWert brings in a value from outside
 * and updates both controls.
 */
#include "KelvoUI/qt/controls/KelvoParameterRow.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QSlider>

#include <cmath>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/PlattformAkzent.hpp"

namespace kelvo::ui {

namespace {

// The keyframe button. It holds no state of its own and reads the row's flag on each paint, so the
// row has to call update() after changing it.
class Marker : public QAbstractButton {
public:
    Marker(KelvoParameterRow* zeile)
        : QAbstractButton(zeile)
        , zeile_(zeile) {
        setFixedSize(16, KelvoParameterRow::hoehe);
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(QStringLiteral("kelvo.parameter.keyframe"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const bool gesetzt = zeile_->keyframe().value_or(false);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centred; dividing by 2.0 keeps the half pixel, so the left edge is (16 - 9) / 2.0 = 3.5
        // and not 3.
        const QRectF feld((width() - 9) / 2.0, (height() - 9) / 2.0, 9, 9);
        QPen stift(gesetzt ? plattformAkzent() : qColor(kelvoTheme(this).textSecondary), 1, Qt::SolidLine,
                   Qt::FlatCap, Qt::MiterJoin);
        stift.setMiterLimit(10);
        painter.setPen(stift);
        painter.setBrush(gesetzt ? QBrush(plattformAkzent()) : QBrush(Qt::NoBrush));
        painter.drawPath(KelvoParameterRow::raute(feld));
        // A plain Qt button draws no focus ring of its own, which the system draws for focusable controls.
        if (hasFocus()) {
            painter.setPen(QPen(qColor(kelvoTheme(this).accent), 1));
            painter.setBrush(Qt::NoBrush);
            // Half a pixel inwards, so the 1 px line lies wholly inside the widget and isn't cut
            // at its edge.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        }
    }

private:
    KelvoParameterRow* zeile_;
};

} // namespace

KelvoParameterRow::KelvoParameterRow(const QString& label, double wert, KelvoBereich bereich,
                                     const std::optional<QString>& einheit, double schritt,
                                     std::optional<bool> keyframe, std::function<void(bool)> beiBearbeitung,
                                     QWidget* parent)
    : QWidget(parent)
    , label_(label)
    , wert_(wert)
    , bereich_(bereich)
    , keyframe_(keyframe)
    , beiBearbeitung_(std::move(beiBearbeitung)) {
    setFixedHeight(hoehe);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(4);

    beschriftung_ = new KelvoBeschriftung(label, this);
    beschriftung_->setFixedWidth(beschriftungsBreite);
    kelvoTooltip(beschriftung_, label);
    reihe->addWidget(beschriftung_);

    schieber_ = new QSlider(Qt::Horizontal, this);
    schieber_->setRange(0, schieberSchritte);
    schieber_->setAccessibleName(label);
    schieber_->setFocusPolicy(Qt::StrongFocus);
    schieber_->setFixedHeight(hoehe);
    reihe->addWidget(schieber_, 1);

    KelvoNumberField::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                      std::nullopt, {});
    e.fixedSuffix = einheit;
    e.range = bereich;
    e.scrubStep = schritt;
    e.accessibilityLabel = label;
    e.step = schritt;
    feld_ = new KelvoNumberField(wert, std::move(e), this);
    feld_->setFixedWidth(feldBreite);
    reihe->addWidget(feld_);

    // Whether a flag was given at construction decides if there is a marker. setKeyframe returns
    // early without a flag, so it doesn't reach a null `marker_`.
    if (keyframe_) {
        marker_ = new Marker(this);
        KelvoZugangsMarken::einrichten(marker_);
        const QString text = QString::fromStdString(L10n::resolve("parameter.keyframe"));
        kelvoTooltip(marker_, text);
        marker_->setAccessibleName(text + ' ' + label);
        KelvoZugangsMarken::setzeAusgewaehlt(marker_, *keyframe_);
        connect(marker_, &QAbstractButton::clicked, this,
                [this] { setKeyframe(!keyframe_.value_or(false)); });
        reihe->addWidget(marker_);
    } else {
        // A clear area, so rows with and without a marker line up their fields.
        auto* luecke = new QWidget(this);
        // Matches the marker's fixed width; the two have to change together.
        luecke->setFixedSize(16, hoehe);
        reihe->addWidget(luecke);
    }

    connect(schieber_, &QSlider::valueChanged, this, [this](int position) {
        // zeigeSchieber also triggers this signal. Unguarded, the rounded position would overwrite
        // the exact value: with 100 steps over 0 to 10, a typed 3.14 sets position 31 and would
        // come back as 3.1.
        if (zeigt_) return;
        // Written as the slider stands, not rounded to the step.
        const double neu = bereich_.untere + (bereich_.obere - bereich_.untere) * position / schieberSchritte;
        if (neu == wert_) return;
        wert_ = neu;
        feld_->setPoints(neu);
        emit wertGeaendert(neu);
    });
    // Brackets a slider drag with true and false. Changes made in the number field are reported
    // through wertGeaendert alone, without this bracket.
    connect(schieber_, &QSlider::sliderPressed, this, [this] {
        if (beiBearbeitung_) beiBearbeitung_(true);
    });
    connect(schieber_, &QSlider::sliderReleased, this, [this] {
        if (beiBearbeitung_) beiBearbeitung_(false);
    });
    // The field is the source here, so only the slider has to follow.
    connect(feld_, &KelvoNumberField::pointsChanged, this, [this](double neu) {
        wert_ = neu;
        zeigeSchieber();
        emit wertGeaendert(neu);
    });
    // Places the slider for the initial value; `zeigt_` keeps `wert_` exact even if it falls
    // between two positions.
    zeigeSchieber();
}

// Runs clockwise from the top corner. Closing the path gives that corner a mitred join like the
// others, not two loose line ends.
QPainterPath KelvoParameterRow::raute(const QRectF& r) {
    QPainterPath pfad;
    pfad.moveTo(r.center().x(), r.top());
    pfad.lineTo(r.right(), r.center().y());
    pfad.lineTo(r.center().x(), r.bottom());
    pfad.lineTo(r.left(), r.center().y());
    pfad.closeSubpath();
    return pfad;
}

// Stores the value as given, even outside the range; zeigeSchieber clamps just the slider's
// position. The row emits nothing here itself, since the caller already knows the value.
void KelvoParameterRow::setWert(double wert) {
    if (wert == wert_) return;
    wert_ = wert;
    feld_->setPoints(wert);
    zeigeSchieber();
}

// An unchanged flag emits nothing. The new state is stored before the signal, so a listener that
// asks the row gets the new one.
void KelvoParameterRow::setKeyframe(bool gesetzt) {
    if (!keyframe_ || *keyframe_ == gesetzt) return;
    keyframe_ = gesetzt;
    KelvoZugangsMarken::setzeAusgewaehlt(marker_, gesetzt);
    marker_->update();
    emit keyframeGeaendert(gesetzt);
}

void KelvoParameterRow::zeigeSchieber() {
    const double spanne = bereich_.obere - bereich_.untere;
    // With a range of 10 to 30, 15 gives 5 / 20 = 0.25 and 50 is clamped to give 1. An empty or
    // reversed range or a non-finite value puts the slider at 0, which avoids a division by zero
    // and a NaN in lround.
    const double anteil =
        spanne > 0 && std::isfinite(wert_) ? (bereich_.klemme(wert_) - bereich_.untere) / spanne : 0.0;
    // setValue emits valueChanged before it returns, so the flag has to be up around exactly this
    // call.
    zeigt_ = true;
    schieber_->setValue(static_cast<int>(std::lround(anteil * schieberSchritte)));
    zeigt_ = false;
}

} // namespace kelvo::ui

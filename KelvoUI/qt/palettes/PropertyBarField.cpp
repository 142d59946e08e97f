#include "KelvoUI/qt/palettes/PropertyBarField.hpp"

#include <cmath>
#include <optional>
#include <string>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/palettes/KelvoDezimalText.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

// One half of the mini stepper.
class PfeilKnopf : public QAbstractButton {
public:
    PfeilKnopf(KelvoGlyph glyph, QWidget* parent)
        : QAbstractButton(parent)
        , glyph_(glyph) {
        setFixedSize(11, 9);
        setFocusPolicy(Qt::TabFocus);
    }
    QSize sizeHint() const override { return {11, 9}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = kelvoTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        constexpr double seite = 8;
        painter.translate((width() - seite) / 2, (height() - seite) / 2);
        KelvoGlyphView::zeichne(painter, glyph_, false, seite,
                                qColor(isDown() ? theme.textPrimary : theme.textSecondary), theme);
    }

private:
    KelvoGlyph glyph_;
};

} // namespace

PropertyBarField::PropertyBarField(const QString& label, double value, std::optional<MeasurementUnit> unit,
                                   std::optional<QString> suffix, int fractionDigits,
                                   std::optional<double> step, std::function<void(double)> onChange,
                                   QWidget* parent)
    : QWidget(parent)
    , value_(value)
    , unit_(unit)
    , suffix_(std::move(suffix))
    , fractionDigits_(std::max(0, fractionDigits))
    , step_(step)
    , onChange_(std::move(onChange)) {
    setFont(kelvoFont(DesignTokens::Typography::caption));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(4);
    auto* beschriftung = new KelvoThemenText(label, &DesignTokens::Theme::textSecondary, this);
    zeile->addWidget(beschriftung, 0, Qt::AlignVCenter);

    eingabe_ = new QLineEdit(this);
    eingabe_->setFixedWidth(feldBreite);
    eingabe_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eingabe_->setFont(kelvoFont(DesignTokens::Typography::fieldValue));
    eingabe_->setAccessibleName(label);
    eingabe_->setFocusPolicy(Qt::StrongFocus);
    eingabe_->setEnabled(static_cast<bool>(onChange_));
    connect(eingabe_, &QLineEdit::returnPressed, this, &PropertyBarField::commit);
    zeile->addWidget(eingabe_, 0, Qt::AlignVCenter);

    if (step_ && onChange_) {
        auto* stepper = new QWidget(this);
        stepper->setAccessibleName(label);
        auto* spalte = new QVBoxLayout(stepper);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(0);
        hoch_ = new PfeilKnopf(KelvoGlyph::caretUp, stepper);
        runter_ = new PfeilKnopf(KelvoGlyph::caretDown, stepper);
        hoch_->setAccessibleName(label);
        runter_->setAccessibleName(label);
        spalte->addWidget(hoch_);
        spalte->addWidget(runter_);
        // Steps in the value's own units: a point more, whatever the display unit.
        connect(hoch_, &QAbstractButton::clicked, this, [this] { onChange_(value_ + *step_); });
        connect(runter_, &QAbstractButton::clicked, this, [this] { onChange_(value_ - *step_); });
        zeile->addWidget(stepper, 0, Qt::AlignVCenter);
    }

    einheit_ = new KelvoThemenText(QString(), &DesignTokens::Theme::textSecondary, this);
    zeile->addWidget(einheit_, 0, Qt::AlignVCenter);
    schreibeText();
}

QString PropertyBarField::displayText(double value, std::optional<MeasurementUnit> unit, int fractionDigits) {
    const double zahl = unit ? toUnit(*unit, value) : value;
    return QString::fromStdString(formatNumber(zahl, std::max(0, fractionDigits)));
}

std::optional<double> PropertyBarField::commitWert(const QString& text, std::optional<MeasurementUnit> unit) {
    QString punkte = text;
    punkte.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::string roh = punkte.toStdString();
    const auto zahl = leseDezimal(roh);
    if (!zahl) return std::nullopt;
    return unit ? *zahl * pointsPerUnit(*unit) : *zahl;
}

void PropertyBarField::setValue(double value) {
    if (value == value_) return;
    value_ = value;
    schreibeText();
}

void PropertyBarField::setUnit(std::optional<MeasurementUnit> unit) {
    if (unit == unit_) return;
    unit_ = unit;
    schreibeText();
}

void PropertyBarField::commit() {
    if (!onChange_) return;
    const auto neu = commitWert(eingabe_->text(), unit_);
    if (!neu) {
        eingabe_->setText(displayText(value_, unit_, fractionDigits_));
        return;
    }
    // The typed text stays until the owner passes a changed value back.
    onChange_(*neu);
}

QString PropertyBarField::einheitText() const {
    return einheit_->text();
}

void PropertyBarField::schreibeText() {
    eingabe_->setText(displayText(value_, unit_, fractionDigits_));
    if (unit_)
        einheit_->setText(QString::fromStdString(suffix(*unit_)));
    else
        einheit_->setText(suffix_.value_or(QString()));
    einheit_->setVisible(!einheit_->text().isEmpty());
}

} // namespace kelvo::ui

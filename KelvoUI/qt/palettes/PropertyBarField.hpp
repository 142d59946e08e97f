// A labelled numeric field of a floating bar: the label, a 56 px text field, an optional stepper and
// the unit's suffix (or the caller's own suffix without a unit). The value is in points with a unit,
// in the caller's own unit without one. Typing calls nothing; Return commits the text, once, with a
// comma or a point as decimal separator; text that is no number is replaced by the current value.
#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "KelvoUI/localisation/MeasurementUnit.hpp"

class QLineEdit;
class QAbstractButton;

namespace kelvo::ui {

class KelvoThemenText;

class PropertyBarField : public QWidget {
    Q_OBJECT
public:
    static constexpr int feldBreite = 56;

    PropertyBarField(const QString& label, double value, std::optional<MeasurementUnit> unit,
                     std::optional<QString> suffix, int fractionDigits, std::optional<double> step,
                     std::function<void(double)> onChange, QWidget* parent = nullptr);

    // The value divided into the unit, written with `fractionDigits` decimals and a point.
    static QString displayText(double value, std::optional<MeasurementUnit> unit, int fractionDigits);
    // The text read as a number (commas as points) and turned into the value's units; none when it
    // is no finite number.
    static std::optional<double> commitWert(const QString& text, std::optional<MeasurementUnit> unit);

    double value() const { return value_; }
    // A changed value (or unit) rewrites the text, also over typing that was never committed.
    void setValue(double value);
    std::optional<MeasurementUnit> unit() const { return unit_; }
    void setUnit(std::optional<MeasurementUnit> unit);
    // What Return does.
    void commit();

    QLineEdit* eingabe() const { return eingabe_; }
    // Null without step or without onChange.
    QAbstractButton* hoch() const { return hoch_; }
    QAbstractButton* runter() const { return runter_; }
    // The trailing text; empty when there is none.
    QString einheitText() const;

private:
    void schreibeText();

    double value_;
    std::optional<MeasurementUnit> unit_;
    std::optional<QString> suffix_;
    int fractionDigits_;
    std::optional<double> step_;
    std::function<void(double)> onChange_;
    QLineEdit* eingabe_;
    QAbstractButton* hoch_ = nullptr;
    QAbstractButton* runter_ = nullptr;
    KelvoThemenText* einheit_;
};

} // namespace kelvo::ui

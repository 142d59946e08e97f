// A caption and a switch: on one line when the whole caption and the switch fit, else the caption
// wraps above the switch.
#pragma once

#include <optional>

#include <QWidget>

namespace kelvo::ui {

class KelvoBeschriftung;
class KelvoSchalter;

class KelvoToggleRow : public QWidget {
    Q_OBJECT
public:
    // The tooltip is `help` when given, else the label.
    KelvoToggleRow(const QString& label, bool isOn, std::optional<QString> help, QWidget* parent = nullptr);

    bool isOn() const;
    // A change from outside; emits nothing.
    void setOn(bool on);
    KelvoSchalter* schalter() const { return schalter_; }
    KelvoBeschriftung* beschriftung() const { return beschriftung_; }
    bool istGestapelt() const;

signals:
    void toggled(bool on);

private:
    KelvoBeschriftung* beschriftung_;
    KelvoSchalter* schalter_;
};

} // namespace kelvo::ui

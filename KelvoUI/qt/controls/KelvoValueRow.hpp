// A read-only caption and value: on one line with the value at the trailing edge when both fit
// whole, else the value on its own line below the caption. The value's tooltip repeats it.
#pragma once

#include <QWidget>

namespace kelvo::ui {

class KelvoBeschriftung;

class KelvoValueRow : public QWidget {
    Q_OBJECT
public:
    KelvoValueRow(const QString& label, const QString& value, QWidget* parent = nullptr);

    void setValue(const QString& value);
    KelvoBeschriftung* beschriftung() const { return beschriftung_; }
    KelvoBeschriftung* wert() const { return wert_; }
    bool istGestapelt() const;

private:
    KelvoBeschriftung* beschriftung_;
    KelvoBeschriftung* wert_;
};

} // namespace kelvo::ui

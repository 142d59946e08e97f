// A labelled read-only value of a floating bar: the value on one line in equal-width digits, cut in
// the middle when it does not fit.
#pragma once

#include <QWidget>

namespace kelvo::ui {

class PropertyBarText : public QWidget {
    Q_OBJECT
public:
    PropertyBarText(const QString& label, const QString& value, QWidget* parent = nullptr);

    QString value() const;
    // The value as it is drawn at the current width.
    QString gezeigterWert() const;
    void setValue(const QString& value);

private:
    class Wert;
    Wert* wert_;
};

} // namespace kelvo::ui

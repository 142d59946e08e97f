// One inspector row: a label 64 px wide (cut at the tail, the whole text in its tooltip) and the
// control filling the rest, 20 px high, 4 px apart.
#pragma once

#include <QWidget>

namespace kelvo::ui {
class KelvoBeschriftung;
}

namespace kelvo::app {

class InspektorFeldZeile : public QWidget {
    Q_OBJECT
public:
    // Takes the content over; the title becomes its accessible name.
    InspektorFeldZeile(const QString& titel, QWidget* inhalt, QWidget* parent = nullptr);

    ui::KelvoBeschriftung* beschriftung() const { return beschriftung_; }
    QWidget* inhalt() const { return inhalt_; }

private:
    ui::KelvoBeschriftung* beschriftung_;
    QWidget* inhalt_;
};

} // namespace kelvo::app

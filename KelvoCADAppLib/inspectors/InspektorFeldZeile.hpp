// One inspector row: a label at least 64 px wide and as wide as the longest label among the rows
// beside it (never cut; the whole text also in its tooltip) and the control filling the rest, 20 px
// high, 4 px apart.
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

protected:
    bool event(QEvent* e) override;

private:
    ui::KelvoBeschriftung* beschriftung_;
    QWidget* inhalt_;
};

} // namespace kelvo::app

// The swatch grid of the material and pattern pickers: adaptive columns of at least a minimum width
// that share the row evenly, tiles centred in their cells, rows a fixed distance apart.
#pragma once

#include <vector>

#include <QWidget>

namespace kelvo::app {

class KachelGitter : public QWidget {
    Q_OBJECT
public:
    KachelGitter(int mindestSpalte, int abstand, QWidget* parent = nullptr);

    // Takes the tiles over; the previous ones are deleted.
    void setzeKacheln(std::vector<QWidget*> kacheln);
    const std::vector<QWidget*>& kacheln() const { return kacheln_; }
    int spalten() const { return spaltenFuer(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int spaltenFuer(int breite) const;
    int zeilenHoehe() const;
    void ordneAn();

    int mindestSpalte_;
    int abstand_;
    std::vector<QWidget*> kacheln_;
};

} // namespace kelvo::app

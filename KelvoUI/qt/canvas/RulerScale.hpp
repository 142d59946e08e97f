// One ruler strip: tick marks and labels for one axis from the display unit and the zoom. It keeps no
// state of its own; the canvas's owner passes every value in.
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "KelvoUI/localisation/MeasurementUnit.hpp"

namespace kelvo::ui {

class RulerScale : public QWidget {
    Q_OBJECT
public:
    enum class Axis { horizontal, vertical };

    struct Marke {
        double position; // along the ruler, from its start
        double wert;     // in ruler units, before the label factor
        bool haupt;      // longer and labelled
        bool operator==(const Marke&) const = default;
    };

    // The thickness across the ruler.
    static constexpr int dicke = 20;

    // `punkteProEinheit` replaces unit × scale (the scale is then ignored); `beschriftungsFaktor`
    // turns a tick value into its label number.
    RulerScale(Axis axis, MeasurementUnit unit, double scale, double originOffset,
               std::optional<double> markerPosition, bool invertiert, std::optional<double> punkteProEinheit,
               double beschriftungsFaktor, QWidget* parent = nullptr);

    Axis axis() const { return axis_; }
    void setUnit(MeasurementUnit unit);
    void setScale(double scale);
    void setOriginOffset(double originOffset);
    void setMarkerPosition(std::optional<double> markerPosition);
    void setPunkteProEinheit(std::optional<double> punkteProEinheit);
    void setBeschriftungsFaktor(double faktor);

    // Screen points per ruler unit.
    double punkteJeEinheit() const;
    // Whole ruler units between neighbouring ticks: 1, or the smallest power of two that puts them at
    // least 6 points apart.
    int schritt() const;
    // The ticks of a ruler of this length, up to 1 point beyond either end; none for 0.01 points per
    // unit or less.
    std::vector<Marke> marken(double laenge) const;
    QStringList hauptbeschriftungen(double laenge) const;
    // The value rounded to six decimals, then whole digits or one decimal, always with a point.
    static QString beschriftung(double wert, double faktor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Axis axis_;
    MeasurementUnit unit_;
    double scale_;
    double originOffset_;
    std::optional<double> markerPosition_;
    bool invertiert_;
    std::optional<double> punkteProEinheit_;
    double beschriftungsFaktor_;
};

} // namespace kelvo::ui

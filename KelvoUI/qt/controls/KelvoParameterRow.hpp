// One numeric parameter on a 20 px line: its name, a slider over the range, a number field for exact
// input and, for animatable parameters, a diamond that shows and toggles the keyframe flag. The row
// mirrors the owner's value: changes leave as signals, the owner's own changes come in by setters.
// The slider shows the value clamped into the range; the field shows it as it stands.
#pragma once

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QPainterPath>
#include <QWidget>

#include "KelvoUI/qt/controls/KelvoNumberField.hpp"

class QSlider;

namespace kelvo::ui {

class KelvoBeschriftung;

class KelvoParameterRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int hoehe = 20;
    static constexpr int beschriftungsBreite = 92;
    static constexpr int feldBreite = 72;
    // Integer steps of the slider across the range.
    static constexpr int schieberSchritte = 10000;

    // Without `keyframe` the parameter is not animatable and a 16 px gap takes the marker's place.
    // `beiBearbeitung` hears true when a slider drag begins and false when it ends.
    KelvoParameterRow(const QString& label, double wert, KelvoBereich bereich,
                      const std::optional<QString>& einheit, double schritt, std::optional<bool> keyframe,
                      std::function<void(bool)> beiBearbeitung, QWidget* parent = nullptr);

    // The diamond inscribed in the rectangle: top, right, bottom and left edge middles, closed.
    static QPainterPath raute(const QRectF& rechteck);

    double wert() const { return wert_; }
    void setWert(double wert);
    std::optional<bool> keyframe() const { return keyframe_; }
    // Ignored for a row that is not animatable.
    void setKeyframe(bool gesetzt);
    bool animierbar() const { return keyframe_.has_value(); }

    QSlider* schieber() const { return schieber_; }
    KelvoNumberField* feld() const { return feld_; }
    KelvoBeschriftung* beschriftung() const { return beschriftung_; }
    // Null when the row is not animatable.
    QAbstractButton* marker() const { return marker_; }

signals:
    void wertGeaendert(double wert);
    void keyframeGeaendert(bool gesetzt);

private:
    void zeigeSchieber();

    QString label_;
    double wert_;
    KelvoBereich bereich_;
    std::optional<bool> keyframe_;
    std::function<void(bool)> beiBearbeitung_;
    KelvoBeschriftung* beschriftung_ = nullptr;
    QSlider* schieber_ = nullptr;
    KelvoNumberField* feld_ = nullptr;
    QAbstractButton* marker_ = nullptr;
    bool zeigt_ = false;
};

} // namespace kelvo::ui

// The single-line numeric entry: a value in points shown and read in a display unit (or as it stands
// without one), changed by typing, arrow keys and buttons, dragging across the field, or a menu of
// presets; every change clamped to an optional range, `onCommit` called when a change is final.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "KelvoUI/localisation/MeasurementUnit.hpp"

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace kelvo::ui {

// A closed range of values; clamping takes the lower bound first.
struct KelvoBereich {
    KelvoBereich(double untere, double obere)
        : untere(untere)
        , obere(obere) {}

    double untere;
    double obere;
    double klemme(double wert) const;
    bool operator==(const KelvoBereich&) const = default;
};

class KelvoNumberField : public QWidget {
    Q_OBJECT
public:
    // Made from all its values in this order; none has a default.
    struct Einstellungen {
        Einstellungen(std::optional<MeasurementUnit> unit, std::optional<QString> fixedSuffix,
                      std::optional<KelvoBereich> range, double scrubStep, std::function<void()> onCommit,
                      std::optional<QString> accessibilityLabel, std::optional<double> step,
                      std::vector<double> presets)
            : unit(unit)
            , fixedSuffix(std::move(fixedSuffix))
            , range(range)
            , scrubStep(scrubStep)
            , onCommit(std::move(onCommit))
            , accessibilityLabel(std::move(accessibilityLabel))
            , step(step)
            , presets(std::move(presets)) {}

        // Display unit; without one the value is shown and read as it stands.
        std::optional<MeasurementUnit> unit;
        // Shown after the number instead of the unit's own suffix.
        std::optional<QString> fixedSuffix;
        std::optional<KelvoBereich> range;
        // Change of the value per 3 pixels of horizontal drag.
        double scrubStep;
        std::function<void()> onCommit;
        // Accessible name and placeholder; also names the presets menu.
        std::optional<QString> accessibilityLabel;
        // Arrow step; without it there are no arrow buttons and no arrow-key stepping.
        std::optional<double> step;
        // In the display unit (the field's own without a unit); empty = no menu.
        std::vector<double> presets;
    };

    KelvoNumberField(double points, Einstellungen einstellungen, QWidget* parent = nullptr);

    double points() const { return punkte_; }
    // A change from outside: the shown text follows unless the field is being edited.
    void setPoints(double points);
    // A change from outside that replaces the shown text even while the field is being edited.
    void replacePoints(double points);
    const Einstellungen& einstellungen() const { return einstellungen_; }
    bool isEditing() const { return isEditing_; }

    // The typed text read into the value's units (points with a unit); none when it is no number.
    static std::optional<double> parse(const QString& text, std::optional<MeasurementUnit> unit,
                                       const std::optional<QString>& fixedSuffix);
    // The value as the field shows it, with `dezimal` as the separator.
    static QString anzeigeText(double points, std::optional<MeasurementUnit> unit, const QString& dezimal);
    // The separator of the user's locale ("," when it has none).
    static QString dezimalTrenner();
    // The fixed suffix, else the unit's localised suffix, else empty.
    static QString suffixText(std::optional<MeasurementUnit> unit, const std::optional<QString>& fixedSuffix);

    // One arrow step in direction +1 or −1, ten with Shift; nothing without a step.
    void schritt(double richtung, bool mitShift);
    QString vorgabenName() const;

    QLineEdit* eingabe() const { return eingabe_; }
    // Null when the field has none.
    QToolButton* vorgabenKnopf() const { return vorgaben_; }
    QMenu* vorgabenMenue() const { return menue_; }
    QWidget* hochKnopf() const { return hoch_; }
    QWidget* runterKnopf() const { return runter_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The field stored a new value (typed, stepped, scrubbed or chosen).
    void pointsChanged(double points);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString angezeigt() const;
    void zeigeWert();
    void uebernehmen();
    void speichere(double wert);
    void waehleVorgabe(double vorgabe);
    void commitMelden();
    bool scrubDruck(QMouseEvent* event);
    bool scrubBewegung(QMouseEvent* event);
    bool scrubEnde(QMouseEvent* event);

    double punkte_;
    Einstellungen einstellungen_;
    QLineEdit* eingabe_ = nullptr;
    QLabel* suffix_ = nullptr;
    QToolButton* vorgaben_ = nullptr;
    QMenu* menue_ = nullptr;
    QWidget* hoch_ = nullptr;
    QWidget* runter_ = nullptr;
    bool isEditing_ = false;
    // Typed into since the field last put its text up; without it focus-out and Return commit nothing.
    bool getippt_ = false;
    struct Scrub {
        QPointF start;
        double startWert = 0;
        bool aktiv = false;
    };
    std::optional<Scrub> scrub_;
};

} // namespace kelvo::ui

// Rulers above and to the left of any canvas content, with a corner square that opens the ruler
// settings on a double click. Unit, scale, origin and visibility are the owner's values; a change in
// the settings reaches the rulers only when the owner passes its updated values back in.
#pragma once

#include <optional>

#include <QPointF>
#include <QWidget>

#include "KelvoUI/localisation/MeasurementUnit.hpp"
#include "KelvoUI/qt/canvas/CanvasRulerSettings.hpp"

class QFrame;

namespace kelvo::ui {

class RulerScale;
class RulerSettingsForm;

// The square between the two rulers.
class RulerCorner : public QWidget {
    Q_OBJECT
public:
    explicit RulerCorner(std::optional<CanvasRulerSettings> einstellungen, QWidget* parent = nullptr);

    bool einstellungenOffen() const;
    // Opens the settings as a popup below the square; nothing without settings.
    void oeffnen();
    // The open popup's form, else null.
    RulerSettingsForm* formular() const;

    // The accessible press action.
    Q_INVOKABLE void drueckeZugaenglich() { oeffnen(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::optional<CanvasRulerSettings> einstellungen_;
    QFrame* popup_ = nullptr;
};

class CanvasRulerFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int thickness = 20;

    // `contentOrigin` is where the value 0 lies on each axis, in the content's own coordinates; the
    // frame takes ownership of `content`.
    CanvasRulerFrame(MeasurementUnit unit, double scale, QPointF contentOrigin, bool showsRulers,
                     std::optional<QPointF> mouseLocation, std::optional<CanvasRulerSettings> einstellungen,
                     QWidget* content, QWidget* parent = nullptr);

    void setUnit(MeasurementUnit unit);
    void setScale(double scale);
    void setContentOrigin(QPointF origin);
    void setShowsRulers(bool shows);
    void setMouseLocation(std::optional<QPointF> location);

    RulerScale* horizontalRuler() const { return oben_; }
    RulerScale* verticalRuler() const { return links_; }
    RulerCorner* corner() const { return ecke_; }
    QWidget* content() const { return content_; }

private:
    RulerCorner* ecke_;
    RulerScale* oben_;
    RulerScale* links_;
    QWidget* content_;
};

} // namespace kelvo::ui

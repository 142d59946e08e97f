// The bounding frame of one selected item with eight resize handles, an optional rotation anchor and
// an optional double-click area. It owns nothing: each drag becomes a proposed frame or angle for the
// owner, and the overlay keeps showing the frame it is given until the owner passes a new one.
//
// Content units are the canvas's; the widget shows them at `zoomScale` pixels per unit from its own
// top-left corner, so sizes meant to look the same at every zoom are pixels divided by the zoom.
// Presses outside the handles, the anchor and the double-click area are ignored and go on to the
// parent, so the overlay belongs inside the canvas it covers.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

namespace kelvo::ui {

class SelectionHandlesOverlay : public QWidget {
    Q_OBJECT
public:
    enum class Handle { topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight };
    static constexpr std::array<Handle, 8> allHandles{Handle::topLeft, Handle::top,        Handle::topRight,
                                                      Handle::left,    Handle::right,      Handle::bottomLeft,
                                                      Handle::bottom,  Handle::bottomRight};

    using OnFrameChange = std::function<void(const QRectF& frame, bool ended)>;
    // Radians.
    using OnRotationChange = std::function<void(double angle, bool ended)>;
    using OnDoubleClick = std::function<void()>;

    // Screen sizes in pixels.
    static constexpr double handleScreenSize = 8;
    static constexpr double hitPadding = 4;
    static constexpr double lineScreenWidth = 1.5;
    static constexpr double anchorScreenDistance = 18;
    static constexpr double minimumZoom = 0.01;

    // An empty `onRotationChange` means no anchor, an empty `onDoubleClick` no double-click area.
    SelectionHandlesOverlay(const QRectF& frame, double zoomScale, bool showsRotationAnchor,
                            const QSizeF& minimumSize, OnFrameChange onFrameChange,
                            OnRotationChange onRotationChange, OnDoubleClick onDoubleClick,
                            QWidget* parent = nullptr);

    QRectF frame() const { return frame_; }
    void setFrame(const QRectF& frame);
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double zoomScale);
    bool hasRotationAnchor() const { return showsRotationAnchor_ && static_cast<bool>(onRotationChange_); }
    bool hasDoubleClickArea() const { return static_cast<bool>(onDoubleClick_); }
    std::optional<QRectF> dragStartFrame() const { return dragStartFrame_; }

    // The zoom as stored: at least 0.01, and 0.01 for NaN.
    static double gueltigerZoom(double zoomScale);
    // Fractions of the frame where the handle sits, and the fraction of the side that stays put.
    static QPointF anteil(Handle handle);
    static QPointF gegenAnteil(Handle handle);
    // The drawn square of a handle in content units; the hit square adds `hitPadding` on every side.
    static QRectF handleRect(Handle handle, const QRectF& frame, double zoomScale);
    static QRectF hitRect(Handle handle, const QRectF& frame, double zoomScale);
    // Centre of the anchor circle, above the top edge's middle.
    static QPointF anchorPoint(const QRectF& frame, double zoomScale);

    // One step of a handle drag from the frame at the drag's start and the total translation.
    static QRectF resized(Handle handle, const QRectF& base, const QPointF& translation,
                          const QSizeF& minimumSize);
    // 0 straight above the centre, clockwise on screen, −π…π.
    static double rotationAngle(const QRectF& frame, const QPointF& location);

    // The widget position of a content point, and back.
    QPointF aufBildschirm(const QPointF& inhalt) const { return inhalt * zoomScale_; }
    QPointF imInhalt(const QPointF& bildschirm) const { return bildschirm / zoomScale_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Zug {
        std::optional<Handle> handle; // none: the anchor
        QPointF start;
    };
    std::optional<Handle> handleUnter(const QPointF& inhalt) const;
    bool ankerUnter(const QPointF& inhalt) const;
    void schritt(const QPointF& inhalt, bool ended);

    QRectF frame_;
    double zoomScale_;
    bool showsRotationAnchor_;
    QSizeF minimumSize_;
    OnFrameChange onFrameChange_;
    OnRotationChange onRotationChange_;
    OnDoubleClick onDoubleClick_;
    std::optional<QRectF> dragStartFrame_;
    std::optional<Zug> zug_;
};

} // namespace kelvo::ui

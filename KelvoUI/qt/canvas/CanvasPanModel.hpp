// The pan state of a canvas moved by space-bar dragging: the enclosing scroll area when there is one,
// else an offset the canvas applies to its drawing.
#pragma once

#include <optional>

#include <QAbstractScrollArea>
#include <QObject>
#include <QPointer>
#include <QSizeF>

namespace kelvo::ui {

// Main thread only.
class CanvasPanModel : public QObject {
    Q_OBJECT
public:
    explicit CanvasPanModel(QSizeF offset, QObject* parent = nullptr);

    // Used only while no scroll area is known.
    QSizeF offset() const { return offset_; }
    // Weak.
    QAbstractScrollArea* scrollView() const { return scrollView_; }
    void setScrollView(QAbstractScrollArea* bereich) { scrollView_ = bereich; }
    // The total translation last seen in the current drag; none between drags.
    std::optional<QSizeF> letzteTranslation() const { return letzteTranslation_; }

    // Moves the visible area with a drag step: the scroll origin against it (kept inside the
    // document), else the offset by it.
    void translate(QSizeF schritt);
    // Offset zero; the scroll area stays where it is.
    void reset();
    // The first translation of a drag is only remembered; later ones move by what is new.
    void zugFortsetzen(QSizeF translation);
    void zugBeenden() { letzteTranslation_.reset(); }

signals:
    void offsetChanged(QSizeF offset);

private:
    QSizeF offset_;
    QPointer<QAbstractScrollArea> scrollView_;
    std::optional<QSizeF> letzteTranslation_;
};

} // namespace kelvo::ui

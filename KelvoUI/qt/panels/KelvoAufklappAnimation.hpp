// The 0.15 s ease-in-out change of a section's height when its content is shown or hidden. The state
// changes at once (the content is shown or hidden before the animation starts); only the height
// follows: growing clips the new content, shrinking lays a picture of the old content over the
// closing gap.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>

class QLabel;
class QVariantAnimation;
class QWidget;

namespace kelvo::ui {

class KelvoAufklappAnimation : public QObject {
    Q_OBJECT
public:
    static constexpr int dauerMs = 150;

    explicit KelvoAufklappAnimation(QWidget* ziel);
    ~KelvoAufklappAnimation() override;

    // Before the change: the height now and, while it is visible, a picture of the content that may go.
    void vorher(QWidget* inhalt);
    // After the change: runs from the old height to the one the widget now asks for. Nothing for a
    // widget not on screen or without a change of height.
    void starten();
    // Jumps to the end (a further change arrives, or the widget goes).
    void beenden();

    QVariantAnimation* animation() const { return animation_; }
    bool laeuft() const;

private:
    int zielHoehe() const;

    QWidget* ziel_;
    QVariantAnimation* animation_;
    int alteHoehe_ = -1;
    QPixmap altesBild_;
    QRect alterOrt_;
    QPointer<QLabel> bild_;
};

} // namespace kelvo::ui

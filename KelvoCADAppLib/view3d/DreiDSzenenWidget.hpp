// The 3D scene view: draws the scene of its DreiDSzenenAnsicht with OpenGL 3.3 core, fits the scene
// camera to its size until the user moves the camera, turns the camera itself (left drag orbits,
// middle drag pans, the wheel and a pinch zoom), hands left presses, clicks and Escape to its drag controller
// first, and opens the context menu on a right click that did not move.
#pragma once

#include "KelvoCADAppLib/view3d/DreiDSzenenAnsicht.hpp"
#include "KelvoCADAppLib/view3d/DreiDZug.hpp"

#include <QElapsedTimer>
#include <QMenu>
#include <QOpenGLWidget>
#include <QPointer>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kelvo::render {
class SzenenZeichner;
}

namespace kelvo::app {

class DreiDSzenenWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    // Right clicks whose release lies this far or farther from the press are drags.
    static constexpr double menueSchwelle = 4;
    // A left press and release closer than this is a click (it selects).
    static constexpr double klickSchwelle = 3;

    explicit DreiDSzenenWidget(QWidget* parent = nullptr);
    ~DreiDSzenenWidget() override;

    DreiDSzenenAnsicht& ansicht() { return ansicht_; }

    // Builds the context menu on demand; the view pops it up.
    std::function<QMenu*()> kontextMenue;
    // Not owned; the owner clears it before it goes.
    DreiDZugSteuerung* zugSteuerung = nullptr;

    bool kameraSteuerung() const { return kameraSteuerung_; }
    // The menu opened last, while it is open.
    QMenu* offenesMenue() const { return offenesMenue_; }

    // The camera fit of a layout pass at the current size.
    void layoutDurchlauf();

    // How many of these views are shown with a scene they have not drawn yet. A window's first
    // sheet waits for them: opened before, it could not answer a key until that drawing is done.
    static int ungezeichnete();

    // Drawings this view has made: frames, and the steps of a big scene drawn between frames. A repaint
    // with nothing changed (another widget's, an expose, a publication that left the scene alone)
    // shows the last picture again without walking the scene.
    int gezeichneteBilder() const { return gezeichneteBilder_; }

    // The view's size in points, packed (width in the high half), for a scene build on another thread
    // to fit its camera to.
    std::shared_ptr<const std::atomic<std::uint64_t>> groesse() const { return groesse_; }
    static std::pair<int, int> entpackt(std::uint64_t gepackt) {
        return {static_cast<int>(gepackt >> 32), static_cast<int>(gepackt & 0xffffffffu)};
    }

signals:
    void kontextMenueGeoeffnet(QMenu* menue);

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ungezeichnetSetzen(bool ungezeichnet);
    struct Bildstand;
    Bildstand bildstandJetzt() const;
    // The steps of a big scene after its first frame, each in a turn of the event loop of its own.
    void schritt();
    void schrittPlanen(int ms);
    // Fences after the last drawing (0) and the one before (1): true while the driver has not finished it.
    bool zaunOffen(std::size_t welcher);
    void zaunSetzen();

    enum class Fuehrung { keine, drehen, schieben };
    bool zugLaeuft() const { return zugSteuerung && zugSteuerung->zugLaeuft(); }
    void kameraFuehren(QPointF nach);
    // Moves the camera along its line of sight to `faktor` times its distance from the target.
    void abstandMal(double faktor);

    DreiDSzenenAnsicht ansicht_;
    std::unique_ptr<render::SzenenZeichner> zeichner_;
    bool kameraSteuerung_ = true;
    std::optional<QPointF> rechtsZugStart_;
    std::optional<QPointF> linksDruck_;
    Fuehrung fuehrung_ = Fuehrung::keine;
    QPointF letzterPunkt_;
    QPointer<QMenu> offenesMenue_;
    bool ungezeichnet_ = false;
    bool layoutAusstehend_ = false;
    // What the framebuffer holds: the view's state and the pixel size it was drawn for.
    struct Bildstand {
        std::uint64_t stand = 0;
        int breite = 0, hoehe = 0;
        bool operator==(const Bildstand&) const = default;
    };
    std::optional<Bildstand> bildstand_;
    QTimer schrittUhr_;
    std::array<GLsync, 2> zaeune_{};
    // The next step shows what is drawn rather than drawing on.
    bool zeigen_ = false;
    // Since the window last showed this view's framebuffer.
    QElapsedTimer gezeigt_;
    int gezeichneteBilder_ = 0;
    std::shared_ptr<std::atomic<std::uint64_t>> groesse_ = std::make_shared<std::atomic<std::uint64_t>>(0);
};

} // namespace kelvo::app

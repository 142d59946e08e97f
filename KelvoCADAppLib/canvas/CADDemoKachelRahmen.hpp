// Where the canvas shows a tool's demonstration tile below the step bar: the tile fades in and out in
// 0.15 s with an ease-out curve. The tile itself comes from a factory; until the application's tile is
// plugged in, a plain stand-in names the tool and its first demonstration step.
#pragma once

#include "KelvoCAD/model/Werkzeug.hpp"

#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace kelvo::app {

class CADDemoKachelRahmen : public QWidget {
    Q_OBJECT
public:
    static constexpr int dauerMs = 150;

    // Builds the tile of a tool: it starts at its first step, 2.5 s per step.
    using Fabrik = std::function<QWidget*(cad::Werkzeug werkzeug, QWidget* parent)>;

    explicit CADDemoKachelRahmen(QWidget* parent = nullptr);

    void setzeFabrik(Fabrik fabrik) { fabrik_ = std::move(fabrik); }
    // Shows the tile of that tool (a new one when the tool differs), or lets it go with none.
    void zeige(std::optional<cad::Werkzeug> werkzeug);

    std::optional<cad::Werkzeug> werkzeug() const { return werkzeug_; }
    QWidget* kachel() const { return kachel_; }
    QPropertyAnimation* animation() const { return animation_; }
    // 0 … 1 while it comes or goes.
    double deckkraft() const;

    // The stand-in tile: the tool's icon and name and the title of its first demonstration step.
    static QWidget* platzhalter(cad::Werkzeug werkzeug, QWidget* parent);

private:
    Fabrik fabrik_;
    std::optional<cad::Werkzeug> werkzeug_;
    QWidget* kachel_ = nullptr;
    QGraphicsOpacityEffect* effekt_;
    QPropertyAnimation* animation_;
};

} // namespace kelvo::app

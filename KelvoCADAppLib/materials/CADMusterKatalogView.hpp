// The pattern picker: previews of the document's own cell patterns followed by the built-ins; a click
// gives the pattern to the target (a wall's cut hatch or a room's hatch) through the tool controller,
// or to a callback without a target. It keeps no state: the list follows the controller's document.
#pragma once

#include "KelvoCAD/patterns/CADMuster.hpp"

#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class KelvoThemaText;
}

namespace kelvo::app {

class BildKachel;
class KachelGitter;

class CADMusterKatalogView : public QWidget {
    Q_OBJECT
public:
    struct Ziel {
        enum class Art { wand, raum };
        Art art;
        UUID id;
        static Ziel wand(UUID id) { return {Art::wand, id}; }
        static Ziel raum(UUID id) { return {Art::raum, id}; }
        bool operator==(const Ziel&) const = default;

    private:
        // Made through the cases above only.
        Ziel(Art art_, UUID id_)
            : art(art_)
            , id(id_) {}
    };

    // The controller must outlive the view.
    CADMusterKatalogView(cad::CADWerkzeugController& controller, std::optional<Ziel> ziel,
                         std::function<void(const cad::CADMuster&)> onMusterGewaehlt,
                         QWidget* parent = nullptr);

    // The document's patterns in document order, then the pickable built-ins; not de-duplicated.
    std::vector<cad::CADMuster> alleMuster() const;
    std::vector<BildKachel*> kacheln() const;
    // Shown instead of the grid while there is no pattern at all.
    ui::KelvoThemaText* keineHinweis() const { return keine_; }

private:
    void neuAufbauen();
    void waehle(const cad::CADMuster& m);

    cad::CADWerkzeugController& controller_;
    std::optional<Ziel> ziel_;
    std::function<void(const cad::CADMuster&)> onMusterGewaehlt_;
    std::vector<cad::CADMuster> liste_;
    bool aufgebaut_ = false;
    QWidget* rollbereich_;
    KachelGitter* gitter_;
    ui::KelvoThemaText* keine_;
};

} // namespace kelvo::app

// Context menus of the plan, the inspector and the 3D view: the target a menu is for, its entries
// (a text key and an action on the controller) and the Qt menus showing them. An entry list is built
// fresh for every menu; values named "taken at build time" are read while the list is built. This
// entry is the shell's; the controller's context-bar entry of the same name is another type.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADAuswahl.hpp"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class QMenu;
class QWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

struct CADKontextZiel {
    enum class Art { wand, oeffnung, raum, symbol, koerper, polyeder, leereFlaeche, dreiD };
    Art art;
    // The element's id for the six element cases.
    UUID id;
    // The plan point of leereFlaeche.
    cad::CADPoint punkt;

    static CADKontextZiel element(Art art, const UUID& id) { return {art, id, {}}; }
    static CADKontextZiel leereFlaeche(const cad::CADPoint& p) { return {Art::leereFlaeche, {}, p}; }
    static CADKontextZiel dreiD() { return {Art::dreiD, {}, {}}; }

    // Same case and payload; the point compared exactly.
    bool operator==(const CADKontextZiel& o) const;

private:
    // Made through the cases above only.
    CADKontextZiel(Art art_, UUID id_, cad::CADPoint punkt_)
        : art(art_)
        , id(id_)
        , punkt(punkt_) {}
};

struct CADKontextEintrag {
    std::string titelSchluessel;
    std::function<void()> aktion;
};

// The target of a selection handle: walls, openings, rooms, symbols, bodies and polyhedra are their
// own; every other kind and no selection give the empty area at the origin.
CADKontextZiel cadKontextZiel(const std::optional<cad::CADAuswahl>& auswahl);
// The target under a plan point (hit tolerance 300 mm), else the empty area at the point.
CADKontextZiel cadKontextZiel(const cad::CADPoint& unter, const cad::CADWerkzeugController& controller);

// The entries of the target in menu order. Each entry holds the controller: it keeps one owned by a shared
// pointer alive; one that is not must outlive the entries.
std::vector<CADKontextEintrag> cadKontextEintraege(const CADKontextZiel& ziel,
                                                   cad::CADWerkzeugController& controller);

// One action per entry, titled (and accessibly named) with the entry's localised text. The menu is
// owned by `parent`.
QMenu* cadKontextmenue(const CADKontextZiel& ziel, cad::CADWerkzeugController& controller,
                       QWidget* parent = nullptr);

// The same entries as rows of 240 × 26 px (CADKontextmenueZeile), for the 3D view. Without a
// controller the menu is empty. The menu is owned by `parent`.
QMenu* cadKontextmenueZeilen(const CADKontextZiel& ziel, cad::CADWerkzeugController* controller,
                             QWidget* parent = nullptr);

} // namespace kelvo::app

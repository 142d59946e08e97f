// What a 3D drag works on: a whole body or polyhedron along an axis or about its vertical, one face of
// a body, one facet of a polyhedron, or one polyhedron vertex or edge along a fixed direction.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/operations/CADDreiDTypen.hpp"
#include "KelvoPlatform/UUID.hpp"

namespace kelvo::app {

struct CADDreiDZugZiel {
    enum class Art { verschieben, drehen, flaeche, polyederFlaeche, topoKnoten, topoKante };

    Art art;
    UUID id;                          // the body or polyhedron
    cad::CADDreiDAchse achse;         // verschieben
    cad::CADKoerper::Flaeche flaeche; // flaeche
    int index;                        // facet, vertex or edge
    cad::CADPoint3D richtung;         // topoKnoten, topoKante

    static CADDreiDZugZiel verschieben(UUID id, cad::CADDreiDAchse achse) {
        return {Art::verschieben, id, achse, {}, 0, {}};
    }
    static CADDreiDZugZiel drehen(UUID id) { return {Art::drehen, id, {}, {}, 0, {}}; }
    static CADDreiDZugZiel koerperFlaeche(UUID koerper, cad::CADKoerper::Flaeche flaeche) {
        return {Art::flaeche, koerper, {}, flaeche, 0, {}};
    }
    static CADDreiDZugZiel polyederFlaeche(UUID id, int flaeche) {
        return {Art::polyederFlaeche, id, {}, {}, flaeche, {}};
    }
    static CADDreiDZugZiel topoKnoten(UUID id, int knoten, cad::CADPoint3D richtung) {
        return {Art::topoKnoten, id, {}, {}, knoten, richtung};
    }
    static CADDreiDZugZiel topoKante(UUID id, int kante, cad::CADPoint3D richtung) {
        return {Art::topoKante, id, {}, {}, kante, richtung};
    }

    bool operator==(const CADDreiDZugZiel&) const = default;

private:
    // Made through the cases above only; a case's unused payload stays at its zero value.
    CADDreiDZugZiel(Art art_, UUID id_, cad::CADDreiDAchse achse_, cad::CADKoerper::Flaeche flaeche_,
                    int index_, cad::CADPoint3D richtung_)
        : art(art_)
        , id(id_)
        , achse(achse_)
        , flaeche(flaeche_)
        , index(index_)
        , richtung(richtung_) {}
};

} // namespace kelvo::app

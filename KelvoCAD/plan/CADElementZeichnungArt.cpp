#include "KelvoCAD/plan/CADElementZeichnungArt.hpp"

namespace kelvo::cad::elementzeichnung {

void LinienBild::zeichne(const CADLinie& linie, const Aussehen& a) {
    if (a.wie != Wie::normal) {
        imZustand_.emplace_back(&linie, a);
    } else if (a.buendeln) {
        gemeinsamStift_ = a.stift;
        CADElementZeichnung::linie(linie, {}, Wie::normal, f_, &gemeinsam_);
    } else {
        CADElementZeichnung::linie(linie, a.stift, Wie::normal, f_);
    }
}

void LinienBild::zeichne(const CADPolylinie& polylinie, const Aussehen& a) {
    if (a.wie != Wie::normal) {
        imZustand_.emplace_back(&polylinie, a);
    } else if (a.buendeln) {
        gemeinsamStift_ = a.stift;
        CADElementZeichnung::polylinie(polylinie, {}, Wie::normal, f_, &gemeinsam_);
    } else {
        CADElementZeichnung::polylinie(polylinie, a.stift, Wie::normal, f_);
    }
}

void LinienBild::ende() {
    CADElementZeichnung::buendel(gemeinsam_, gemeinsamStift_, f_);
    for (const auto& [element, a] : imZustand_) {
        if (const auto* const* linie = std::get_if<const CADLinie*>(&element))
            CADElementZeichnung::linie(**linie, a.stift, a.wie, f_);
        else
            CADElementZeichnung::polylinie(*std::get<const CADPolylinie*>(element), a.stift, a.wie, f_);
    }
    imZustand_.clear();
}

} // namespace kelvo::cad::elementzeichnung

// The inspector of each element kind, one row per kind: a kind without a row does not compile where
// the inspector panel picks one.
#pragma once

#include "KelvoCAD/model/CADAuswahl.hpp"
#include "KelvoCADAppLib/inspectors/BemassungsInspektor.hpp"
#include "KelvoCADAppLib/inspectors/BogenInspektor.hpp"
#include "KelvoCADAppLib/inspectors/CADKoerperInspektorView.hpp"
#include "KelvoCADAppLib/inspectors/CADPolyederInspektorView.hpp"
#include "KelvoCADAppLib/inspectors/DachInspektor.hpp"
#include "KelvoCADAppLib/inspectors/LinieInspektor.hpp"
#include "KelvoCADAppLib/inspectors/OeffnungsInspektor.hpp"
#include "KelvoCADAppLib/inspectors/PolylinienInspektor.hpp"
#include "KelvoCADAppLib/inspectors/RaumInspektor.hpp"
#include "KelvoCADAppLib/inspectors/ReferenzInspektor.hpp"
#include "KelvoCADAppLib/inspectors/SchnittInspektor.hpp"
#include "KelvoCADAppLib/inspectors/SymbolInspektor.hpp"
#include "KelvoCADAppLib/inspectors/TreppeInspektor.hpp"
#include "KelvoCADAppLib/inspectors/WandInspektor.hpp"

namespace kelvo::app {

// `View` is made from the controller and the element and refreshed with the element as the document
// now holds it, or (bodies and solids, which read the document themselves) made from the element's id
// and refreshed without one.
template <cad::CADAuswahl::Art A> struct InspektorArt;

template <> struct InspektorArt<cad::CADAuswahl::Art::wand> { using View = WandInspektor; };
template <> struct InspektorArt<cad::CADAuswahl::Art::oeffnung> { using View = OeffnungsInspektor; };
template <> struct InspektorArt<cad::CADAuswahl::Art::raum> { using View = RaumInspektor; };
template <> struct InspektorArt<cad::CADAuswahl::Art::linie> { using View = LinieInspektor; };
template <> struct InspektorArt<cad::CADAuswahl::Art::bogen> { using View = BogenInspektor; };
template <> struct InspektorArt<cad::CADAuswahl::Art::polylinie> { using View = PolylinienInspektor; };
template <> struct InspektorArt<cad::CADAuswahl::Art::symbol> { using View = SymbolInspektor; };
template <> struct InspektorArt<cad::CADAuswahl::Art::koerper> { using View = CADKoerperInspektorView; };
template <> struct InspektorArt<cad::CADAuswahl::Art::polyeder> { using View = CADPolyederInspektorView; };
template <> struct InspektorArt<cad::CADAuswahl::Art::treppe> { using View = TreppeInspektor; };
template <> struct InspektorArt<cad::CADAuswahl::Art::dach> { using View = DachInspektor; };
template <> struct InspektorArt<cad::CADAuswahl::Art::schnitt> { using View = SchnittInspektor; };
template <> struct InspektorArt<cad::CADAuswahl::Art::bemassung> { using View = BemassungsInspektor; };
template <> struct InspektorArt<cad::CADAuswahl::Art::referenz> { using View = ReferenzInspektor; };

} // namespace kelvo::app

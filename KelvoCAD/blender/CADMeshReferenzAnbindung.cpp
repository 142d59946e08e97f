/*
 * Fills the table that CADMeshReferenzDienste::standard() returns with plain functions and small
 * lambdas, so the controller side reaches the readers through that table.
 */
#include "KelvoCAD/blender/CADMeshReferenzAnbindung.hpp"

#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCAD/controller/CADMeshReferenzDienste.hpp"
#include "KelvoCAD/exchange/CADMeshReferenzImport.hpp"
#include "KelvoCAD/mesh/CADMeshSchnitt.hpp"

#include <mutex>

namespace kelvo::cad::CADMeshReferenzAnbindung {

void alsStandardAnbinden() {
    static std::once_flag einmal;
    // A caller that comes while another thread is filling the table waits here, so it does not go
    // on with half of the entries set.
    std::call_once(einmal, [] {
        namespace BF = CADBlenderFormate;
        auto& d = CADMeshReferenzDienste::standard();
        d.lesen = &CADMeshReferenzImport::lesen;
        d.einordnen = &BF::einordnen;
        d.nachlesen = [](const std::string& pfad, double massstab, const std::string& name,
                         const std::optional<std::string>& blender) {
            return BF::referenzLesen(pfad, massstab, name, blender);
        };
        // Passed as an exception_ptr, the error can be rethrown without knowing BF::Fehler.
        d.nachladeFehler = [](bool ohneQuelle) {
            return std::make_exception_ptr(BF::Fehler(ohneQuelle
                                                          ? BF::Fehler::Kind::referenzOhneQuelle
                                                          : BF::Fehler::Kind::referenzNichtImDokument));
        };
        d.schnitt = &CADMeshSchnitt::schnitt;
    });
}

} // namespace kelvo::cad::CADMeshReferenzAnbindung

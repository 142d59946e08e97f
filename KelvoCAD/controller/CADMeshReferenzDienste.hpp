// What the controller's mesh reference steps need from the readers above its layer: reading STL,
// OBJ and COLLADA bytes, merging a reference read elsewhere, reading a source again through Blender
// and cutting a mesh at a height. The subsystem that owns them fills the services once at start
// (CADMeshReferenzAnbindung::alsStandardAnbinden); the controller only calls them.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

struct CADMeshReferenzDienste {
    // The reader chosen by the extension of `quelle`; throws the reader's error.
    std::function<CADMeshReferenz(const std::vector<std::uint8_t>& daten, const std::string& name,
                                  const std::string& quelle)>
        lesen;
    // The list with the reference merged in (the first of the same source replaced in place).
    std::function<std::vector<CADMeshReferenz>(const CADMeshReferenz& neu,
                                               std::vector<CADMeshReferenz> liste)>
        einordnen;
    // Reads the source file again; throws the reading's error.
    std::function<CADMeshReferenz(const std::string& pfad, double massstab, const std::string& name,
                                  const std::optional<std::string>& blender)>
        nachlesen;
    // The error of a reload that cannot start: the reference is not in the document, or (ohneQuelle)
    // it names no source file.
    std::function<std::exception_ptr(bool ohneQuelle)> nachladeFehler;
    // Closed outlines of the mesh cut at height z.
    std::function<std::vector<std::vector<CADPoint>>(const CADMeshReferenz& referenz, double z)> schnitt;

    // The services every controller uses; empty until the owning subsystem fills them.
    static CADMeshReferenzDienste& standard();
    // The filled services; a call before they are filled is a broken set-up and ends the program
    // with a message naming it.
    static const CADMeshReferenzDienste& angebunden();
};

} // namespace kelvo::cad

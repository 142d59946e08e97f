// The Live Home 3D importer: the first XML entry of an ".lhzd" archive to a new document with
// storeys, walls, openings in the nearest wall, rooms and placeholder symbols. Each kind accepts
// several element and attribute names; elements of no known kind are counted by name.
#pragma once

#include "KelvoCAD/exchange/CADHeimplanerPlan.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/container/KelvoContainer.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kelvo::cad::CADLH3DImport {

class Fehler : public KelvoError {
public:
    enum class Kind {
        // not a ZIP archive
        keinLH3D = static_cast<int>(CADHeimplanerPlan::Ablehnung::keinArchiv),
        // no entry ending in ".xml", or it is not well-formed
        keinXML = static_cast<int>(CADHeimplanerPlan::Ablehnung::keinePlanDatei),
        // its elements nest deeper than CADXMLLauf::maxTiefe
        zuTief = static_cast<int>(CADHeimplanerPlan::Ablehnung::zuTief),
        // the entry or its tree is beyond the read limits, or memory ran out
        zuGross = static_cast<int>(CADHeimplanerPlan::Ablehnung::zuGross),
    };
    explicit Fehler(Kind kind);
    Kind kind;
    bool operator==(const Fehler& o) const { return kind == o.kind; }
};

struct Ergebnis {
    CADDocument dokument = CADDocument::neu("Unbenannt");
    int geschosse = 0;
    int waende = 0;
    int oeffnungen = 0;
    int raeume = 0;
    int symbole = 0;
    // Lower-cased element name → elements of no known kind.
    std::map<std::string, int> uebersprungen;
    // Lower-cased element name → elements of a known kind left out because a number or point they
    // need is beyond the model's limits (not those that lack one): losses, not unknown kinds.
    std::map<std::string, int> verluste;
    double einheitFaktor = 10;
};

// `einheitFaktor`: millimetres per length unit of the file.
Ergebnis importieren(const std::vector<std::uint8_t>& daten, double einheitFaktor,
                     const interop::ContainerReadLimits& grenzen = {});

} // namespace kelvo::cad::CADLH3DImport

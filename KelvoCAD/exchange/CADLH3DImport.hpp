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
#include <utility>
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
    CADDocument dokument;
    int geschosse;
    int waende;
    int oeffnungen;
    int raeume;
    int symbole;
    // Lower-cased element name → elements of no known kind.
    std::map<std::string, int> uebersprungen;
    // Lower-cased element name → elements of a known kind left out because a number or point they
    // need is beyond the model's limits (not those that lack one): losses, not unknown kinds.
    std::map<std::string, int> verluste;
    double einheitFaktor;

    Ergebnis(CADDocument dokument, int geschosse, int waende, int oeffnungen, int raeume, int symbole,
             std::map<std::string, int> uebersprungen, std::map<std::string, int> verluste,
             double einheitFaktor)
        : dokument(std::move(dokument))
        , geschosse(geschosse)
        , waende(waende)
        , oeffnungen(oeffnungen)
        , raeume(raeume)
        , symbole(symbole)
        , uebersprungen(std::move(uebersprungen))
        , verluste(std::move(verluste))
        , einheitFaktor(einheitFaktor) {}
};

// `einheitFaktor`: millimetres per length unit of the file.
Ergebnis importieren(const std::vector<std::uint8_t>& daten, double einheitFaktor);
// The same within other container limits than the usual ones (the tests' small ones).
Ergebnis importieren(const std::vector<std::uint8_t>& daten, double einheitFaktor,
                     const interop::ContainerReadLimits& grenzen);

} // namespace kelvo::cad::CADLH3DImport

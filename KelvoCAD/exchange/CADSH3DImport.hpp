// The Sweet Home 3D importer: "Home.xml" of a ".sh3d" archive to a new document with storeys,
// walls, openings in the nearest wall, rooms and placeholder symbols. Lengths are centimetres and
// the file's y axis points down.
#pragma once

#include "KelvoCAD/exchange/CADHeimplanerPlan.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/container/KelvoContainer.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad::CADSH3DImport {

class Fehler : public KelvoError {
public:
    enum class Kind {
        // not a ZIP archive
        keinSH3D = static_cast<int>(CADHeimplanerPlan::Ablehnung::keinArchiv),
        // no readable, well-formed "Home.xml" holding "<home"
        keinHomeXML = static_cast<int>(CADHeimplanerPlan::Ablehnung::keinePlanDatei),
        // its elements nest deeper than CADXMLLauf::maxTiefe
        zuTief = static_cast<int>(CADHeimplanerPlan::Ablehnung::zuTief),
        // "Home.xml" or its tree is beyond the read limits, or memory ran out
        zuGross = static_cast<int>(CADHeimplanerPlan::Ablehnung::zuGross),
    };
    explicit Fehler(Kind kind);
    Kind kind;
    bool operator==(const Fehler& o) const { return kind == o.kind; }
};

struct Ergebnis {
    CADDocument dokument;
    int waende;
    int oeffnungen;
    int raeume;
    int moebel;
    // Lower-cased element name → walls, openings, rooms and furniture left out because a number or
    // point they need is beyond the model's limits (not those that lack one).
    std::map<std::string, int> verluste;

    Ergebnis(CADDocument dokument, int waende, int oeffnungen, int raeume, int moebel,
             std::map<std::string, int> verluste)
        : dokument(std::move(dokument))
        , waende(waende)
        , oeffnungen(oeffnungen)
        , raeume(raeume)
        , moebel(moebel)
        , verluste(std::move(verluste)) {}
};

// One recorded XML element: the name lower-cased, the attributes as written, the raw points.
struct Element {
    std::string name;
    std::map<std::string, std::string, std::less<>> attr;
    std::vector<CADPoint> punkte;

    const std::string* text(std::string_view name) const;
    // The attribute's whole text as a finite C-locale number; none when absent or anything else.
    std::optional<double> zahl(std::string_view name) const;
    // A point's coordinate: the attribute's number, infinity for one written as a number that is not
    // finite or too large for a double (a point the model cannot hold, not a missing one); none when
    // absent or no number.
    std::optional<double> koordinate(std::string_view name) const;
};

Ergebnis importieren(const std::vector<std::uint8_t>& daten);
// The same within other container limits than the usual ones (the tests' small ones).
Ergebnis importieren(const std::vector<std::uint8_t>& daten, const interop::ContainerReadLimits& grenzen);

struct Wirt {
    const Wand* wand = nullptr;
    double abstand = 0; // from achseStart to the foot point, within the wall's length
};
// The wall whose axis is nearest to p within half its thickness plus `toleranz`; the first of equally
// near walls. None without one (walls of zero length never host).
std::optional<Wirt> naechsteWand(const CADPoint& p, const std::vector<const Wand*>& waende, double toleranz);

} // namespace kelvo::cad::CADSH3DImport

// The change record of a smart wall edit and of the gap-closing delete: new wall axes, opening
// distances, room outlines and the symbols and bodies that move along. Plain values; the controller
// computes and applies them.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

// The axis a wall is to get.
struct CADWandZiel {
    CADPoint start;
    CADPoint ende;
    bool operator==(const CADWandZiel&) const = default;
};
// Wall id → target axis; walls not named keep theirs.
using CADWandZiele = std::map<UUID, CADWandZiel>;

struct CADSmartZug {
    struct WandAenderung {
        UUID wandId;
        CADPoint achseStart;
        CADPoint achseEnde;
        bool operator==(const WandAenderung&) const = default;
    };
    struct OeffnungsAenderung {
        OeffnungsAenderung(UUID oeffnungId, double abstandAufAchse, bool warnung)
            : oeffnungId(oeffnungId)
            , abstandAufAchse(abstandAufAchse)
            , warnung(warnung) {}

        UUID oeffnungId;
        double abstandAufAchse;
        bool warnung; // had to be clamped into its wall
        bool operator==(const OeffnungsAenderung&) const = default;
    };
    struct RaumAenderung {
        UUID raumId;
        std::vector<CADPoint> umriss;
        std::optional<std::string> massHinweis;
        bool operator==(const RaumAenderung&) const = default;
    };
    struct Verschiebung {
        UUID id;
        CADPoint delta;
        bool operator==(const Verschiebung&) const = default;
    };

    std::vector<WandAenderung> wandAenderungen;
    std::vector<OeffnungsAenderung> oeffnungsAenderungen;
    std::vector<RaumAenderung> raumAenderungen;
    std::vector<Verschiebung> symbolVerschiebungen;
    std::vector<Verschiebung> koerperVerschiebungen;
    std::optional<UUID> gezogeneWandId;

    // The edited wall is not looked at.
    bool istLeer() const {
        return wandAenderungen.empty() && oeffnungsAenderungen.empty() && raumAenderungen.empty() &&
               symbolVerschiebungen.empty() && koerperVerschiebungen.empty();
    }
    // What moves along with the edited wall: changed walls other than it, then symbols, then bodies.
    std::vector<UUID> mitziehende() const {
        std::vector<UUID> ids;
        for (const auto& w : wandAenderungen) {
            if (w.wandId != gezogeneWandId) ids.push_back(w.wandId);
        }
        for (const auto& s : symbolVerschiebungen)
            ids.push_back(s.id);
        for (const auto& k : koerperVerschiebungen)
            ids.push_back(k.id);
        return ids;
    }
    bool operator==(const CADSmartZug&) const = default;
};

} // namespace kelvo::cad

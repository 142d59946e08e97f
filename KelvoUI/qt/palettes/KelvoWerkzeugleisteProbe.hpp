// Lays any widget out in a hidden top-level window of a chosen size for a number of layout passes and
// reports where the tool palette ended up, its column count, every tool tile, and how full the
// sidebar and inspector columns are. Installs the process-wide hooks for the length of one call.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QSize>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoUI/qt/windows/KelvoWerkzeugleisteLage.hpp"

class QWidget;

namespace kelvo::ui {

class KelvoWerkzeugleisteProbeError : public KelvoError {
public:
    enum class Kind { negativeRunden };
    KelvoWerkzeugleisteProbeError(Kind kind, const std::string& message)
        : KelvoError("werkzeugleisteProbe", kind, message)
        , kind(kind) {}
    Kind kind;
};

namespace KelvoWerkzeugleisteProbe {

// Tiles are the widgets whose object name begins with this.
inline constexpr const char* kachelPraefix = "werkzeugpalette.kachel.";

struct Kachel {
    KelvoLeistenRechteck rahmen; // window coordinates, origin top left
    std::string name;            // accessible name, empty without one
    bool operator==(const Kachel&) const = default;
};

struct Spalte {
    Spalte(double inhalt, double spalte)
        : inhalt(inhalt)
        , spalte(spalte) {}

    double inhalt;
    double spalte;
    bool operator==(const Spalte&) const = default;
};

struct Messung {
    Messung(std::optional<KelvoLeistenRechteck> leiste, int spalten, std::vector<Kachel> kacheln,
            std::optional<Spalte> sidebar, std::optional<Spalte> inspector)
        : leiste(std::move(leiste))
        , spalten(spalten)
        , kacheln(std::move(kacheln))
        , sidebar(std::move(sidebar))
        , inspector(std::move(inspector)) {}

    std::optional<KelvoLeistenRechteck> leiste;
    int spalten;
    std::vector<Kachel> kacheln;
    std::optional<Spalte> sidebar;
    std::optional<Spalte> inspector;

    // The empty share of the column, none without a report.
    std::optional<double> sidebarLeer() const;
    std::optional<double> inspectorLeer() const;
    // Tiles whose centre lies inside the palette.
    std::vector<Kachel> kachelnInLeiste() const;
    // Tiles centred strictly left of `von` whose name is one of `namen`, in walk order.
    std::vector<Kachel> kachelnLinks(double von, const std::set<std::string>& namen) const;
};

double leer(const Spalte& spalte);
// A tile measures 35 × 35 within less than 2 either way.
bool istKachelGroesse(double breite, double hoehe);

// Main thread only; spins the event loop. `view` is hosted for the call and handed back without a
// parent. Throws for a negative `runden`.
Messung messe(QWidget* view, QSize groesse, int runden, const std::function<void()>& nachDemAufbau = {});

} // namespace KelvoWerkzeugleisteProbe

} // namespace kelvo::ui

// Sheets drawn through the cairo painter into PDF documents and PNG bitmaps, in memory.
#pragma once

#include "KelvoCAD/plan/PlanMaler.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvo::cad {

class PlanAusgabeFehler : public KelvoError {
public:
    enum class Kind {
        keineSeiten,       // a PDF needs at least one page
        ungueltigeGroesse, // a sheet or bitmap size that is not positive and finite, or too large
        zeichenFehler,     // cairo refused to produce the output
    };
    PlanAusgabeFehler(Kind kind, const std::string& text)
        : KelvoError("planOutput", kind, text)
        , kind(kind) {}
    Kind kind;
};

namespace PlanAusgabe {

struct Seite {
    double breitePt = 0;
    double hoehePt = 0;
    std::function<void(PlanMaler&)> zeichne;
};

// One PDF page per sheet, each with exactly its sheet size in points.
std::string pdf(const std::vector<Seite>& seiten);

// A PNG of the sheet at `dpi`: width and height in pixels are the sheet size × dpi / 72, rounded
// (halves away from zero); the page starts white.
std::string png(const Seite& seite, double dpi);

// Loads cairo and the labels' font once for the process, writing nothing; any failure is left to the
// drawing that follows.
void vorbereiten() noexcept;

} // namespace PlanAusgabe

} // namespace kelvo::cad

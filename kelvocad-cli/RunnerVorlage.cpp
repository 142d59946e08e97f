// symbol-anlegen: one catalogue symbol on a storey.
#include "KelvoCAD/model/CADSymbolGrafik.hpp"
#include "KelvoCAD/model/CADSymbolKatalog.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "kelvocad-cli/Runner.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cli {

using cad::CADDocument;

namespace {

// Pieces between commas, empty ones dropped, so ",," counts as one comma.
std::vector<std::string_view> kommaTeile(std::string_view text) {
    std::vector<std::string_view> stuecke;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t ende = text.find(',', start);
        const std::size_t bis = ende == std::string_view::npos ? text.size() : ende;
        if (bis > start) stuecke.push_back(text.substr(start, bis - start));
        if (ende == std::string_view::npos) break;
        start = ende + 1;
    }
    return stuecke;
}

} // namespace

void Runner::katalogSymbolPruefen(std::string_view option, const std::string& id) const {
    if (cad::CADSymbolKatalog::eintrag(id)) return;
    std::string bekannt;
    for (const auto& e : cad::CADSymbolKatalog::eintraege())
        bekannt += (bekannt.empty() ? "" : ", ") + e.id;
    ablehnen("--" + std::string(option) + " '" + id +
             "' ist keine Symbol-ID des Katalogs (bekannt: " + bekannt + ")");
}

Runner::Anlage Runner::symbolAnlegenKern(CADDocument& dokument) {
    const std::string katalogId = wert("id").value_or("");
    if (katalogId.empty()) ablehnen("--id <katalogId> fehlt");
    const auto bei = wert("bei");
    if (!bei) ablehnen("--bei x,y[,z] fehlt (Millimeter)");
    const auto unlesbar = [&] { ablehnen("--bei ist unlesbar: '" + *bei + "' (x,y[,z] in mm)"); };
    if (zahlenJenseits(*bei, 2, 3)) ausserhalbDesModells("bei", *bei);
    const auto stuecke = kommaTeile(*bei);
    if (stuecke.size() < 2) unlesbar();
    double koordinaten[3] = {0, 0, 0};
    for (std::size_t k = 0; k < std::min<std::size_t>(3, stuecke.size()); ++k) {
        const auto z = zahl(ohneLeerraum(stuecke[k], Leerraum::horizontal));
        // Infinite or not-a-number points would be stored and break every later measure.
        if (!z || !imModell(*z)) unlesbar();
        koordinaten[k] = *z;
    }
    const double drehung = winkelWert(
        "drehung", 0, "--drehung ist keine Zahl: '" + wert("drehung").value_or("") + "' (Grad, z. B. 90)");
    double skalierung = 1.0;
    if (const auto s = wert("skalierung")) {
        const auto z = zahl(*s);
        if (!z) {
            // A text that is no number at all keeps the factor 1; a number in a form the model cannot
            // take (infinite, not-a-number, hexadecimal, subnormal) is refused by name.
            if (zahlForm(*s)) ablehnen("--skalierung ist keine Zahl: '" + *s + "'");
        } else {
            if (!(*z > 0)) ablehnen("--skalierung muss > 0 sein");
            if (!std::isfinite(*z)) ablehnen("--skalierung muss endlich sein");
            // The creation rule of every symbol, the desktop program's too: scaled by less than a
            // thousandth, a catalogue symbol shrinks to a fraction of a millimetre.
            if (*z < 1e-3) ablehnen("--skalierung muss mindestens 0,001 sein, war '" + *s + "'");
            skalierung = *z;
        }
    }
    // An id outside the catalogue would place a symbol that draws as nothing.
    katalogSymbolPruefen("id", katalogId);
    // The scaled drawing around its point, turned any way, must stay within the model, or its mesh and
    // plan coordinates overflow.
    double reichweite = 0;
    if (const auto rahmen = cad::CADSymbolGrafik::grafik(katalogId).rahmen())
        reichweite = std::max({std::fabs(rahmen->min.x), std::fabs(rahmen->min.y), std::fabs(rahmen->max.x),
                               std::fabs(rahmen->max.y)});
    reichweite = std::max(reichweite, 1.0) * skalierung * std::sqrt(2.0);
    for (const double k : koordinaten)
        if (!imModell(std::fabs(k) + reichweite))
            ablehnen(
                "Das Symbol '" + katalogId + "' reicht mit --skalierung " + wert("skalierung").value_or("1") +
                " an diesem Punkt über die Grenze des Modells hinaus (±" + ganz(modellGrenzeMm) + " mm)");
    const Ziel ziel = zielGeschoss(dokument);
    cad::CADSymbol vorlage({}, katalogId, ziel.geschoss.id, ziel.ebene,
                           {koordinaten[0], koordinaten[1], koordinaten[2]}, drehung, skalierung,
                           std::nullopt, std::nullopt, std::nullopt);
    // The options were checked above; the model limit is what is left to refuse.
    const auto s = cad::CADDokumentOperationen::legeAn<cad::CADSymbol>(dokument, vorlage);
    if (!s) ablehnen("Das Symbol läge außerhalb des Modells");
    Anlage a;
    a.meldung = "Symbol " + katalogId + " angelegt";
    a.id = s->id.uuidString();
    a.geschoss = ziel.geschoss.name;
    return a;
}

} // namespace kelvo::cli

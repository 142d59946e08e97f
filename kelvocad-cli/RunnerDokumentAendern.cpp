// dokument-aendern.
#include "kelvocad-cli/RunnerDokumentAendern.hpp"

#include "kelvocad-cli/DokumentSitzung.hpp"

#include <string>
#include <vector>

namespace kelvo::cli {

namespace {
// Changes the north angle and title of an existing document in one session: open, set the fields
// given, refuse if there were none, save once, then answer from the same loaded document. The
// command word is passed to each refusal and to the session texts, so that all of them name this
// command.
constexpr std::string_view befehl = "dokument-aendern";
} // namespace

Antwort dokumentAendern(const Runner& r) {
    const std::string alsBefehl(befehl);
    const auto pfad = r.stellung();
    if (!pfad)
        r.ablehnen("Dokumentpfad fehlt: dokument-aendern <pfad.qvcad> [--nordwinkel grad] [--titel t]",
                   alsBefehl);
    auto sitzung = DokumentSitzung::oeffnen(r, Runner::dateiURL(*pfad),
                                            Sitzungstexte::beide("Nicht gesichert: ", alsBefehl));
    cad::CADDocument& d = sitzung.dokument();
    // Listed in a fixed order, whatever the order on the command line.
    std::vector<std::string> geaendert;
    if (r.wert("nordwinkel")) {
        d.nordwinkelGrad = r.nordwinkelWert();
        geaendert.emplace_back("nordwinkel");
    }
    if (const auto titel = r.wert("titel"); titel && !titel->empty()) {
        d.titel = *titel;
        geaendert.emplace_back("titel");
    }
    // An empty title does not count as a field, so --titel "" on its own ends here, before
    // anything is saved.
    if (geaendert.empty())
        r.ablehnen("Kein Feld übergeben — nichts zu ändern (--nordwinkel/--titel)", alsBefehl);
    sitzung.sichern();
    std::string liste;
    for (const auto& g : geaendert)
        liste += (liste.empty() ? "" : ", ") + g;
    Antwort a{true, alsBefehl};
    a.meldung = "Dokument geändert: " + liste;
    a.dokument = Runner::pfadText(sitzung.url());
    a.titel = d.titel;
    a.zaehlung = Zaehlung::von(d);
    return a;
}

} // namespace kelvo::cli

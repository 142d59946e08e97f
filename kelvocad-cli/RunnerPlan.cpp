// plan-exportieren.
#include "RunnerPlan.hpp"

#include "AppLanguage.hpp"
#include "L10n.hpp"
#include "plan/CADPlanAbschnitt.hpp"
#include "plan/CADPlanExport.hpp"
#include "records/CADFortschritt.hpp"
#include "records/CADResources.hpp"

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace kelvo::cli {

namespace {

using cad::Blattformat;
using cad::PlanEinstellungen;

std::optional<ui::AppLanguage> sprache(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    text = text.substr(0, text.find_first_of("-_.@"));
    static const std::pair<const char*, ui::AppLanguage> faelle[] = {
        {"de", ui::AppLanguage::de}, {"en", ui::AppLanguage::en}, {"es", ui::AppLanguage::es},
        {"fr", ui::AppLanguage::fr}, {"it", ui::AppLanguage::it}, {"nl", ui::AppLanguage::nl}};
    for (const auto& [code, s] : faelle)
        if (text == code) return s;
    return std::nullopt;
}

// KELVOCAD_LANG when it names a supported language, else the first supported one the user prefers
// (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), else English.
ui::AppLanguage titelSprache() {
    if (const char* v = std::getenv("KELVOCAD_LANG"))
        if (auto s = sprache(v)) return *s;
    if (const char* liste = std::getenv("LANGUAGE")) {
        std::string rest = liste;
        std::size_t anfang = 0;
        while (anfang <= rest.size()) {
            const std::size_t ende = std::min(rest.find(':', anfang), rest.size());
            if (auto s = sprache(rest.substr(anfang, ende - anfang))) return *s;
            anfang = ende + 1;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) {
            if (auto s = sprache(v)) return *s;
            break;
        }
    return ui::AppLanguage::en;
}

// Optional sign, then digits only.
std::optional<std::int64_t> ganzzahl(const std::string& text) {
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (i >= text.size()) return std::nullopt;
    std::int64_t wert = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
        if (wert > 1'000'000) return std::nullopt; // far beyond every scale; keeps clear of overflow
        wert = wert * 10 + (text[k] - '0');
    }
    return text[0] == '-' ? -wert : wert;
}

const cad::CADPlanExportRenderer renderer;

} // namespace

const cad::CADPlanRenderer* planRenderer() {
    return &renderer;
}

Antwort planExportieren(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: plan-exportieren <pfad.qvcad> --ziel <pfad.pdf>");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <pfad.pdf> fehlt");
    const auto url = Runner::dateiURL(*pfad);
    const auto zielUrl = Runner::dateiURL(*ziel);
    const cad::CADDocument dokument = r.lade(url, "plan-exportieren");

    PlanEinstellungen e;
    e.blattformat = Blattformat::a4;
    e.ausrichtung = cad::Ausrichtung::quer;
    e.massstab = cad::Massstab::m1_50;
    e.titel = dokument.titel;
    e.projekt = dokument.titel;
    e.zeichner = "kelvocad-cli";
    e.datum = PlanEinstellungen::heutigesDatum();

    const auto massstabWert = r.wert("massstab");
    if (massstabWert) {
        const auto n = ganzzahl(*massstabWert);
        const auto m = n ? cad::massstabAusNenner(*n) : std::nullopt;
        if (!m) r.ablehnen("--massstab muss 20, 50, 100 oder 200 sein, war '" + *massstabWert + "'");
        e.massstab = *m;
    } else {
        e.einpassen = true;
    }

    cad::CADResources::bundle();
    ui::L10n::apply(titelSprache());

    const auto geschoss = r.geschossWahl(dokument);
    if (geschoss) e.geschossId = geschoss->id;

    std::optional<double> nordwinkel;
    if (r.wert("nordwinkel")) nordwinkel = r.nordwinkelWert();

    if (const auto stand = r.wert("stand")) {
        static const std::regex datumsMuster(R"(^\d{4}-\d{2}-\d{2}$)");
        if (!std::regex_match(*stand, datumsMuster))
            r.ablehnen("--stand muss yyyy-MM-dd sein, war '" + *stand + "'");
        const auto gefunden = cad::CADFortschritt::stand(dokument, *stand);
        if (!gefunden)
            r.ablehnen("Kein Fortschritts-Stand am " + *stand +
                       " — `fortschritt-liste <pfad>` nennt die Daten");
        e.fortschrittStandId = gefunden->id;
    }

    if (!massstabWert) {
        std::vector<const cad::Geschoss*> reihe;
        if (geschoss)
            reihe.push_back(&*geschoss);
        else
            for (const auto& g : dokument.geschosse)
                reihe.push_back(&g);
        std::stable_sort(reihe.begin(), reihe.end(), [](const cad::Geschoss* a, const cad::Geschoss* b) {
            return a->hoehenlage < b->hoehenlage;
        });
        for (const cad::Geschoss* g : reihe)
            if (const auto eintrag = cad::CADPlanExport::planEintrag(dokument, g->id)) {
                e.einpassen = eintrag->einstellungen.einpassen;
                e.massstab = eintrag->einstellungen.massstab;
                break;
            }
    }

    std::vector<Blattformat> kandidaten =
        e.einpassen
            ? std::vector<Blattformat>{Blattformat::a4}
            : std::vector<Blattformat>{Blattformat::a4, Blattformat::a3, Blattformat::a2, Blattformat::a1};
    const auto formatWert = r.wert("format");
    if (formatWert) {
        std::string klein = *formatWert;
        std::transform(klein.begin(), klein.end(), klein.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
        const auto f = cad::ausText<Blattformat>(klein);
        if (!f) r.ablehnen("--format muss a4, a3, a2 oder a1 sein, war '" + *formatWert + "'");
        kandidaten = {*f};
    }

    std::optional<cad::PlanAbschnitt> befund;
    for (const Blattformat f : kandidaten) {
        e.blattformat = f;
        const auto blaetter = cad::CADPlanExport::geschossBlaetter(dokument, e, nordwinkel);
        befund.reset();
        for (const auto& blatt : blaetter) {
            const auto [w, h] = blatt.blattGroessePt();
            if (auto a = cad::CADPlanAbschnitt::abschnitt(dokument, blatt, w, h); a && a->istAbgeschnitten) {
                befund = std::move(a);
                break;
            }
        }
        if (befund) continue;

        try {
            cad::CADPlanExport::schreibe(zielUrl, cad::CADPlanExport::pdfJeGeschoss(dokument, e, nordwinkel));
        } catch (const std::exception& fehler) {
            r.ablehnen("PDF konnte nicht geschrieben werden: " + Runner::fehlerText(fehler));
        }
        const std::string format = cad::anzeige(f);
        const std::string anzahl = std::to_string(blaetter.size());
        Antwort a;
        a.ok = true;
        a.befehl = "plan-exportieren";
        if (e.einpassen) {
            a.meldung = "Plan exportiert (" + format + " quer, Einpassen, " + anzahl + " Blatt)";
        } else {
            a.meldung = "Plan exportiert (" + format + " quer, " + cad::anzeige(e.massstab) + ", " + anzahl +
                        " Blatt)";
            if (!formatWert && f != Blattformat::a4) *a.meldung += " — A4 war für diesen Maßstab zu klein";
        }
        a.dokument = Runner::pfadText(url);
        a.datei = Runner::pfadText(zielUrl);
        return a;
    }

    const std::string letztes = cad::anzeige(kandidaten.back());
    Antwort a;
    a.ok = false;
    a.befehl = "plan-exportieren";
    a.meldung = r.fehlerKontext + cad::CADPlanAbschnitt::meldung(*befund) +
                (formatWert ? " — gewähltes Format " + letztes + " zu klein, es wurde nichts geschrieben."
                            : " — auch " + letztes +
                                  " reicht nicht; kleineren Maßstab wählen. Es wurde nichts geschrieben.");
    a.dokument = Runner::pfadText(url);
    a.abschnitt = cad::kodiereJSON(*befund, cad::JSONPfad{});
    return a;
}

} // namespace kelvo::cli

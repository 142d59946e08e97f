// plan-exportieren, plan-einstellen, plan-fenster.
#include "kelvocad-cli/RunnerPlan.hpp"
#include "kelvocad-cli/DokumentSitzung.hpp"

#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/plan/CADPlan.hpp"
#include "KelvoCAD/plan/CADPlanAbschnitt.hpp"
#include "KelvoCAD/plan/CADPlanExport.hpp"
#include "KelvoCAD/records/CADFortschritt.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace kelvo::cli {

namespace {

using cad::Blattformat;
using cad::PlanEinstellungen;

// The user's preferred languages as the system states them: the list of LANGUAGE, then the locale
// that sets the messages (the first of LC_ALL, LC_MESSAGES and LANG that is set). A locale name's
// codeset and modifier ("de_DE.UTF-8@euro") are no part of the language.
std::vector<std::string> bevorzugteSprachen() {
    std::vector<std::string> tags;
    // Cuts at the first dot or at sign, so "de_DE.UTF-8" becomes "de_DE". With neither present
    // find_first_of yields npos and substr keeps the whole name.
    const auto sprachteil = [](std::string_view v) {
        return std::string(v.substr(0, v.find_first_of(".@")));
    };
    if (const char* liste = std::getenv("LANGUAGE")) {
        const std::string_view rest = liste;
        std::size_t anfang = 0;
        // Splits on colons and skips empty entries: "de::en" gives "de" and "en". The bound is <=
        // because anfang may equal the length after a trailing colon; that round adds nothing and
        // moves anfang past the end, which stops the loop.
        while (anfang <= rest.size()) {
            const std::size_t ende = std::min(rest.find(':', anfang), rest.size());
            if (ende > anfang) tags.push_back(sprachteil(rest.substr(anfang, ende - anfang)));
            anfang = ende + 1;
        }
    }
    // Adds at most one locale, behind the entries of LANGUAGE, so those keep precedence by order.
    // A variable that is set but empty counts as unset and the next name is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) {
            tags.push_back(sprachteil(v));
            break;
        }
    return tags;
}

ui::AppLanguage titelblattSprache() {
    // Unset and empty differ here: an unset variable is passed on as nullopt, an empty one as an
    // empty string.
    const char* v = std::getenv("KELVOCAD_LANG");
    return cad::CADResources::systemSprache(bevorzugteSprachen(),
                                            v ? std::optional<std::string>(v) : std::nullopt);
}

// Optional sign, then digits only.
std::optional<std::int64_t> ganzzahl(const std::string& text) {
    // Index of the first digit, 1 after a sign. The next check then refuses both an empty text and
    // a lone sign, which also makes the later reads of text[0] valid.
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (i >= text.size()) return std::nullopt;
    std::int64_t wert = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
        // Tested before the multiplication, so one more digit may still follow a value of exactly
        // 1000000. The largest result is therefore 10000009, and leading zeros do no harm however
        // many there are.
        if (wert > 1'000'000) return std::nullopt; // far beyond every scale; keeps clear of overflow
        wert = wert * 10 + (text[k] - '0');
    }
    return text[0] == '-' ? -wert : wert;
}

// The document of a changing plan command, opened for the one save at the end; --geschoss is checked
// between finding the file and opening it.
DokumentSitzung oeffne(const Runner& r, const std::string& nutzung) {
    // As everywhere in this code, the lines after r.ablehnen rely on it not returning: pfad is
    // dereferenced without a further test.
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: " + nutzung);
    const auto url = Runner::dateiURL(*pfad);
    DokumentSitzung::mussVorhandenSein(r, url);
    if (!r.wert("geschoss")) r.ablehnen("--geschoss <name|id> fehlt");
    return DokumentSitzung::oeffnen(r, url, Sitzungstexte::beide("Nicht gesichert: "));
}

// The storey's floor-plan entry: the first stored plan of the storey that is neither a section nor a
// view. Its index in the raw plan list and the decoded plan.
std::optional<std::pair<std::size_t, cad::CADPlan>>
grundrissEintrag(const Runner& r, const cad::CADDocument& d, const UUID& geschossId) {
    // A plan list that cannot be decoded ends the command instead of counting as "no entry";
    // otherwise planEinstellen would go on to create a new entry beside plans it could not read.
    std::vector<cad::CADPlan> plaene;
    try {
        plaene = cad::CADPlaene::alle(d);
    } catch (const std::exception& e) {
        r.ablehnen("Nicht gesichert: " + Runner::fehlerText(e));
    }
    // The position in the decoded list is handed on as the index into d.plaene, so this relies on
    // alle giving one plan per stored entry in the stored order.
    for (std::size_t i = 0; i < plaene.size(); ++i) {
        const auto& e = plaene[i].einstellungen;
        // With several floor plans for one storey the first one wins and the others stay
        // untouched. An entry that planEinstellen has turned into a view no longer matches here.
        if (e.geschossId == geschossId && !e.schnittId && e.planArt == cad::PlanInhaltArt::grundriss)
            return std::pair{i, plaene[i]};
    }
    return std::nullopt;
}

// Callers edit a decoded copy, so nothing reaches the document until this call encodes the plan
// back to index. It changes the document in memory only; g.sichern has to follow. An index equal
// to d.plaene.size() stands for a new entry.
void ablegen(cad::CADDocument& d, std::size_t index, const cad::CADPlan& plan) {
    cad::CADDokumentOperationen::legePlanAb(d, index,
                                            cad::CADRohElement{cad::kodiereJSON(plan, cad::JSONPfad{})});
}

// Empty pieces are dropped before trimming, so the pieces after them move up: "plan,10,,20" gives
// three pieces, "plan", "10" and "20". A piece of blanks only is kept and becomes an empty string.
std::vector<std::string> stuecke(const std::string& text) {
    std::vector<std::string> teile;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t ende = std::min(text.find(',', start), text.size());
        if (ende > start)
            teile.emplace_back(
                ohneLeerraum(std::string_view(text).substr(start, ende - start), Leerraum::horizontal));
        start = ende + 1;
    }
    return teile;
}

} // namespace

std::optional<cad::Himmelsrichtung> richtungWert(std::string_view text) {
    // Needs the Unicode lower-casing, not the ASCII one used for other options: "SÜD" has to
    // become "süd" to meet its table entry.
    const std::string w = platform::UnicodeText::lowercased(ohneLeerraum(text, Leerraum::horizontal));
    using cad::Himmelsrichtung;
    static const std::pair<std::string_view, Himmelsrichtung> woerter[] = {
        {"n", Himmelsrichtung::n},     {"nord", Himmelsrichtung::n}, {"s", Himmelsrichtung::s},
        {"sued", Himmelsrichtung::s},  {"süd", Himmelsrichtung::s},  {"sueden", Himmelsrichtung::s},
        {"süden", Himmelsrichtung::s}, {"o", Himmelsrichtung::o},    {"ost", Himmelsrichtung::o},
        {"osten", Himmelsrichtung::o}, {"w", Himmelsrichtung::w},    {"west", Himmelsrichtung::w},
        {"westen", Himmelsrichtung::w}};
    // Compares whole words, so "nordost" matches nothing although it begins with "nord". Several
    // spellings lead to the same direction.
    for (const auto& [wort, richtung] : woerter)
        if (w == wort) return richtung;
    return std::nullopt;
}

Antwort planEinstellen(const Runner& r) {
    DokumentSitzung g = oeffne(r, "plan-einstellen <pfad.qvcad> --geschoss <n> [--nordwinkel grad] "
                                  "[--massstab 20|50|100|200|einpassen]");
    cad::CADDocument& d = g.dokument();
    // Dereferenced without a test because oeffne has already refused a call without --geschoss.
    const cad::Geschoss geschoss = *r.geschossWahl(d);

    // Serves two purposes: the list of changes in the reply, and the test further down whether any
    // option was given at all.
    std::vector<std::string> geaendert;
    auto eintrag = grundrissEintrag(r, d, geschoss.id);
    if (!eintrag) {
        cad::CADPlan plan(UUID::generate(), geschoss.name,
                          PlanEinstellungen(cad::Blattformat::a4, cad::Ausrichtung::quer,
                                            cad::Massstab::m1_50, false, geschoss.id, geschoss.name, d.titel,
                                            "", PlanEinstellungen::heutigesDatum(), true, 0, std::nullopt,
                                            cad::PlanInhaltArt::grundriss, cad::Himmelsrichtung::n,
                                            std::nullopt, std::nullopt));
        // One past the last stored plan, so ablegen adds the entry instead of replacing one. The
        // document itself is still unchanged here.
        eintrag = std::pair{d.plaene.size(), plan};
        // Has to keep exactly this text, since the check for "nothing to change" compares against
        // it.
        geaendert.emplace_back("plan angelegt");
    }
    // Refers to the copy held in eintrag, not to the document. A refusal below therefore leaves d
    // as it was.
    cad::CADPlan& plan = eintrag->second;
    auto& e = plan.einstellungen;

    if (r.wert("nordwinkel")) {
        e.nordpfeilWinkelGrad = r.nordwinkelWert();
        geaendert.emplace_back("nordwinkel");
    }
    // The spelling must match exactly, unlike --richtung, which ignores case. Both kinds accepted
    // here exist without a section line, so schnittId is cleared with either.
    if (const auto art = r.wert("art")) {
        if (*art == "grundriss")
            e.planArt = cad::PlanInhaltArt::grundriss;
        else if (*art == "ansicht")
            e.planArt = cad::PlanInhaltArt::ansicht;
        else
            r.ablehnen(
                "--art muss grundriss oder ansicht sein (schnitt entsteht über eine Schnittlinie), war '" +
                *art + "'");
        e.schnittId.reset();
        geaendert.emplace_back("art");
    }
    // Runs after --art and may override it, because a direction makes sense only for a view:
    // "--art grundriss --richtung s" ends as ansicht looking s. The word is validated before
    // anything is set.
    if (const auto text = r.wert("richtung")) {
        const auto richtung = richtungWert(*text);
        if (!richtung) r.ablehnen("--richtung muss n, s, o oder w sein, war '" + *text + "'");
        if (e.planArt == cad::PlanInhaltArt::grundriss) {
            e.planArt = cad::PlanInhaltArt::ansicht;
            e.schnittId.reset();
            geaendert.emplace_back("art");
        }
        e.ansichtRichtung = *richtung;
        geaendert.emplace_back("richtung");
    }
    // The two forms exclude each other through einpassen. Choosing "einpassen" leaves the stored
    // massstab as it was, while a number sets it and switches fitting off. "50" and "+50" are both
    // accepted; "1:50" fails in ganzzahl at the colon.
    if (const auto massstab = r.wert("massstab")) {
        if (*massstab == "einpassen") {
            e.einpassen = true;
        } else {
            const auto n = ganzzahl(*massstab);
            const auto m = n ? cad::massstabAusNenner(*n) : std::nullopt;
            if (!m)
                r.ablehnen("--massstab muss 20, 50, 100, 200 oder einpassen sein, war '" + *massstab + "'");
            e.massstab = *m;
            e.einpassen = false;
        }
        geaendert.emplace_back("massstab");
    }
    // Creating the entry does not count as a change by itself. Since this stands before ablegen, a
    // call with nothing but --geschoss is refused and leaves no new plan behind.
    if (geaendert.empty() || (geaendert.size() == 1 && geaendert.front() == "plan angelegt"))
        r.ablehnen("Kein Feld übergeben — nichts zu ändern (--nordwinkel/--massstab/--art/--richtung)");

    // The order matters: sichern writes the document, which knows the edited plan only after
    // ablegen. Both come after the last refusal, so a bad option never leads to a partial save.
    ablegen(d, eintrag->first, plan);
    g.sichern();

    std::string liste;
    for (const auto& w : geaendert)
        liste += (liste.empty() ? "" : ", ") + w;
    Antwort a{true, "plan-einstellen"};
    a.meldung = "Plan " + geschoss.name + ": " + liste;
    a.dokument = Runner::pfadText(g.url());
    a.zaehlung = Zaehlung::von(d);
    a.id = plan.id.uuidString();
    a.geschoss = geschoss.name;
    return a;
}

Antwort planFenster(const Runner& r) {
    static const std::string addForm = "--add art,x,y,breite,hoehe,nenner[,titel]";
    DokumentSitzung g = oeffne(r, "plan-fenster <pfad.qvcad> --geschoss <n> (" + addForm + " | --leeren)");
    cad::CADDocument& d = g.dokument();
    const cad::Geschoss geschoss = *r.geschossWahl(d);

    auto eintrag = grundrissEintrag(r, d, geschoss.id);
    if (!eintrag)
        r.ablehnen("Kein Grundriss-Plan für Geschoss '" + geschoss.name +
                   "' — `plan-einstellen <datei> --geschoss " + geschoss.name + "` legt ihn an");
    cad::CADPlan& plan = eintrag->second;
    // An optional list inside the decoded copy; it may have no value at all, which is different
    // from an empty list.
    auto& fenster = plan.einstellungen.fenster;

    Antwort a{true, "plan-fenster"};
    a.id = plan.id.uuidString();
    // Takes precedence over --add, which is not even read when both are given. The list is
    // removed, not emptied, and the document is saved even if there was nothing to clear.
    if (r.schalter("leeren")) {
        fenster.reset();
        ablegen(d, eintrag->first, plan);
        g.sichern();
        a.meldung = "Plan " + geschoss.name + ": Fenster geleert";
        return a;
    }

    const auto wert = r.wert("add");
    if (!wert) r.ablehnen("Nichts zu ändern — " + addForm + " oder --leeren");
    const auto teile = stuecke(*wert);
    // Six pieces are required, the title is optional. "plan,10,20,100,80,50" gives x 10, y 20,
    // width 100, height 80 and the denominator 50.
    if (teile.size() < 6)
        r.ablehnen("--add braucht art,x,y,breite,hoehe,nenner[,titel], hat " + std::to_string(teile.size()) +
                   " Teile: '" + *wert + "'");

    // Lowered in a copy so that the refusal can quote the word as typed. That is also why the
    // table spells the key "dreid": "dreiD" arrives here in lower case.
    std::string artWort = teile[0];
    std::transform(artWort.begin(), artWort.end(), artWort.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    using Art = cad::CADPlanFenster::Art;
    static const std::pair<std::string_view, Art> arten[] = {{"grundriss", Art::grundriss},
                                                             {"plan", Art::plan},
                                                             {"dreid", Art::dreiD},
                                                             {"3d", Art::dreiD},
                                                             {"detail", Art::detail}};
    std::optional<Art> art;
    for (const auto& [wort, a2] : arten)
        if (artWort == wort) art = a2;
    if (!art) r.ablehnen("--add Art muss grundriss, plan, dreiD oder detail sein, war '" + teile[0] + "'");

    double mass[4];
    // Pieces 1 to 4 in the order x, y, breite, hoehe. The first two may be 0, the last two must be
    // greater: "plan,0,0,100,80,50" passes, "plan,0,0,0,80,50" is refused at breite.
    for (int i = 0; i < 4; ++i) {
        const auto z = Runner::zahl(teile[static_cast<std::size_t>(i) + 1]);
        // Infinite or not-a-number sizes would be stored and break the sheet drawing.
        const bool gut = z && Runner::imModell(*z) && (i < 2 ? *z >= 0 : Runner::positiv(*z));
        if (!gut)
            r.ablehnen(
                "--add Ausschnitt x,y,breite,hoehe muss Zahlen ≥ 0 (breite/hoehe > 0) in Blatt-mm sein: '" +
                *wert + "'");
        mass[i] = *z;
    }
    // Only a fixed scale is possible for a viewport; "einpassen" is no integer and is refused
    // here.
    const auto n = ganzzahl(teile[5]);
    const auto massstab = n ? cad::massstabAusNenner(*n) : std::nullopt;
    if (!massstab) r.ablehnen("--add Nenner muss 20, 50, 100 oder 200 sein, war '" + teile[5] + "'");
    // Puts a title that contained commas back together from the seventh piece on. Blanks around
    // each comma are gone by then, so "Bad, WC" is stored as "Bad,WC". With exactly six pieces the
    // title is empty.
    std::string titel;
    for (std::size_t i = 6; i < teile.size(); ++i)
        titel += (i > 6 ? "," : "") + teile[i];

    // The list has no value before the first viewport and after --leeren, so it must be created
    // before push_back.
    if (!fenster) fenster.emplace();
    fenster->push_back(
        cad::CADPlanFenster(UUID::generate(), *art, mass[0], mass[1], mass[2], mass[3], *massstab, titel));
    const std::size_t anzahl = fenster->size();
    ablegen(d, eintrag->first, plan);
    g.sichern();
    a.meldung = "Plan " + geschoss.name + ": Fenster " + std::string(cad::text(*art)) + " " +
                cad::anzeige(*massstab) + " angelegt (" + std::to_string(anzahl) + " im Blatt)";
    a.geschoss = geschoss.name;
    return a;
}

Antwort planExportieren(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: plan-exportieren <pfad.qvcad> --ziel <pfad.pdf>");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <pfad.pdf> fehlt");
    const auto url = Runner::dateiURL(*pfad);
    const auto zielUrl = Runner::dateiURL(*ziel);
    const cad::CADDocument dokument = r.lade(url, "plan-exportieren");

    // One set of settings serves as the template for the whole export: scale, sheet size and
    // progress state set below apply to all its sheets.
    PlanEinstellungen e(Blattformat::a4, cad::Ausrichtung::quer, cad::Massstab::m1_50, false, std::nullopt,
                        dokument.titel, dokument.titel, "kelvocad-cli", PlanEinstellungen::heutigesDatum(),
                        true, 0, std::nullopt, cad::PlanInhaltArt::grundriss, cad::Himmelsrichtung::n,
                        std::nullopt, std::nullopt);

    // Kept beyond this block because a given scale also switches off the search for a stored one
    // further down.
    const auto massstabWert = r.wert("massstab");
    if (massstabWert) {
        const auto n = ganzzahl(*massstabWert);
        const auto m = n ? cad::massstabAusNenner(*n) : std::nullopt;
        if (!m) r.ablehnen("--massstab muss 20, 50, 100 oder 200 sein, war '" + *massstabWert + "'");
        e.massstab = *m;
    } else {
        // Provisional only: a stored floor plan found below replaces it, and it stands when no
        // storey has one.
        e.einpassen = true;
    }

    cad::CADResources::bundle();
    // Set before any sheet is built below, so that texts looked up during the export are already
    // in this language.
    ui::L10n::apply(titelblattSprache());

    // Without a choice e.geschossId stays empty and the export covers the document's storeys
    // instead of a single one.
    const auto geschoss = r.geschossWahl(dokument);
    if (geschoss) e.geschossId = geschoss->id;

    // Left empty when the option is missing, which is not the same as 0. The value goes both to
    // the check for cut sheets and to the PDF, so both work on the same sheets.
    std::optional<double> nordwinkel;
    if (r.wert("nordwinkel")) nordwinkel = r.nordwinkelWert();

    if (const auto stand = r.wert("stand")) {
        // The form is tested first, so a mistyped date gets a different message from a valid date
        // without a progress state.
        if (!Runner::istDatum(*stand)) r.ablehnen("--stand muss yyyy-MM-dd sein, war '" + *stand + "'");
        const auto gefunden = cad::CADFortschritt::stand(dokument, *stand);
        if (!gefunden)
            r.ablehnen("Kein Fortschritts-Stand am " + *stand +
                       " — `fortschritt-liste <pfad>` nennt die Daten");
        e.fortschrittStandId = gefunden->id;
    }

    // Without --massstab the lowest storey that has a plan entry decides for all sheets. With
    // storeys at -2.5, 0 and 3 and entries for the last two, the settings of the one at 0 are used
    // for all three.
    if (!massstabWert) {
        std::vector<const cad::Geschoss*> reihe;
        if (geschoss)
            reihe.push_back(&*geschoss);
        else
            for (const auto& g : dokument.geschosse)
                reihe.push_back(&g);
        // Stable, so storeys at the same height keep the document's order and the chosen scale
        // does not vary between runs. The pointers refer to dokument or geschoss, which both
        // outlive the list.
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

    // Must come after the stored settings were taken over, since they may change einpassen. A
    // fitted drawing adapts to the sheet, so A4 alone is tried; a fixed scale goes from the
    // smallest size upwards and stops at the first that holds everything.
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
        // A chosen format is the only candidate, so the export never switches to a larger sheet on
        // its own.
        kandidaten = {*f};
    }

    std::optional<cad::PlanAbschnitt> befund;
    for (const Blattformat f : kandidaten) {
        e.blattformat = f;
        const auto blaetter = cad::CADPlanExport::geschossBlaetter(dokument, e, nordwinkel);
        // Cleared for each size; a finding left over from A4 would otherwise make A3 look too
        // small as well.
        befund.reset();
        for (const auto& blatt : blaetter) {
            const auto [w, h] = blatt.blattGroessePt();
            if (auto a = cad::CADPlanAbschnitt::abschnitt(dokument, blatt, w, h); a && a->istAbgeschnitten) {
                // One cut sheet is enough to rule out the size, because all sheets of the PDF
                // share one format.
                befund = std::move(a);
                break;
            }
        }
        // Nothing is written before a size has passed for every sheet, so a file already at the
        // target stays as it is when all sizes fail.
        if (befund) continue;

        try {
            // Builds the PDF from the same e and nordwinkel that were just checked; changing
            // either in between would make the check worthless.
            cad::CADPlanExport::schreibe(zielUrl, cad::CADPlanExport::pdfJeGeschoss(dokument, e, nordwinkel));
        } catch (const std::exception& fehler) {
            r.ablehnen("PDF konnte nicht geschrieben werden: " + Runner::fehlerText(fehler));
        }
        const std::string format = cad::anzeige(f);
        const std::string anzahl = std::to_string(blaetter.size());
        Antwort a{true, "plan-exportieren"};
        if (e.einpassen) {
            a.meldung = "Plan exportiert (" + format + " quer, Einpassen, " + anzahl + " Blatt)";
        } else {
            a.meldung = "Plan exportiert (" + format + " quer, " + cad::anzeige(e.massstab) + ", " + anzahl +
                        " Blatt)";
            // The hint appears only when the size was raised here: a 1:50 plan cut on A4 but
            // complete on A3 gets it, the same plan with "--format a3" does not.
            if (!formatWert && f != Blattformat::a4) *a.meldung += " — A4 war für diesen Maßstab zu klein";
        }
        a.dokument = Runner::pfadText(url);
        a.datei = Runner::pfadText(zielUrl);
        return a;
    }

    // Reached only when each candidate was cut. The list is never empty, so befund holds the
    // finding of the last size tried, which is the one named here, and may be dereferenced below.
    const std::string letztes = cad::anzeige(kandidaten.back());
    Antwort a{false, "plan-exportieren"};
    // A finding, not a refusal: it carries no line context.
    a.meldung = cad::CADPlanAbschnitt::meldung(*befund) +
                (formatWert ? " — gewähltes Format " + letztes + " zu klein, es wurde nichts geschrieben."
                            : " — auch " + letztes +
                                  " reicht nicht; kleineren Maßstab wählen. Es wurde nichts geschrieben.");
    a.dokument = Runner::pfadText(url);
    a.abschnitt = cad::kodiereJSON(*befund, cad::JSONPfad{});
    return a;
}

} // namespace kelvo::cli

// raumbuch, flaechenberechnung and bauteile: load, compute, optionally write report files, answer.
#include "kelvocad-cli/RunnerBericht.hpp"

#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/plan/CSVText.hpp"
#include "KelvoCAD/plan/Flaechenberechnung.hpp"
#include "KelvoCAD/plan/Raumbuch.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <charconv>
#include <cmath>
#include <locale>
#include <type_traits>

namespace kelvo::cli {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// Half away from zero, on the binary product: 1.005 stays 1.
double hundertstel(double wert) {
    // 12.3456 becomes 1234.56, rounds to 1235 and returns as 12.35.
    return std::round(wert * 100) / 100;
}

JSONValue zahl(double wert) {
    return JSONValue::number(wert);
}

// Only the four areas are rounded to hundredths; perimeter, clear height, volume and floor
// thickness go out as computed. The keys are part of the answer's format, so renaming one breaks
// whoever reads it.
JSONValue raumbuchZeile(const cad::RaumbuchEintrag& e) {
    return JSONObject{{"nummer", e.nummer},
                      {"name", e.name},
                      {"geschoss", e.geschoss},
                      {"flaecheQm", zahl(hundertstel(e.flaecheQm))},
                      {"umfangM", zahl(e.umfangM)},
                      {"lichteHoeheM", zahl(e.lichteHoeheM)},
                      {"volumenQbm", zahl(e.volumenQbm)},
                      {"ermittlung", std::string(cad::text(e.ermittlung))},
                      {"nutzung", e.nutzung},
                      {"bodenbelag", e.bodenbelag},
                      {"flaecheDin277Qm", zahl(hundertstel(e.flaecheDin277Qm))},
                      {"flaecheWoflvQm", zahl(hundertstel(e.flaecheWoflvQm))},
                      {"flaecheBgfQm", zahl(hundertstel(e.flaecheBgfQm))},
                      {"ermittlungGrenze", e.ermittlungGrenze},
                      {"fussbodenMm", zahl(e.fussbodenMm)}};
}

// Serves storeys and the whole building alike; `ebene` tells the reader which one a row is. The
// NUF values keep their order, since the array carries no labels. The total comes from the
// unrounded sums and is rounded on its own, so it may differ from the sum of the rounded entries.
JSONValue flaechenInfo(const std::string& ebene, const std::string& name, const cad::FlaechenSumme& s) {
    JSONArray nuf;
    for (double n : s.nuf)
        nuf.push_back(zahl(hundertstel(n)));
    return JSONObject{{"ebene", ebene},
                      {"name", name},
                      {"wohnflaecheQm", zahl(hundertstel(s.wohnflaeche))},
                      {"nufQm", JSONValue(std::move(nuf))},
                      {"nufGesamtQm", zahl(hundertstel(s.nufGesamt()))},
                      {"tfQm", zahl(hundertstel(s.tf))},
                      {"vfQm", zahl(hundertstel(s.vf))},
                      {"nrfQm", zahl(hundertstel(s.nrf()))}};
}

// The decimal mark of the user's locale; a point when it has none or cannot be read.
bool localeKomma() {
    // std::locale("") throws when the environment names a locale the system does not have. The
    // locale is built only for this question; the global one stays as it is.
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point() == ',';
    } catch (const std::exception&) {
        return false;
    }
}

// Shortest text that reads back, with ".0" on whole values and exponent form beyond 1e16 or below 1e-4.
std::string koordinate(double wert) {
    char puffer[64];
    const double betrag = std::fabs(wert);
    // Non-finite values are settled first, so the range test and the ".0" rule below see only real
    // numbers.
    if (!std::isfinite(wert)) return std::isnan(wert) ? "nan" : (wert < 0 ? "-inf" : "inf");
    // Zero is excluded because it is below 1e-4 but should read "0.0". 0.00005 becomes "5e-05",
    // and 1e16 itself already takes the exponent form. The limits also keep the fixed form short
    // enough for the buffer.
    if (betrag != 0 && (betrag >= 1e16 || betrag < 1e-4)) {
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific);
        // to_chars writes no terminating zero, so the end has to come from r.ptr.
        return std::string(puffer, r.ptr);
    }
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
    std::string text(puffer, r.ptr);
    // 250 comes out of to_chars as "250" and leaves as "250.0"; 0.5 already has its point and
    // stays.
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

// The comma separates x and y and cannot be mistaken for a decimal mark, because to_chars ignores
// the locale: (0, 4000) gives "0.0,4000.0".
std::string punkt(const cad::CADPoint& p) {
    return koordinate(p.x) + "," + koordinate(p.y);
}

// Every listed element kind in one walk, in the order of the list; opening rows depend on their host.
std::vector<BauteilZeile> bauteilZeilen(const cad::CADDocument& d) {
    // An id that matches no layer gives an empty name, so the element is still listed. The storey
    // lookup below behaves the same way.
    const auto ebene = [&](const UUID& id) {
        const cad::Ebene* e = d.ebene(id);
        return e ? e->name : std::string();
    };
    const auto geschoss = [&](const UUID& id) {
        const cad::Geschoss* g = d.geschoss(id);
        return g ? g->name : std::string();
    };
    using Art = cad::CADAuswahl::Art;
    // Goes from the roof id to the roof and from there to its storey. Roof windows and dormers get
    // their storey this way, and a roof that is not found leaves it empty.
    const auto dachGeschoss = [&](const UUID& id) {
        const cad::CADDach* x = cad::CADElementArt<Art::dach>::finde(d, id);
        return x ? geschoss(x->geschossId) : std::string();
    };
    const auto g = [](double v) { return Runner::ganz(v); };
    std::vector<BauteilZeile> z;
    // Called with each element of the walk at the end; the type picks its branch at compile time.
    // Each row is kind, id, layer, storey and a description, in that order.
    const auto zeile = [&]<typename T>(const T& e) {
        if constexpr (std::is_same_v<T, cad::Wand>) {
            z.push_back(
                {"wand", e.id.uuidString(), ebene(e.ebeneId), geschoss(e.geschossId),
                 "Achse " + g(e.achsenlaenge()) + " mm, Dicke " + g(e.dicke) + ", Höhe " + g(e.hoehe)});
        } else if constexpr (std::is_same_v<T, cad::Oeffnung>) {
            const std::string masse = g(e.breite) + "×" + g(e.hoehe);
            // The roof host is tested before the wall, so an opening that has both is listed as a
            // roof window. One that has neither gets no row.
            if (e.dachOeffnung) {
                const auto& b = *e.dachOeffnung;
                z.push_back({"dachfenster", e.id.uuidString(), ebene(e.ebeneId), dachGeschoss(b.dachId),
                             "dachfenster " + masse + " in dach " + b.dachId.uuidString() +
                                 " bei u=" + g(b.u) + " w=" + g(b.w)});
            } else if (e.wandId) {
                // The storey is that of the host wall. If the wall is not found the storey stays
                // empty, but the row still names the wall's id.
                const cad::Wand* w = d.wand(*e.wandId);
                z.push_back({"oeffnung", e.id.uuidString(), ebene(e.ebeneId),
                             w ? geschoss(w->geschossId) : std::string(),
                             std::string(cad::text(e.art)) + " " + masse + " in " + e.wandId->uuidString()});
            }
        } else if constexpr (std::is_same_v<T, cad::Raum>) {
            z.push_back({"raum", e.id.uuidString(), ebene(e.ebeneId), geschoss(e.geschossId),
                         e.name + " " + cad::CSVText::zweiStellen(e.flaecheQuadratmeter()) + " m²"});
        } else if constexpr (std::is_same_v<T, cad::CADLinie>) {
            // Lines, arcs and polylines are listed with a layer but an empty storey.
            z.push_back(
                {"linie", e.id.uuidString(), ebene(e.ebeneId), "", punkt(e.start) + " → " + punkt(e.ende)});
        } else if constexpr (std::is_same_v<T, cad::CADBogen>) {
            z.push_back({"bogen", e.id.uuidString(), ebene(e.ebeneId), "",
                         "M " + punkt(e.mittelpunkt) + " r " + koordinate(e.radius)});
        } else if constexpr (std::is_same_v<T, cad::CADPolylinie>) {
            z.push_back({"polylinie", e.id.uuidString(), ebene(e.ebeneId), "",
                         std::to_string(e.punkte.size()) + " Punkte"});
        } else if constexpr (std::is_same_v<T, cad::CADSymbol>) {
            z.push_back({"symbol", e.id.uuidString(), ebene(e.ebeneId), geschoss(e.geschossId), e.symbolId});
        } else {
            // Stops the build when a kind is added to the walk without a branch of its own, which
            // would otherwise be treated as a roof.
            static_assert(std::is_same_v<T, cad::CADDach>);
            z.push_back({"dach", e.id.uuidString(), ebene(e.ebeneId), geschoss(e.geschossId),
                         std::string(cad::text(e.form)) + " " + g(e.laenge) + "×" + g(e.breite) + ", " +
                             g(e.neigungGrad) + "°"});
        }
    };
    // This order is the order of the rows in the answer.
    cad::CADElementArten::fuerJedes<Art::wand, Art::oeffnung, Art::raum, Art::linie, Art::bogen,
                                    Art::polylinie, Art::symbol, Art::dach>(d, zeile);
    // Dormers are not part of the walk above. They follow after all other rows, and a document
    // without the list simply adds none.
    if (d.gauben)
        for (const auto& x : *d.gauben)
            z.push_back({"gaube", x.id.uuidString(), ebene(x.ebeneId), dachGeschoss(x.dachId),
                         std::string(cad::text(x.typ)) + " " + g(x.breite) + "×" + g(x.tiefe) + "×" +
                             g(x.hoehe) + " in dach " + x.dachId.uuidString()});
    return z;
}

} // namespace

Antwort raumbuch(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: raumbuch <pfad.qvcad> [--csv <ziel.csv>]");
    const auto url = Runner::dateiURL(*pfad);
    const cad::CADDocument dokument = r.lade(url, "raumbuch");
    const auto eintraege = cad::Raumbuch::eintraege(dokument);
    // Taken once, as both versions of the message below need it.
    const std::string n = std::to_string(eintraege.size());

    Antwort a{true, "raumbuch"};
    a.meldung = n + " Raumbuch-Zeile(n)";
    a.dokument = Runner::pfadText(url);
    // The empty array is set before the loop, so push_back has a value to work on and a document
    // without rooms answers with an empty list instead of none.
    a.raumbuch = JSONArray{};
    for (const auto& e : eintraege)
        a.raumbuch->push_back(raumbuchZeile(e));

    // --dezimal is looked at only together with --csv; without a target file its value is not even
    // checked.
    if (const auto ziel = r.wert("csv")) {
        const auto zielUrl = Runner::dateiURL(*ziel);
        bool komma = false;
        // Anything but the two words is refused before the file is written, so a typing error
        // leaves an existing target untouched.
        if (const auto d = r.wert("dezimal")) {
            if (*d == "komma")
                komma = true;
            else if (*d != "punkt")
                r.ablehnen("--dezimal muss komma oder punkt sein, war '" + *d + "'");
        } else {
            // Without the option the user's locale decides, so the same command can write a
            // different decimal mark on another machine. Scripts that need a fixed form pass
            // --dezimal.
            komma = localeKomma();
        }
        try {
            platform::AtomicFile::write(zielUrl, cad::Raumbuch::csv(eintraege, komma));
        } catch (const std::exception& e) {
            r.ablehnen("CSV konnte nicht geschrieben werden: " + Runner::fehlerText(e));
        }
        // Replaces the first message only once the write has succeeded.
        a.meldung = n + " Raumbuch-Zeile(n), CSV geschrieben";
        a.datei = Runner::pfadText(zielUrl);
    }
    return a;
}

Antwort flaechenberechnung(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad)
        r.ablehnen(
            "Dokumentpfad fehlt: flaechenberechnung <pfad.qvcad> [--pdf <ziel.pdf>] [--csv <ziel.csv>]");
    const auto url = Runner::dateiURL(*pfad);
    const cad::CADDocument dokument = r.lade(url, "flaechenberechnung");

    // Used when --balkon is not given; it is also the lowest share the option accepts.
    double anteil = 0.25;
    if (const auto b = r.wert("balkon")) {
        // The range is tested in the negated form so that NaN is refused too, since both
        // comparisons are false for it. 0.25 and 0.5 themselves pass, 0.6 does not.
        const auto wert = Runner::zahl(*b);
        if (!wert || !(*wert >= 0.25 && *wert <= 0.5))
            r.ablehnen("--balkon muss zwischen 0.25 und 0.5 liegen, war '" + *b + "'");
        anteil = *wert;
    }
    // The balcony share enters here, so the answer, the CSV and the PDF all rest on the same
    // computed report.
    const auto bericht = cad::Flaechenberechnung::bericht(dokument, anteil);

    Antwort a{true, "flaechenberechnung"};
    std::string meldung = std::to_string(bericht.raeume.size()) + " Raum/Räume, Wohnfläche " +
                          cad::CSVText::zweiStellen(bericht.gebaeude.wohnflaeche) + " m²";
    // The addition appears only when at least one room has no recognised use; with k = 0 the
    // message ends after the living area.
    if (const int k = bericht.nichtZugeordnet(); k >= 1)
        meldung += ", " + std::to_string(k) + " ohne erkannte Nutzungsart (als NUF 7 gezählt)";
    a.meldung = meldung;
    a.dokument = Runner::pfadText(url);
    // One row per storey in the report's order, then the building as the last row, named with the
    // document's title.
    a.flaechen = JSONArray{};
    for (const auto& g : bericht.geschosse)
        a.flaechen->push_back(flaechenInfo("geschoss", g.name, g.summe));
    a.flaechen->push_back(flaechenInfo("gebaeude", dokument.titel, bericht.gebaeude));

    const auto csv = r.wert("csv");
    const auto pdf = r.wert("pdf");
    // One block covers both making the contents and writing them, so a failure in either gives the
    // same message. The CSV goes first: if the PDF then fails, the command is refused but the CSV
    // stays on disk.
    try {
        if (csv)
            platform::AtomicFile::write(Runner::dateiURL(*csv), cad::Flaechenberechnung::csv(bericht, false));
        // Whole or not at all like the CSV; a FIFO or device as target is refused, not waited on.
        if (pdf)
            platform::AtomicFile::write(Runner::dateiURL(*pdf),
                                        cad::Flaechenberechnung::pdf(bericht, dokument.titel));
    } catch (const std::exception& e) {
        r.ablehnen("Bericht konnte nicht geschrieben werden: " + Runner::fehlerText(e));
    }
    // The answer has room for one path. When both files are written it names the PDF.
    if (pdf)
        a.datei = *pdf;
    else if (csv)
        a.datei = *csv;
    return a;
}

Antwort bauteile(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: bauteile <pfad.qvcad>");
    const auto url = Runner::dateiURL(*pfad);
    const cad::CADDocument dokument = r.lade(url, "bauteile");
    Antwort a{true, "bauteile"};
    // The rows are stored before the message is made, because the count is read from them.
    a.bauteile = bauteilZeilen(dokument);
    a.meldung = std::to_string(a.bauteile->size()) + " Bauteil(e)";
    a.dokument = Runner::pfadText(url);
    return a;
}

} // namespace kelvo::cli

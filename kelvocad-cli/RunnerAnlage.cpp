// The creation frame (one load, one core, one save) and the storey, wall and room cores.
#include "kelvocad-cli/DokumentSitzung.hpp"
#include "kelvocad-cli/Runner.hpp"
#include "kelvocad-cli/Umrisspruefung.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/model/WandZyklus.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "kelvocad-cli/PatNamen.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

namespace kelvo::cli {

using cad::CADDocument;
using cad::CADPoint;
namespace ops = cad::CADDokumentOperationen;

namespace {

// Writes a decimal point whatever the locale. The buffer holds even the largest double, which has
// 309 digits before the point plus sign, point and two decimals, so the conversion cannot run out
// of room.
std::string zweiStellen(double wert) {
    char puffer[400];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 2);
    return std::string(puffer, r.ptr);
}

// The fixed refusal text of each reason the wall operation gives.
std::string wandAbgelehnt(ops::CADAnlageGrund grund, double basis, double hoehe) {
    using G = ops::CADAnlageGrund;
    // Base and height appear in one text only, the one on the base below the top edge; a caller
    // that refuses just an axis may therefore pass 0 for both.
    switch (grund) {
    case G::achseIstPunkt:
        return "Achse ist ein Punkt — von und bis müssen verschieden sein";
    case G::achseZuKurz:
        return Runner::achseZuKurz();
    case G::ausserhalbModell:
        return "Die Wand läge außerhalb des Modells (höchstens " + Runner::ganz(Runner::modellGrenzeMm) +
               " mm vom Ursprung)";
    case G::dickeNichtPositiv:
        return "--dicke muss größer 0 sein";
    case G::hoeheNichtPositiv:
        return "--hoehe muss größer 0 sein";
    case G::basisNichtUnterOberkante:
        return "--basis (" + Runner::ganz(basis) + " mm) muss unter der Oberkante (" + Runner::ganz(hoehe) +
               " mm) liegen";
    // A wall's creation gives none of these.
    case G::ohneLaenge:
    case G::radiusNichtPositiv:
    case G::zuWenigPunkte:
    case G::massNichtPositiv:
    case G::verweisFehlt:
    case G::ausserhalbDachflaeche:
        break;
    }
    // Reached only if a wall is refused for a reason that does not belong to walls. That is an
    // error in the program, not in the user's input, hence an exception instead of a refusal.
    throw std::logic_error("no refusal text for this reason of a wall");
}

// Puts the separator between the parts only: "name" and "hoehenlage" with ", " give "name,
// hoehenlage", one part stays as it is, and no parts give an empty text.
std::string verbunden(const std::vector<std::string>& teile, std::string_view trenner) {
    std::string s;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0) s += trenner;
        s += teile[i];
    }
    return s;
}

} // namespace

// Frame for the creation commands: the core is a member function that reads its options, changes
// the open document and returns what to report. Opening, saving and answering stay here, so a core
// must not save by itself.
Antwort Runner::anlegenMitDatei(const std::string& alsBefehl, Kern kern) {
    const auto pfad = stellung();
    if (!pfad) ablehnen("Dokumentpfad fehlt: " + alsBefehl + " <pfad.qvcad> …", alsBefehl);
    auto sitzung = DokumentSitzung::oeffnen(
        *this, dateiURL(*pfad), Sitzungstexte::beide(alsBefehl + ": nicht gesichert: ", alsBefehl));
    // A core that refuses leaves the function here, before sichern, so a half-made change stays in
    // memory and the file keeps its content.
    const Anlage anlage = (this->*kern)(sitzung.dokument());
    sitzung.sichern();
    Antwort a{true, alsBefehl};
    a.meldung = anlage.meldung + ladeHinweis(sitzung.geoeffnet());
    // Fields the core did not set are copied as they are; a storey, for instance, reports no
    // height source.
    a.id = anlage.id;
    a.geschoss = anlage.geschoss;
    a.hoehe = anlage.hoehe;
    a.hoeheQuelle = anlage.hoeheQuelle;
    a.bruestung = anlage.bruestung;
    a.bruestungQuelle = anlage.bruestungQuelle;
    a.dokument = pfadText(sitzung.url());
    a.zaehlung = Zaehlung::von(sitzung.dokument());
    return a;
}

Runner::Anlage Runner::geschossAnlegenKern(CADDocument& dokument) {
    // A missing --name and an empty one are treated alike.
    const std::string name = wert("name").value_or("");
    if (name.empty())
        ablehnen("--name <name> fehlt: geschoss-anlegen <pfad.qvcad> --name <n> --hoehenlage mm "
                 "--geschosshoehe mm");
    // The same refusal is needed twice: for the early test and for the case that the operation
    // itself turns the name down.
    const auto vergeben = [&] { ablehnen("Geschoss '" + name + "' existiert schon im Dokument"); };
    // Tested before the numbers are read, so that a name already taken is reported ahead of a
    // wrong height.
    if (ops::geschossNameVergeben(dokument, name)) vergeben();
    const double hoehenlage = millimeter("hoehenlage", 0);
    const double geschosshoehe =
        positiveMillimeter("geschosshoehe", 2800, "--geschosshoehe muss größer 0 sein");
    // With eindeutig the operation checks the name too and returns nothing if it is taken, so the
    // result must be tested before it is dereferenced.
    const auto neu =
        ops::legeGeschossAn(dokument, name, hoehenlage, geschosshoehe, ops::CADGeschossNamen::eindeutig);
    if (!neu) vergeben();
    Anlage a;
    a.meldung = "Geschoss " + name + " angelegt (Höhenlage " + ganz(hoehenlage) + " mm, Höhe " +
                ganz(geschosshoehe) + " mm)";
    a.id = neu->id.uuidString();
    a.geschoss = name;
    return a;
}

Runner::Anlage Runner::geschossAendernKern(CADDocument& dokument) {
    if (!wert("geschoss"))
        ablehnen(
            "--geschoss <name|id> fehlt: geschoss-aendern <pfad.qvcad> --geschoss <n> [--name --hoehenlage "
            "--geschosshoehe]");
    // A copy: the fields are collected in it and the document changes only with ersetze below,
    // once every option has passed.
    cad::Geschoss g = *geschossWahl(dokument);
    std::vector<std::string> geaendert;
    if (const auto name = wert("name")) {
        if (name->empty()) ablehnen("--name darf nicht leer sein");
        // The storey's own id is left out of the comparison, so giving it the name it already has
        // is no conflict.
        if (ops::geschossNameVergeben(dokument, *name, g.id))
            ablehnen("Geschoss '" + *name + "' existiert schon im Dokument");
        g.name = *name;
        geaendert.push_back("name");
    }
    if (wert("hoehenlage")) {
        g.hoehenlage = millimeter("hoehenlage", 0);
        geaendert.push_back("hoehenlage");
    }
    if (wert("geschosshoehe")) {
        // The default 2800 plays no part here, because this branch runs only when the option is
        // present.
        const double h = positiveMillimeter("geschosshoehe", 2800, "--geschosshoehe muss größer 0 sein");
        g.geschosshoehe = h;
        geaendert.push_back("geschosshoehe");
    }
    // Without any field the command is refused instead of saving an unchanged document and
    // reporting success.
    if (geaendert.empty())
        ablehnen("Kein Feld übergeben — nichts zu ändern (--name/--hoehenlage/--geschosshoehe)");
    ops::ersetze(dokument, g, ops::geprueft);
    Anlage a;
    a.meldung = "Geschoss " + g.name + " geändert: " + verbunden(geaendert, ", ") + " (Höhenlage " +
                ganz(g.hoehenlage) + " mm, Höhe " + ganz(g.geschosshoehe) + " mm)";
    a.id = g.id.uuidString();
    a.geschoss = g.name;
    return a;
}

Runner::Anlage Runner::wandAnlegenKern(CADDocument& dokument) {
    // Both points are tested for numbers beyond the model before either is parsed, so such a value
    // is named as out of range and not as unreadable.
    for (const char* name : {"von", "bis"})
        if (const auto w = wert(name); w && zahlenJenseits(*w, 2, 2)) ausserhalbDesModells(name, *w);
    // An absent option becomes an empty text, which yields no point, so missing and unreadable
    // share one refusal.
    const auto von = punkt(wert("von").value_or(""));
    if (!von) ablehnen("--von x,y fehlt oder unlesbar (Millimeter, Komma-Schreibweise)");
    const auto bis = punkt(wert("bis").value_or(""));
    if (!bis) ablehnen("--bis x,y fehlt oder unlesbar (Millimeter, Komma-Schreibweise)");
    // A trial wall with stand-by values for thickness and height, never added to the document. It
    // serves to find an axis that is a point or too short before the other options are read; other
    // reasons are left to the real creation below, which has the real values.
    const auto achse = ops::wandVerstoss(cad::Wand(UUID(), UUID(), UUID(), *von, *bis, 200, 2800,
                                                   cad::WandAusrichtung::mittig, "", "vollwand"));
    if (achse == ops::CADAnlageGrund::achseIstPunkt || achse == ops::CADAnlageGrund::achseZuKurz)
        ablehnen(wandAbgelehnt(*achse, 0, 0));
    const double dicke = positiveMillimeter("dicke", 200, "--dicke muss größer 0 sein");
    const Ziel ziel = zielGeschoss(dokument);
    // The option wins; otherwise the wall takes the storey's height. In a storey of 2800 mm
    // without --hoehe the wall becomes 2800 mm high and the answer names the storey as the source.
    const bool ausOption = wert("hoehe").has_value();
    const double hoehe = ausOption ? positiveMillimeter("hoehe", 0, "--hoehe muss größer 0 sein")
                                   : ziel.geschoss.geschosshoehe;
    const double basis = millimeter("basis", 0);

    // Joins nothing and makes no room: the options stay unset.
    const auto angelegt = ops::legeWandAn(dokument, {.geschossId = ziel.geschoss.id,
                                                     .ebeneId = ziel.ebene,
                                                     .von = *von,
                                                     .bis = *bis,
                                                     .dicke = dicke,
                                                     .hoehe = hoehe,
                                                     .material = wert("material").value_or(""),
                                                     .basis = basis});
    // The operation has the last word. With --basis 3000 and a height of 2800, for example, the
    // base is not below the top edge, and the refusal quotes both values.
    if (!angelegt) ablehnen(wandAbgelehnt(angelegt.grund, basis, hoehe));
    const cad::Wand& wand = *angelegt;

    const std::string quelle = ausOption ? "Option --hoehe" : "Geschosshöhe " + ziel.geschoss.name;
    Anlage a;
    a.meldung = "Wand angelegt (" + ganz(wand.achsenlaenge()) + " mm Achse, Höhe " + ganz(hoehe) +
                " mm aus " + quelle + ")";
    a.id = wand.id.uuidString();
    a.geschoss = ziel.geschoss.name;
    a.hoehe = hoehe;
    a.hoeheQuelle = ausOption ? "option" : "geschoss";
    return a;
}

Runner::Anlage Runner::raumAnlegenKern(CADDocument& dokument) {
    // Reads "x,y;x,y;…" for the outline and for each hole. Empty pieces are skipped, so
    // "0,0;4000,0;;4000,3000" has three points. It either returns at least three points or refuses
    // under the given option name.
    auto punktefolge = [&](const std::string& text, const std::string& name) {
        std::vector<CADPoint> punkte;
        bool lesbar = true;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t ende = text.find(';', start);
            const std::size_t bis = ende == std::string::npos ? text.size() : ende;
            if (bis > start) {
                if (auto p = punkt(std::string_view(text).substr(start, bis - start))) {
                    punkte.push_back(*p);
                } else {
                    lesbar = false;
                }
            }
            if (ende == std::string::npos) break;
            start = ende + 1;
        }
        // The whole text is read before anything is refused. The out-of-range refusal comes first
        // because a coordinate that is too large is also unreadable as a point.
        if (!lesbar && punkteJenseits(text)) ausserhalbDesModells(name, text);
        if (!lesbar) ablehnen("--" + name + " enthält einen unlesbaren Punkt: '" + text + "'");
        if (punkte.size() < 3)
            ablehnen("--" + name + " hat " + std::to_string(punkte.size()) +
                     " lesbare Punkte, mindestens drei nötig");
        return punkte;
    };

    // The two switches choose between three ways to the clear outline: taken from a ring of walls,
    // taken as typed, or moved inwards from the wall axes by a wall thickness when neither is set.
    const bool ausWaenden = schalter("aus-waenden");
    const bool licht = schalter("licht");
    if (ausWaenden && licht)
        ablehnen("--aus-waenden und --licht schließen sich aus (Wände liefern das lichte Maß selbst)");
    // The usage offers one of the two; taking both, the thickness would be dropped without a word.
    if (licht && wert("wanddicke"))
        ablehnen("--licht und --wanddicke schließen sich aus (--licht nimmt den Umriss als lichtes Maß, "
                 "--wanddicke rückt ihn von den Wandachsen ein)");
    // With --aus-waenden the outline serves only to find the ring and is not stored, so it skips
    // the check for crossings and area.
    std::optional<std::vector<CADPoint>> umriss;
    if (const auto text = wert("umriss")) umriss = punktefolge(*text, "umriss");
    // An outline that crosses itself or encloses no area would be stored with a wrong area.
    if (umriss && !ausWaenden)
        if (const auto fehler = umrissFehler(*umriss, "umriss")) ablehnen(*fehler);
    std::optional<CADPoint> bei;
    if (const auto text = wert("bei")) {
        bei = punkt(*text);
        if (!bei && zahlenJenseits(*text, 2, 2)) ausserhalbDesModells("bei", *text);
        if (!bei) ablehnen("--bei ist unlesbar: '" + *text + "' (x,y in mm)");
    }
    // The search for a ring needs a starting point: a point inside the area or the outline of the
    // wall axes. One of them is enough.
    if (ausWaenden && !umriss && !bei)
        ablehnen("--aus-waenden braucht --bei x,y (Punkt in der umschlossenen Fläche) oder --umriss "
                 "(Achsumriss der "
                 "Wände)");
    if (!ausWaenden && !umriss) ablehnen("--umriss x,y;x,y;… fehlt (mindestens drei Punkte, Millimeter)");
    std::vector<std::vector<CADPoint>> loecher;
    // The option check has refused a --loch followed by another option; one written last is refused here.
    if (!rest.empty() && rest.back() == "--loch") ablehnen("--loch braucht Punkte x,y;x,y;…");
    // The option may be repeated, and each occurrence is one hole with at least three points of
    // its own.
    for (const auto& loch : werte("loch"))
        loecher.push_back(punktefolge(loch, "loch"));
    const double fussboden = millimeter("fussboden", 0);
    const std::string decke = wert("decke").value_or("mitwandern");
    if (decke != "absolut" && decke != "mitwandern")
        ablehnen("--decke kennt absolut oder mitwandern, nicht '" + decke + "'");
    const double lh = millimeter("lichte-hoehe", 2500);
    // With absolut, --lichte-hoehe is the level of the ceiling and the raised floor is taken off:
    // 2500 with --fussboden 100 leaves 2400. With mitwandern the ceiling moves with the floor and
    // the room keeps the full 2500.
    const double lichteHoehe = decke == "absolut" ? lh - fussboden : lh;
    // Only absolut with a floor at or above the ceiling, or a clear height that is itself not
    // positive, gets here.
    if (!positiv(lichteHoehe))
        ablehnen("Die Decke liegt nicht über dem Fußboden (--lichte-hoehe " + ganz(lh) + " mm, --fussboden " +
                 ganz(fussboden) + " mm)");
    const Ziel ziel = zielGeschoss(dokument);

    // Built with placeholders first; outline, name, height and the rest are set field by field
    // below, and the room enters the document only through legeRaumAn.
    cad::Raum raum({}, ziel.geschoss.id, ziel.ebene, {}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt,
                   std::nullopt, cad::FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    std::string geschossName = ziel.geschoss.name;
    std::optional<double> versatz;
    std::optional<cad::WandZyklus::RaumAusWaenden> ring;
    if (ausWaenden) {
        // If both are given, --bei wins and the outline is withheld from the search. The target
        // storey is searched first, so the ring may come from another one.
        ring = ops::raumRing(dokument, bei, bei ? std::nullopt : umriss, ziel.geschoss.id,
                             ops::CADRingSuche::geschossZuerst);
        if (!ring)
            ablehnen(
                "Keine umschlossene Wandfläche gefunden (oder der Raum besteht schon) — Wände schließen den "
                "Ring nicht?");
        // A ring from another storey is accepted only if the user did not choose a storey;
        // otherwise the room would land where it was not asked for.
        if (const auto gewaehlt = geschossWahl(dokument); gewaehlt && gewaehlt->id != ring->geschossId)
            ablehnen("Die gefundene Wandfläche liegt nicht im Geschoss '" + gewaehlt->name + "'");
        // The found ring's layer: its walls', not the target layer.
        raum.ebeneId = ring->ebeneId;
        raum.umriss = ring->licht.polygon;
        // The answer must name the storey in which the ring was found, which need not be the
        // target storey.
        if (const auto* g = dokument.geschoss(ring->geschossId)) geschossName = g->name;
    } else if (licht) {
        raum.umriss = *umriss;
    } else {
        // The thickness comes from --wanddicke, else from the most frequent one among the
        // document's walls, else it is 200 mm.
        double wanddicke = 200;
        if (wert("wanddicke")) {
            wanddicke = positiveMillimeter("wanddicke", 0, "--wanddicke muss größer 0 sein");
        } else if (const auto h = haeufigsteWanddicke(dokument)) {
            wanddicke = *h;
        }
        raum.umriss = cad::WandZyklus::lichtesPolygon(*umriss, wanddicke);
        // Remembered only on this path: a set value tells the check below that the outline was
        // moved inwards and has to be tested.
        versatz = wanddicke;
    }
    raum.name = wert("name").value_or("Raum");
    raum.nummer = wert("nummer").value_or("");
    raum.lichteHoehe = lichteHoehe;
    raum.flaechenErmittlung = ermittlungWert();
    raum.nutzung = wert("nutzung").value_or("");
    raum.bodenbelag = wert("bodenbelag").value_or("");
    raum.loecher = std::move(loecher);
    raum.fussbodenVersatz = fussboden;
    if (const auto name = wert("patmuster")) {
        const auto muster = PatNamen::muster(*name);
        if (!muster)
            ablehnen("--patmuster ist dem Standardkatalog unbekannt: '" + *name +
                     "' (bekannt: " + verbunden(PatNamen::alle(), ", ") + ")");
        // Stores the name as PatNamen returns it, not the text the user typed.
        raum.patMusterName = *muster;
    }
    if (const auto text = wert("gefaelle")) raum.gefaelle = gefaelleWert(*text);
    if (versatz) {
        // Offset past the middle, the outline turns inside out and grows again.
        const double achs = cad::CADGeometrie::polygonFlaecheVorzeichen(*umriss);
        const double licht = cad::CADGeometrie::polygonFlaecheVorzeichen(raum.umriss);
        // Equal signs mean the outline kept its direction of travel, and the clear area must be
        // the smaller one. Areas of 12,000,000 and 10,640,000 mm² pass, also when both are
        // negative; opposite signs, a zero or a clear area as large as before are refused. The
        // outline check then finds crossings.
        if (!(achs * licht > 0) || std::fabs(licht) >= std::fabs(achs) || umrissFehler(raum.umriss, "umriss"))
            ablehnen("Die Wanddicke " + ganz(*versatz) +
                     " mm lässt vom Umriss kein lichtes Maß übrig (--licht nimmt den Umriss, wie er ist)");
    }
    // A hole that leaves its outline would make the room's area wrong. Holes are typed against the
    // outline the user gave; a found ring offers only its clear outline.
    for (const auto& loch : raum.loecher)
        if (const auto fehler = lochFehler(loch, umriss ? *umriss : raum.umriss)) ablehnen(*fehler);
    // The returned room replaces the local one, so id and area in the answer are those of the
    // created room. The ring is empty unless the outline came from walls.
    raum = ops::legeRaumAn(dokument, std::move(raum), ring);

    Anlage a;
    a.meldung = "Raum angelegt (" + zweiStellen(raum.flaecheQuadratmeter()) + " m²)";
    a.id = raum.id.uuidString();
    a.geschoss = geschossName;
    return a;
}

// Reads three numbers separated by commas: a direction and a height difference. "-1,0,800" becomes
// the vector (-1, 0) with 800 mm. As the comma separates, it cannot serve as a decimal sign:
// "1,5,0,800" has four numbers and is refused.
cad::CADGefaelle Runner::gefaelleWert(std::string_view text) const {
    std::vector<double> zahlen;
    bool gut = true;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t ende = text.find(',', start);
        const std::size_t bis = ende == std::string_view::npos ? text.size() : ende;
        if (bis > start) {
            // An empty piece is dropped; a piece of spaces only is trimmed to nothing and is no number.
            const auto z = zahl(ohneLeerraum(text.substr(start, bis - start), Leerraum::horizontal));
            if (z && imModell(*z)) {
                zahlen.push_back(*z);
            } else {
                gut = false;
            }
        }
        if (ende == std::string_view::npos) break;
        start = ende + 1;
    }
    // The count is tested before the elements are accessed, and the order of the conditions must
    // stay so. "0,0,800" fails for lack of a direction, "1,0,0" for lack of a difference.
    if (!gut || zahlen.size() != 3 || (zahlen[0] == 0 && zahlen[1] == 0) || !positiv(zahlen[2]))
        ablehnen("--gefaelle braucht dx,dy,differenz (Vektor ≠ 0, Differenz > 0 in mm), war '" +
                 std::string(text) + "' (z. B. -1,0,800 = fällt nach Westen, 800 mm)");
    return cad::CADGefaelle(CADPoint{zahlen[0], zahlen[1]}, zahlen[2]);
}

std::optional<double> Runner::haeufigsteWanddicke(const CADDocument& dokument) {
    // NaN is left out of the count because it has no place in the map's ordering and would break
    // the lookup. Thicknesses are compared exactly, so 200 and 200.01 are counted apart.
    std::map<double, std::size_t> anzahl;
    for (const auto& w : dokument.waende)
        if (!std::isnan(w.dicke)) ++anzahl[w.dicke];
    std::optional<double> beste;
    std::size_t besteAnzahl = 0;
    // Ascending order, so the first of equal counts is the smallest value.
    for (const auto& [dicke, n] : anzahl) {
        // Only a higher count replaces the candidate: with 115 twice, 200 five times and 240 five
        // times, 200 is taken and stays.
        if (n > besteAnzahl) {
            beste = dicke;
            besteAnzahl = n;
        }
    }
    // No walls, or a most frequent thickness that is not positive, gives none, and raumAnlegenKern
    // then falls back to its fixed value.
    if (!beste || !positiv(*beste)) return std::nullopt;
    return beste;
}

} // namespace kelvo::cli

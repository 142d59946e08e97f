// Creation cores of roofs (rectangle and axis-parallel outline), dormers and gables, and the dormer
// change. Roofs, dormers and gables live in the document as JSON entries; they pass through their
// records' codecs here.
#include "kelvocad-cli/Runner.hpp"

#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/operations/CADDachAnbau.hpp"
#include "KelvoCAD/operations/CADDachAnlage.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

namespace kelvo::cli {

using cad::CADDach;
using cad::CADDocument;
using cad::CADGaube;
using cad::CADGiebel;
using cad::CADPoint;

// A text that is no id and an id without a roof end in the same refusal. The roof is returned by
// value, so callers can go on using it while they change the document, but changes to it do not
// reach the document.
CADDach Runner::dachAusOption(const CADDocument& dokument) const {
    const std::string roh = wert("dach").value_or("");
    std::optional<CADDach> dach;
    if (const auto id = UUID::parse(roh)) dach = cad::dach(dokument, *id);
    if (!dach)
        ablehnen("--dach '" + roh + "' ist keine Dach-ID im Dokument (`bauteile <pfad>` listet die IDs)");
    return *dach;
}

// Reads the values shared by both kinds of roof first, then takes one of two paths: --umriss
// builds an outline roof and returns, otherwise --von and --bis span a rectangle. If --umriss is
// given, --von and --bis are not looked at.
Runner::Anlage Runner::dachAnlegenKern(CADDocument& dokument) {
    const std::string formWort = wert("form").value_or("satteldach");
    const auto form = cad::ausText<CADDach::Form>(formWort);
    if (!form)
        ablehnen("--form muss satteldach, pultdach, walmdach oder krueppelwalm sein, war '" + formWort + "'");
    // An inset of 0 counts as not given, so it passes with every form.
    const double einzug = millimeter("einzug", 0);
    if (*form != CADDach::Form::krueppelwalm && einzug > 0)
        ablehnen("--einzug gilt nur bei --form krueppelwalm (Grat-Einzug von den Ecken)");
    double neigung = 35;
    if (const auto text = wert("neigung")) {
        // Text that is no finite number gets a refusal quoting it; the range check below then
        // deals with real numbers only. Without the option the pitch is 35 degrees.
        const auto z = zahl(*text);
        if (!z || !std::isfinite(*z)) ablehnen("--neigung ist keine Zahl: '" + *text + "' (Grad)");
        neigung = *z;
    }
    if (!(neigung > 0 && neigung < 90)) ablehnen("--neigung muss zwischen 1 und 89 Grad liegen");
    // Negative values are raised to 0 instead of being refused: -200 becomes 0.
    const double traufhoehe = std::max(millimeter("traufhoehe", 500), 0.0);
    const double ueberstand = std::max(millimeter("ueberstand", 500), 0.0);
    const Ziel ziel = zielGeschoss(dokument);
    const cad::CADDokumentOperationen::CADDachAnlage anlage{.geschossId = ziel.geschoss.id,
                                                            .ebeneId = ziel.ebene,
                                                            .form = *form,
                                                            .neigungGrad = neigung,
                                                            .traufhoeheMm = traufhoehe,
                                                            .ueberstandMm = ueberstand,
                                                            .krueppelEinzugMm = einzug};

    if (const auto umriss = wert("umriss")) {
        // Other forms with a positive inset were refused above, so this mainly meets a
        // krueppelwalm that was given an outline.
        if (einzug != 0)
            ablehnen("--einzug ist nicht mit --umriss kombinierbar (Krüppelwalm ist eine Rechteck-Form)");
        std::vector<CADPoint> punkte;
        bool lesbar = true;
        std::string_view text = *umriss;
        std::size_t start = 0;
        // Splits at semicolons and skips empty pieces, so "0,0;8000,0;" gives two points. After a
        // closing semicolon `start` equals the text's size; that last round finds an empty piece
        // and leaves the loop. One unreadable piece rejects the whole outline, though the loop
        // runs on to the end.
        while (start <= text.size()) {
            const std::size_t ende = text.find(';', start);
            const std::size_t bis = ende == std::string_view::npos ? text.size() : ende;
            if (bis > start) {
                if (const auto p =
                        punkt(ohneLeerraum(text.substr(start, bis - start), Leerraum::horizontal))) {
                    punkte.push_back(*p);
                } else {
                    lesbar = false;
                }
            }
            if (ende == std::string_view::npos) break;
            start = ende + 1;
        }
        // Six is the fewest corners a right-angled outline can have without being a plain
        // rectangle. Only the count is checked here; the directions of the edges follow in the
        // next check.
        if (!lesbar || punkte.size() < 6)
            ablehnen("--umriss braucht mindestens 6 Punkte x,y;x,y;… (das L), war '" + *umriss + "'");
        if (!cad::CADDokumentOperationen::dachUmrissTauglich(punkte, *form))
            ablehnen("--umriss ist nicht achsparallel-orthogonal zur Dachrichtung (nur Rechtwinkel-Kanten "
                     "parallel/zur Quer zur Länge)");
        // The half-hip inset belongs to rectangle roofs; an outline roof has none.
        auto ohneEinzug = anlage;
        ohneEinzug.krueppelEinzugMm.reset();
        const auto ergebnis = cad::CADDokumentOperationen::legeDachAn(
            dokument, ohneEinzug,
            cad::CADDokumentOperationen::CADDachUmriss{
                punkte, cad::CADDokumentOperationen::CADUmrissRahmen::punktmittel},
            cad::CADDokumentOperationen::CADDachMasse::wieGegeben);
        // `dach` points into `ergebnis`, which therefore has to outlive the building of the
        // answer. Any result other than a roof gets this one refusal.
        const auto* dach = std::get_if<CADDach>(&ergebnis);
        if (!dach) ablehnen("--umriss liegt zu weit draußen: der Mittelpunkt ist keine endliche Zahl");

        Anlage a;
        a.meldung = formWort + " mit L-Grundriss angelegt (" + std::to_string(punkte.size()) + " Punkte, " +
                    ganz(neigung) + "°, über Geschoss " + ziel.geschoss.name + ")";
        a.id = dach->id.uuidString();
        a.geschoss = ziel.geschoss.name;
        return a;
    }

    const auto vonText = wert("von");
    const auto bisText = wert("bis");
    if (!vonText || !bisText)
        ablehnen("--von x,y und --bis x,y fehlen: dach-anlegen <pfad.qvcad> --von x,y --bis x,y [--form "
                 "satteldach|pultdach|walmdach]");
    const auto von = punkt(*vonText);
    const auto bis = punkt(*bisText);
    // Runs before the general check below, which would otherwise report a point whose numbers lie
    // beyond the model as unreadable.
    if (!von && zahlenJenseits(*vonText, 2, 2)) ausserhalbDesModells("von", *vonText);
    if (!bis && zahlenJenseits(*bisText, 2, 2)) ausserhalbDesModells("bis", *bisText);
    if (!von || !bis)
        ablehnen("--von/--bis ist unlesbar: '" + *vonText + "' / '" + *bisText + "' (x,y in mm)");
    const auto ergebnis = cad::CADDokumentOperationen::legeDachAn(
        dokument, anlage, cad::CADDokumentOperationen::CADDachRechteck{*von, *bis},
        cad::CADDokumentOperationen::CADDachMasse::wieGegeben);
    // The infinite case is split off first, because the other message prints the two side lengths.
    // For --von 0,0 and --bis 5000,80 these are 5000 and 80, whichever corner comes first.
    if (const auto* ablehnung = std::get_if<cad::CADDokumentOperationen::CADDachAblehnung>(&ergebnis)) {
        if (*ablehnung == cad::CADDokumentOperationen::CADDachAblehnung::unendlich)
            ablehnen("--von/--bis liegen zu weit auseinander: '" + *vonText + "' / '" + *bisText +
                     "' (x,y in mm)");
        ablehnen("Die Dachdiagonale ist zu klein (" + ganz(std::abs(bis->x - von->x)) + " × " +
                 ganz(std::abs(bis->y - von->y)) + " mm — beide Richtungen > 100 mm)");
    }
    // std::get throws if no roof is held, so the refusal has to be dealt with before this line.
    const CADDach& dach = std::get<CADDach>(ergebnis);

    // Length, width and inset are taken from the roof that was created, not from the options, so
    // the message shows what the document now holds.
    std::string meldung = formWort + " angelegt (" + ganz(dach.laenge) + " × " + ganz(dach.breite) + " mm, " +
                          ganz(neigung) + "°";
    if (*form == CADDach::Form::krueppelwalm)
        meldung += ", Einzug " + ganz(cad::CADDachGeometrie::krueppelEinzug(dach)) + " mm";
    meldung += ", über Geschoss " + ziel.geschoss.name + ")";
    Anlage a;
    a.meldung = meldung;
    a.id = dach.id.uuidString();
    a.geschoss = ziel.geschoss.name;
    return a;
}

// Places a dormer on an existing roof. Its position along the ridge and its width must be given;
// `w` falls back to 0, depth to 1500 and height to 1200 mm.
Runner::Anlage Runner::gaubeAnlegenKern(CADDocument& dokument) {
    const CADDach dach = dachAusOption(dokument);
    const std::string typWort = wert("typ").value_or("schleppgaube");
    const auto typ = cad::ausText<CADGaube::Typ>(typWort);
    if (!typ)
        ablehnen("--typ muss schleppgaube, giebelgaube, flachdachgaube oder fledermausgaube sein, war '" +
                 typWort + "'");
    const auto u = optionalMillimeter("u");
    if (!u) ablehnen("--u mm fehlt (Mitte entlang des Firsts, 0 = Dachmitte)");
    const double w = millimeter("w", 0);
    // The -1 is no usable default: it fails the demand for a number above 0, so a missing width is
    // refused.
    const double breite =
        positiveMillimeter("breite", -1, "--breite mm fehlt (Zahl > 0, parallel zum First)");
    // A dormer of no or negative depth or height has no body to build: it would be saved, yet never
    // drawn or built.
    const auto mass = [&](std::string_view name, double standard) {
        return positiveMillimeter(name, standard,
                                  "--" + std::string(name) + " muss eine Zahl > 0 sein (mm), war '" +
                                      wert(name).value_or("") + "'");
    };
    const double tiefe = mass("tiefe", 1500);
    const double hoehe = mass("hoehe", 1200);

    const auto angelegt = cad::CADDachAnbau::legeGaubeAn(dokument, dach,
                                                         {.typ = *typ,
                                                          .uMitte = *u,
                                                          .wMitte = w,
                                                          .breite = breite,
                                                          .tiefe = tiefe,
                                                          .hoehe = hoehe,
                                                          .name = "Gaube"},
                                                         cad::CADDachAnbau::CADGaubenMasse::wieGegeben);
    // An empty result means the position is off the roof surface. This call must not return, since
    // the next line dereferences the result.
    if (!angelegt) ausserhalbDerDachflaeche(dach, *u, w);
    const CADGaube& gaube = *angelegt;

    Anlage a;
    a.meldung = typWort + " angelegt (" + ganz(breite) + " × " + ganz(tiefe) + " × " + ganz(hoehe) +
                " mm in Dach " + kurzId(dach.id) + "… bei u=" + ganz(*u) + " w=" + ganz(w) + ")";
    a.id = gaube.id.uuidString();
    // The storey is the one the roof belongs to; if the document has none with that id, the field
    // stays unset.
    if (const auto* g = dokument.geschoss(dach.geschossId)) a.geschoss = g->name;
    return a;
}

// Changes only the values that were given. The id is checked first, then all options are read,
// then the change is made and the dormer is read back for the message.
Runner::Anlage Runner::gaubeAendernKern(CADDocument& dokument) {
    const auto idText = wert("id");
    // A missing and an unreadable id both end up empty here and share one refusal. Past it
    // `idText` is known to hold a value, so the next message can use it.
    const auto id = idText ? UUID::parse(*idText) : std::nullopt;
    if (!id) ablehnen("--id <gaubenId> fehlt oder ist unlesbar (`bauteile <pfad>` listet die IDs)");
    if (!cad::gaube(dokument, *id)) ablehnen("--id '" + *idText + "' ist keine Gauben-ID im Dokument");

    // Every value is read before the change, so a refusal never meets a half-changed dormer.
    std::optional<CADGaube::Typ> typ;
    if (const auto wort = wert("typ")) {
        typ = cad::ausText<CADGaube::Typ>(*wort);
        if (!typ)
            ablehnen("--typ muss schleppgaube, giebelgaube, flachdachgaube oder fledermausgaube sein, war '" +
                     *wort + "'");
    }
    const auto u = optionalMillimeter("u");
    const auto w = optionalMillimeter("w");
    const auto positiv = [&](std::string_view name) -> std::optional<double> {
        // Not greater than 0 leaves the measure as it is; any measure above 0 is taken, and the change
        // raises it to the least size of a dormer.
        const auto v = optionalMillimeter(name);
        if (v && *v > 0) return v;
        return std::nullopt;
    };
    const auto breite = positiv("breite");
    const auto tiefe = positiv("tiefe");
    const auto hoehe = positiv("hoehe");

    // The change is made on a copy that replaces the document only once it is complete; an
    // exception on the way leaves `dokument` as it was.
    CADDocument arbeit = dokument;
    // An option left out does not touch its field: with --breite 1800 alone, only the width is
    // assigned.
    cad::CADDachAnbau::aendereGaube(arbeit, *id, [&](CADGaube& g) {
        if (typ) g.typ = *typ;
        if (u) g.uMitte = *u;
        if (w) g.wMitte = *w;
        if (breite) g.breite = *breite;
        if (tiefe) g.tiefe = *tiefe;
        if (hoehe) g.hoehe = *hoehe;
    });
    dokument = std::move(arbeit);

    // Read again from the document, because the stored sizes can differ from the requested ones
    // once the least size has been applied.
    const auto nachher = cad::gaube(dokument, *id);
    // Picks the measure through a member pointer, so one helper serves all five numbers; it gives
    // "0" if the dormer cannot be read back.
    const auto feld = [&](double CADGaube::*glied) {
        return nachher ? ganz((*nachher).*glied) : std::string("0");
    };
    Anlage a;
    a.meldung = "Gaube " + kurzId(*id) + " geändert (" +
                (nachher ? std::string(cad::text(nachher->typ)) : std::string("?")) + " " +
                feld(&CADGaube::breite) + " × " + feld(&CADGaube::tiefe) + " × " + feld(&CADGaube::hoehe) +
                " mm bei u=" + feld(&CADGaube::uMitte) + " w=" + feld(&CADGaube::wMitte) + ")";
    a.id = id->uuidString();
    return a;
}

Runner::Anlage Runner::giebelAnlegenKern(CADDocument& dokument) {
    const CADDach dach = dachAusOption(dokument);
    // Only the exact text "-1" selects side -1; a missing option or any other text selects side 1.
    const int seite = wert("seite") == std::optional<std::string>("-1") ? -1 : 1;
    const std::string stilWort = wert("stil").value_or("putz");
    const auto stil = cad::ausText<CADGiebel::Stil>(stilWort);
    if (!stil) ablehnen("--stil muss putz, schalung oder fachwerk sein, war '" + stilWort + "'");

    // Tried on a copy, so a refused gable leaves `dokument` unchanged.
    CADDocument arbeit = dokument;
    const auto ergebnis = cad::CADDachAnbau::giebelAnlegen(arbeit, dach, seite, *stil);
    // Points into `ergebnis`, not into `arbeit`, and so stays valid after `arbeit` is moved away
    // below.
    const auto* giebel = std::get_if<CADGiebel>(&ergebnis);
    const std::string formWort(cad::text(dach.form));
    // The reasons for a refusal are not told apart; the message names the conditions together.
    if (!giebel)
        ablehnen("Giebel nicht anlegbar an Dach " + kurzId(dach.id) + " (" + formWort +
                 " — nur Sattel/Pult, je Seite einmal, kein Polygon-Dach)");
    dokument = std::move(arbeit);

    Anlage a;
    a.meldung = "Giebel " + kurzId(giebel->id) + " angelegt (" + stilWort + ", Seite " +
                std::to_string(seite) + " am " + formWort + " " + dach.name + ")";
    a.id = giebel->id.uuidString();
    if (const auto* g = dokument.geschoss(dach.geschossId)) a.geschoss = g->name;
    return a;
}

} // namespace kelvo::cli

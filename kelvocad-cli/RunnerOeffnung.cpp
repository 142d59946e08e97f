// Creation cores of doors, windows and passages in a host wall and of roof windows in a roof surface.
#include "kelvocad-cli/Runner.hpp"

#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <charconv>
#include <cmath>

namespace kelvo::cli {

using cad::CADDocument;
namespace ops = cad::CADDokumentOperationen;

namespace {

// Shortest exact text of a finite measure, so a refusal shows half millimetres as they are.
std::string mass(double wert) {
    // Negative zero compares equal to zero, so this assignment replaces it with the positive one,
    // and an edge exactly at the start of the axis reads "0".
    if (wert == 0) wert = 0; // no "-0"
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert);
    return std::string(puffer, r.ptr);
}

// Returns a copy of the name, or nothing when the id has no storey in the document. The callers
// either pass the empty value on or print "?" instead.
std::optional<std::string> geschossName(const CADDocument& dokument, const UUID& geschossId) {
    if (const auto* g = dokument.geschoss(geschossId)) return g->name;
    return std::nullopt;
}

} // namespace

// Shows the computed edges next to the given values, so the user can see which side sticks out.
// With the distance as the middle of the opening, 100 and a width of 900 put the edges at -350 and
// 550, so the left one lies before the start of the axis.
void Runner::ausDerWand(const cad::CADDokumentOperationen::CADOeffnungsKanten& k, double abstand,
                        double breite) const {
    ablehnen("Die Öffnung ragt aus der Wand: Kanten bei " + mass(k.links) + " und " + mass(k.rechts) +
             " mm, die Achse reicht von 0 bis " + mass(k.achse) + " mm (--abstand " + mass(abstand) +
             ", --breite " + mass(breite) + ")");
}

// The first eight characters are the first group of a UUID. They serve for display only: two ids
// may share them, so the full id has to be used for any lookup.
std::string Runner::kurzId(const UUID& id) {
    return id.uuidString().substr(0, 8);
}

void Runner::ausserhalbDerDachflaeche(const cad::CADDach& dach, double u, double w) const {
    ablehnen("Position u=" + ganz(u) + " w=" + ganz(w) + " liegt außerhalb der Dachfläche (" + dach.name +
             ": L " + ganz(dach.laenge) + " × B " + ganz(dach.breite) + ", Überstand " +
             ganz(dach.ueberstandMm) + " mm)");
}

// The presence of --dach decides the path: with it the roof window core takes over, without it a
// host wall is required. On the wall path every check runs before legeOeffnungAn, the one step
// that changes the document.
Runner::Anlage Runner::oeffnungAnlegenKern(CADDocument& dokument) {
    const auto dachRoh = wert("dach");
    const auto wandRoh = wert("wand");
    if (dachRoh) {
        if (wandRoh)
            ablehnen("--dach und --wand schließen sich aus (Dachflächenfenster haben keine Wirt-Wand)");
        return dachfensterAnlegenKern(dokument, *dachRoh);
    }
    // A missing option and malformed text both leave the id empty and share one refusal.
    const auto wandId = wandRoh ? UUID::parse(*wandRoh) : std::nullopt;
    if (!wandId) ablehnen("--wand <uuid> fehlt oder ist keine UUID");

    // The default of -1 stands for "not given": it fails the test below, so a missing distance and
    // a negative one get the same message, while 0 is accepted. The width uses -1 in the same way.
    const double abstand = millimeter("abstand", -1);
    if (!(abstand >= 0)) ablehnen("--abstand mm fehlt (Zahl ≥ 0, Abstand vom Achsenstart)");
    const double breite = positiveMillimeter("breite", -1, "--breite mm fehlt (Zahl > 0)");

    const std::string artWort = wert("art").value_or("tuer");
    // No initial value is set. Each accepted word assigns one, and the last branch refuses, so the
    // variable is never read unset as long as ablehnen does not return.
    cad::OeffnungsArt art;
    if (artWort == "tuer") {
        art = cad::OeffnungsArt::tuer;
    } else if (artWort == "fenster") {
        art = cad::OeffnungsArt::fenster;
    } else if (artWort == "durchgang") {
        art = cad::OeffnungsArt::durchgang;
    } else {
        ablehnen("--art muss tuer, fenster oder durchgang sein, war '" + artWort + "'");
    }
    const std::string anschlagWort = wert("anschlag").value_or("links");
    if (anschlagWort != "links" && anschlagWort != "rechts")
        ablehnen("--anschlag muss links oder rechts sein");
    const bool nachInnen = aufschlagInnen(wert("aufschlag").value_or("innen"));

    const cad::Wand* wandZeiger = dokument.wand(*wandId);
    if (!wandZeiger) ablehnen("Wand " + wandId->uuidString() + " nicht im Dokument");
    // A copy, so that the id and measures used after the insertion do not depend on a pointer into
    // a document that has changed meanwhile.
    const cad::Wand wand = *wandZeiger;
    const auto wandGeschoss = geschossName(dokument, wand.geschossId);
    // The storey option cannot place the opening elsewhere; it is only compared with the storey of
    // the wall. Naming the wall's own storey is accepted, any other one is refused.
    if (const auto gewaehlt = geschossWahl(dokument); gewaehlt && !(gewaehlt->id == wand.geschossId))
        ablehnen("Die Öffnung erbt das Geschoss der Wand (" + wandGeschoss.value_or("?") + "), nicht '" +
                 gewaehlt->name + "'");

    const double achse = wand.achsenlaenge();
    // Tested before the edges to give a simpler message. A distance equal to the axis length still
    // passes here and is left to the edge test below.
    if (achse < abstand) ablehnen("--abstand " + ganz(abstand) + " liegt hinter dem Wandende " + ganz(achse));
    // The width passes if either the thickness or the length of the wall can hold it. For a wall
    // 3000 long and 240 thick, 900 goes on and 3500 is refused.
    if (!(wand.dicke >= breite || achse >= breite)) ablehnen("--breite passt in keine Wandseite");
    // An opening never sticks out of its wall: both edges must lie on the axis.
    if (const auto k = ops::oeffnungsKanten(wand, abstand, breite); k.ragtAus) ausDerWand(k, abstand, breite);

    const auto vorgabe = ops::oeffnungsVorgabe(art, ops::CADOeffnungsVorgaben::kommandozeile);
    // millimeter returns the default without saying so, so whether the user gave the value has to
    // be noted separately. Both flags decide later between "option" and "standard" in the answer.
    const bool hoeheGegeben = wert("hoehe").has_value();
    const bool bruestungGegeben = wert("bruestung").has_value();
    const double hoehe = millimeter("hoehe", vorgabe.hoehe);
    const double bruestung = millimeter("bruestung", vorgabe.bruestung);
    // This test cannot be dropped in favour of the next call, which lets zero and negative values
    // pass.
    if (!(hoehe > 0)) ablehnen("--hoehe muss größer 0 sein");
    kleinstesMassPruefen("hoehe", hoehe);
    // As with its edges on the axis, an opening never reaches beyond its wall's height: unchecked, a
    // height of a thousand kilometres was taken and cut nothing more.
    if (hoehe > wand.hoehe)
        ablehnen("--hoehe " + ganz(hoehe) + " mm ist höher als die Wand (" + ganz(wand.hoehe) + " mm)");

    const auto o = ops::legeOeffnungAn(
        dokument, wand,
        {.art = art,
         .abstand = abstand,
         .breite = breite,
         .hoehe = hoehe,
         .bruestung = bruestung,
         .anschlag = anschlagWort == "rechts" ? cad::AnschlagSeite::rechts : cad::AnschlagSeite::links,
         .nachInnen = nachInnen},
        ops::CADAusragen::ablehnen);
    // The creation may itself decline an opening that sticks out. The edges are then computed
    // afresh, so the message has the same form as in the earlier check.
    if (!o) ausDerWand(ops::oeffnungsKanten(wand, abstand, breite), abstand, breite);

    const std::string hoeheQuelle = hoeheGegeben ? "option" : "standard";
    const std::string bruestungQuelle = bruestungGegeben ? "option" : "standard";
    Anlage a;
    a.meldung = artWort + " angelegt (" + ganz(breite) + " mm in Wand " + kurzId(wand.id) + "…, Mitte " +
                ganz(abstand) + " mm auf der Achse, Höhe " + ganz(hoehe) + " mm [" + hoeheQuelle +
                "], Brüstung " + ganz(bruestung) + " mm [" + bruestungQuelle + "])";
    a.id = o->id.uuidString();
    a.geschoss = wandGeschoss;
    a.hoehe = hoehe;
    a.hoeheQuelle = hoeheQuelle;
    a.bruestung = bruestung;
    a.bruestungQuelle = bruestungQuelle;
    return a;
}

// Shared by the general opening command and the one for roof windows, which differ in the name of
// the position option. The roof is held as a copy, and the window is added only after all measures
// have been read.
Runner::Anlage Runner::dachfensterAnlegenKern(CADDocument& dokument, const std::string& dachRoh) {
    std::optional<cad::CADDach> dach;
    // Malformed text and an id without a roof both leave dach empty and end in the same refusal.
    if (const auto id = UUID::parse(dachRoh)) dach = cad::dach(dokument, *id);
    if (!dach)
        ablehnen("--dach '" + dachRoh + "' ist keine Dach-ID im Dokument (`bauteile <pfad>` listet die IDs)");

    // The general command calls the position along the ridge --abstand, any other caller --u. The
    // refusal uses the chosen name, so it points to the option the user can really give.
    const std::string uName = befehl == "oeffnung-anlegen" ? "abstand" : "u";
    const auto u = optionalMillimeter(uName);
    if (!u) ablehnen("--" + uName + " mm fehlt (Position entlang des Firsts, 0 = Dachmitte)");
    const double w = millimeter("w", 0);
    const double breite = positiveMillimeter("breite", -1, "--breite mm fehlt (Zahl > 0)");
    const double hoehe = positiveMillimeter("hoehe", 800, "--hoehe muss größer 0 sein");
    const auto o = cad::CADDokumentOperationen::legeDachfensterAn(
        dokument, {.dachId = dach->id, .u = *u, .w = w, .breite = breite, .hoehe = hoehe});
    // An empty result is reported as a position outside the roof surface, together with the
    // measures of the roof.
    if (!o) ausserhalbDerDachflaeche(*dach, *u, w);

    Anlage a;
    a.meldung = "Dachflächenfenster angelegt (" + ganz(breite) + "×" + ganz(hoehe) + " mm in Dach " +
                kurzId(dach->id) + "… bei u=" + ganz(*u) + " w=" + ganz(w) + ")";
    a.id = o->id.uuidString();
    a.geschoss = geschossName(dokument, dach->geschossId);
    return a;
}

// Requires --dach before handing over, so this command never falls back to a host wall as the
// general one does.
Runner::Anlage Runner::dachfensterRahmenKern(CADDocument& dokument) {
    const auto dachRoh = wert("dach");
    if (!dachRoh)
        ablehnen(
            "--dach <uuid> fehlt: dachfenster-anlegen <pfad.qvcad> --dach <id> --u mm --w mm --breite mm "
            "[--hoehe mm]");
    return dachfensterAnlegenKern(dokument, *dachRoh);
}

} // namespace kelvo::cli

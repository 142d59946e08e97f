// The Modify menu's groups, icons and shortcuts per row, and the texts of modify refusals.
#include "KelvoCAD/operations/CADAenderKatalog.hpp"

#include "KelvoCAD/model/CADModellTexte.hpp"

#include <array>

namespace kelvo::cad {

namespace {

// German wording used when no localisation table knows the key.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> eingebauteFehler{{
    {"cad.verformen.fehler.typ", "Dieses Werkzeug unterstützt das Element „%@“ nicht."},
    {"cad.verformen.fehler.nichtsGewaehlt", "Es ist nichts ausgewählt."},
    {"cad.verformen.fehler.wert", "Ungültiger Wert oder zu kurzes Element."},
    {"cad.verformen.fehler.zweiElemente", "Dieses Werkzeug braucht genau zwei passende Elemente."},
    {"cad.verformen.fehler.parallel", "Die Linien sind parallel oder bilden keine Ecke."},
    {"cad.verformen.fehler.keinSchnitt", "Kein Schnittpunkt mit der Schnittkante."},
    {"cad.verformen.fehler.radius", "Radius oder Fase passt nicht auf die Linien."},
    {"cad.verformen.fehler.versatz", "Der Versatz ist größer als der Bogenradius."},
    {"cad.verformen.fehler.fenster", "Eine Ecke des Streckfensters fehlt."},
    {"cad.verformen.fehler.nichtsImFenster", "Im Streckfenster liegt kein Punkt."},
    {"cad.verformen.fehler.ausserhalbModell",
     "Das Ergebnis liegt außerhalb des Modells (höchstens 1000000000 mm vom Ursprung)"},
    {"cad.verformen.fehler.achseIstPunkt", "Achse ist ein Punkt — von und bis müssen verschieden sein"},
    {"cad.verformen.fehler.achseZuKurz",
     "Achse kürzer als das kleinste Maß des Modells (0,001 mm) — von und bis liegen zu nah beieinander"},
    {"cad.verformen.fehler.linieOhneLaenge", "Das Ergebnis ist ein Punkt — linie ohne Länge"},
    {"cad.verformen.fehler.polylinieOhneLaenge", "Das Ergebnis ist ein Punkt — polylinie ohne Länge"},
    {"cad.verformen.fehler.bogenOhneRadius", "Das Ergebnis ist ein Bogen ohne Radius"},
}};

} // namespace

namespace CADAenderKatalog {

// The cad:: prefix picks the enum's raw text. The text declared in this namespace takes a key and
// looks up its wording.
std::string gruppenSchluessel(CADAenderGruppe g) {
    return "cad.aendern.gruppe." + std::string(cad::text(g));
}

// Group keys have no entry in the built-in table, so without a localisation the key itself is
// returned as the name.
std::string name(CADAenderGruppe g) {
    return text(gruppenSchluessel(g));
}

CADAenderGruppe gruppe(const CADAenderWerkzeug& w) {
    return w.gruppe;
}

std::string_view glyph(const CADAenderWerkzeug& w) {
    return ui::rawValue(w.glyph);
}

std::string_view kuerzel(const CADAenderWerkzeug& w) {
    return w.kuerzel;
}

// The operation behind a row. A row with its own tool gives none even if its art is set, so a
// caller must handle the empty result before running anything.
std::optional<CADVerformenArt> art(const CADAenderWerkzeug& w) {
    // A row standing for a controller tool never runs an operation.
    return w.werkzeug ? std::nullopt : w.art;
}

// Uses the same prefix as anzeigeSchluessel in the tool model, so a row with the id "drehen"
// shares the key, and with it the localised name, of Werkzeug::drehen.
std::string nameSchluessel(const CADAenderWerkzeug& w) {
    return "cad.werkzeug." + w.id;
}

std::string name(const CADAenderWerkzeug& w) {
    return text(nameSchluessel(w));
}

// Makes one pass over the rows for each group and copies the matches, which keeps their relative
// order. Rows of groups B, A, B come out as A with the second row, then B with the first and
// third, if A comes before B in the enum table.
std::vector<std::pair<CADAenderGruppe, std::vector<CADAenderWerkzeug>>>
gruppiert(const std::vector<CADAenderWerkzeug>& werkzeuge) {
    std::vector<std::pair<CADAenderGruppe, std::vector<CADAenderWerkzeug>>> ergebnis;
    for (const auto g : alleFaelle<CADAenderGruppe>()) {
        std::vector<CADAenderWerkzeug> inGruppe;
        for (const auto& w : werkzeuge)
            if (gruppe(w) == g) inGruppe.push_back(w);
        // An empty group would otherwise appear as a heading without rows. The vector can be moved
        // because the next turn starts with a new one.
        if (!inGruppe.empty()) ergebnis.emplace_back(g, std::move(inGruppe));
    }
    return ergebnis;
}

// The model's lookup has first say, so a translation overrides the German wording here. A result
// equal to the key counts as "not found".
std::string text(std::string_view key) {
    auto t = CADModellTexte::text(key);
    if (t != key) return t;
    for (const auto& [k, v] : eingebauteFehler)
        if (k == key) return std::string(v);
    // A key unknown to both sources comes back unchanged, so the caller still has something to
    // show.
    return t;
}

} // namespace CADAenderKatalog

// Each key returned here needs its twin in eingebauteFehler, otherwise an untranslated refusal
// would show its bare key. The views refer to string literals, so they stay valid after the error
// object is gone, and what() relies on their terminating null.
std::string_view CADVerformenFehler::schluessel() const {
    switch (fall_) {
    case Fall::typNichtUnterstuetzt:
        return "cad.verformen.fehler.typ";
    case Fall::nichtsGewaehlt:
        return "cad.verformen.fehler.nichtsGewaehlt";
    case Fall::ungueltigerWert:
        return "cad.verformen.fehler.wert";
    case Fall::zweiElementeNoetig:
        return "cad.verformen.fehler.zweiElemente";
    case Fall::parallel:
        return "cad.verformen.fehler.parallel";
    case Fall::keinSchnittpunkt:
        return "cad.verformen.fehler.keinSchnitt";
    case Fall::radiusZuGross:
        return "cad.verformen.fehler.radius";
    case Fall::versatzZuGross:
        return "cad.verformen.fehler.versatz";
    case Fall::fensterFehlt:
        return "cad.verformen.fehler.fenster";
    case Fall::nichtsImFenster:
        return "cad.verformen.fehler.nichtsImFenster";
    case Fall::ausserhalbModell:
        return "cad.verformen.fehler.ausserhalbModell";
    case Fall::achseIstPunkt:
        return "cad.verformen.fehler.achseIstPunkt";
    case Fall::achseZuKurz:
        return "cad.verformen.fehler.achseZuKurz";
    case Fall::linieOhneLaenge:
        return "cad.verformen.fehler.linieOhneLaenge";
    case Fall::polylinieOhneLaenge:
        return "cad.verformen.fehler.polylinieOhneLaenge";
    case Fall::bogenOhneRadius:
        return "cad.verformen.fehler.bogenOhneRadius";
    }
    // Reached only by a value outside the enumerators. It then reads like ungueltigerWert.
    return "cad.verformen.fehler.wert";
}

// Looks the wording up at call time, so it follows the tables as they are when the error is shown,
// not when it was thrown.
std::string CADVerformenFehler::meldung() const {
    std::string t = CADAenderKatalog::text(schluessel());
    if (fall_ != Fall::typNichtUnterstuetzt) return t;
    // One text placeholder, positional or not; the kind name is inserted as it is.
    for (std::string_view platzhalter : {"%1$@", "%@"}) {
        // The positional form is tried first, and returning after one replacement keeps a "%@"
        // inside the kind name from being expanded in turn. With typ_ "wand" the built-in text
        // becomes: Dieses Werkzeug unterstützt das Element „wand“ nicht.
        if (const auto pos = t.find(platzhalter); pos != std::string::npos) {
            t.replace(pos, platzhalter.size(), typ_);
            return t;
        }
    }
    // A translation without a placeholder is shown as it stands, without the kind name.
    return t;
}

// Leaves typ_ empty, so a refusal that should name the element kind has to come from the static
// typNichtUnterstuetzt. The base gets an empty message because what() and userText() are
// overridden to work from fall_.
CADVerformenFehler::CADVerformenFehler(Fall fall)
    : KelvoError("cadModify", fall, "")
    , fall_(fall) {}

// Gives the key, not the localised text: meldung() builds strings and may throw, which a noexcept
// function must not let out.
const char* CADVerformenFehler::what() const noexcept {
    return schluessel().data();
}

} // namespace kelvo::cad

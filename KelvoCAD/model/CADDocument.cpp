// The document value: defaults, lookups by id, pens of layers, and its field table (JSON and equality).
#include "KelvoCAD/model/CADDocument.hpp"

#include "KelvoCAD/model/CADDocumentSchluessel.hpp"
#include "KelvoCAD/model/CADDocumentStrom.hpp"
#include "KelvoCAD/model/CADJSONStrom.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>

namespace kelvo::cad {

namespace {
// Serves as the default maker for list rows in the table, which take a callable rather than a
// finished value.
template <typename T> CADListe<T> leer() {
    return CADListe<T>();
}

// This table drives everything that treats the document as a whole: comparing, encoding, decoding,
// streamed writing and the key listing at the end. Its rows follow the numbered member order of
// the struct. planIndex has no row, which is what keeps it out of comparison and JSON.
const auto& tabelle() {
    using namespace cadjson;
    using D = CADDocument;
    // Rows made with vorgabe supply a value when the key is missing, while optional rows leave the
    // member absent. The storey and layer defaults are lambdas because they draw random ids: the
    // ids must come from the call, not be fixed once in this static table.
    static const auto t = std::make_tuple(
        vorgabe("titel", &D::titel, [] { return std::string("Unbenannt"); }),
        vorgabe("geschosse", &D::geschosse, [] { return CADListe<Geschoss>({D::standardGeschoss()}); }),
        vorgabe("ebenen", &D::ebenen, [] { return CADListe<Ebene>(D::standardEbenen()); }),
        vorgabe("waende", &D::waende, leer<Wand>), vorgabe("oeffnungen", &D::oeffnungen, leer<Oeffnung>),
        vorgabe("raeume", &D::raeume, leer<Raum>), vorgabe("symbole", &D::symbole, leer<CADSymbol>),
        vorgabe("bemassungen", &D::bemassungen, leer<Bemassung>),
        vorgabe("linien", &D::linien, leer<CADLinie>), vorgabe("boegen", &D::boegen, leer<CADBogen>),
        vorgabe("polylinien", &D::polylinien, leer<CADPolylinie>),
        vorgabe("beschriftungen", &D::beschriftungen, leer<CADBeschriftung>),
        optional("zeichnungsvorlage", &D::zeichnungsvorlage),
        vorgabe("plaene", &D::plaene, leer<CADRohElement>),
        vorgabe("blattsaetze", &D::blattsaetze, leer<CADRohElement>),
        optional("aktiverPlanId", &D::aktiverPlanId),
        vorgabe("ansichtszustaende", &D::ansichtszustaende, leer<CADRohElement>),
        vorgabe("koerper", &D::koerper, leer<CADKoerper>),
        vorgabe("meshReferenzen", &D::meshReferenzen, leer<CADMeshReferenz>),
        vorgabe("muster", &D::muster, leer<CADRohElement>),
        vorgabe("materialien", &D::materialien, leer<CADRohElement>), optional("benutzerKS", &D::benutzerKS),
        optional("benutzerKSAktiv", &D::benutzerKSAktiv), optional("rasterMm", &D::rasterMm),
        optional("einheit", &D::einheit), optional("smartWand", &D::smartWand),
        optional("smartNachruecken", &D::smartNachruecken),
        vorgabe("polyeder", &D::polyeder, leer<CADPolyeder>),
        vorgabe("unterlagen", &D::unterlagen, leer<CADUnterlage>), optional("zweck", &D::zweck),
        optional("stifttabelle", &D::stifttabelle), optional("wandtypen", &D::wandtypen),
        optional("treppen", &D::treppen), optional("daecher", &D::daecher), optional("gauben", &D::gauben),
        optional("giebel", &D::giebel), optional("schnitte", &D::schnitte),
        optional("patFuellungen", &D::patFuellungen), optional("nordwinkelGrad", &D::nordwinkelGrad),
        optional("fotoPunkte", &D::fotoPunkte), optional("aktenEintraege", &D::aktenEintraege),
        optional("inventar", &D::inventar), optional("fortschrittsStaende", &D::fortschrittsStaende),
        optional("baustellen", &D::baustellen), optional("gelaende", &D::gelaende));
    // Stops the build when a row is added or dropped without adjusting the number. It counts rows,
    // not struct members, so a new member still has to be entered above by hand.
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(t)>> == 45);
    return t;
}

// Through the list's id index where it has one: the plan looks up the host wall of every opening.
template <typename T> const T* erstesMitId(const CADListe<T>& liste, const UUID& id) {
    // The choice is made at compile time from the element type, so callers need not know which
    // lists carry an index.
    if constexpr (detail::mitOrdnenderId<T>) {
        const auto i = liste.indexVon(id);
        // The index yields a position, which is turned into a pointer into the list itself; no
        // element is copied.
        return i ? &liste[*i] : nullptr;
    } else {
        // Element types without an orderable id are searched from the front, so the first of
        // several equal ids wins.
        for (const auto& e : liste) {
            if (e.id == id) return &e;
        }
        return nullptr;
    }
}
} // namespace

// Two calls give storeys that differ in their id, so a caller that needs to refer to the storey
// must keep the returned value.
Geschoss CADDocument::standardGeschoss() {
    return Geschoss{UUID::generate(), "EG", 0, 2800};
}

std::vector<Ebene> CADDocument::standardEbenen() {
    std::vector<Ebene> v;
    // The layers come out in the order of StandardEbenen::alle, each with its own id.
    for (auto name : StandardEbenen::alle) {
        Ebene e(UUID::generate(), std::string(name), true, false, std::nullopt, std::nullopt, std::nullopt);
        v.push_back(std::move(e));
    }
    return v;
}

// Arguments are taken by value and moved into place, so a caller that moves its lists in avoids
// copying them. Inside the initialisers a name such as geschosse means the parameter, not the
// member. The default storey and layers are made just when their argument is absent, so an empty
// list must be passed as a list and not as nullopt. giebel is not a parameter and has to be
// assigned after construction.
CADDocument::CADDocument(
    std::string titel, std::optional<CADListe<Geschoss>> geschosse, std::optional<CADListe<Ebene>> ebenen,
    CADListe<Wand> waende, CADListe<Oeffnung> oeffnungen, CADListe<Raum> raeume, CADListe<CADSymbol> symbole,
    CADListe<Bemassung> bemassungen, CADListe<CADLinie> linien, CADListe<CADBogen> boegen,
    CADListe<CADPolylinie> polylinien, CADListe<CADBeschriftung> beschriftungen,
    std::optional<std::string> zeichnungsvorlage, CADListe<CADRohElement> plaene,
    CADListe<CADRohElement> blattsaetze, std::optional<UUID> aktiverPlanId,
    CADListe<CADRohElement> ansichtszustaende, CADListe<CADKoerper> koerper,
    CADListe<CADMeshReferenz> meshReferenzen, CADListe<CADRohElement> muster,
    CADListe<CADRohElement> materialien, std::optional<CADBenutzerKS> benutzerKS,
    std::optional<bool> benutzerKSAktiv, std::optional<double> rasterMm,
    std::optional<CADVorlagenWerte::Einheiten> einheit, std::optional<bool> smartWand,
    std::optional<bool> smartNachruecken, CADListe<CADPolyeder> polyeder, CADListe<CADUnterlage> unterlagen,
    std::optional<CADZweck> zweck, std::optional<CADListe<CADStift>> stifttabelle,
    std::optional<CADListe<CADWandTyp>> wandtypen, std::optional<CADListe<CADTreppe>> treppen,
    std::optional<CADListe<CADDach>> daecher, std::optional<CADListe<CADGaube>> gauben,
    std::optional<CADListe<CADSchnitt>> schnitte, std::optional<double> nordwinkelGrad,
    std::optional<CADListe<CADRohElement>> patFuellungen, std::optional<CADListe<CADFotoPunkt>> fotoPunkte,
    std::optional<CADListe<CADAktenEintrag>> aktenEintraege,
    std::optional<CADListe<CADInventarEintrag>> inventar,
    std::optional<CADListe<CADFortschrittsStand>> fortschrittsStaende,
    std::optional<CADListe<CADBaustelle>> baustellen, std::optional<CADListe<CADGelaende>> gelaende)
    : titel(std::move(titel))
    , geschosse(geschosse ? std::move(*geschosse) : CADListe<Geschoss>({standardGeschoss()}))
    , ebenen(ebenen ? std::move(*ebenen) : CADListe<Ebene>(standardEbenen()))
    , waende(std::move(waende))
    , oeffnungen(std::move(oeffnungen))
    , raeume(std::move(raeume))
    , symbole(std::move(symbole))
    , bemassungen(std::move(bemassungen))
    , linien(std::move(linien))
    , boegen(std::move(boegen))
    , polylinien(std::move(polylinien))
    , beschriftungen(std::move(beschriftungen))
    , zeichnungsvorlage(std::move(zeichnungsvorlage))
    , plaene(std::move(plaene))
    , blattsaetze(std::move(blattsaetze))
    , aktiverPlanId(std::move(aktiverPlanId))
    , ansichtszustaende(std::move(ansichtszustaende))
    , koerper(std::move(koerper))
    , meshReferenzen(std::move(meshReferenzen))
    , muster(std::move(muster))
    , materialien(std::move(materialien))
    , benutzerKS(std::move(benutzerKS))
    , benutzerKSAktiv(std::move(benutzerKSAktiv))
    , rasterMm(std::move(rasterMm))
    , einheit(std::move(einheit))
    , smartWand(std::move(smartWand))
    , smartNachruecken(std::move(smartNachruecken))
    , polyeder(std::move(polyeder))
    , unterlagen(std::move(unterlagen))
    , zweck(std::move(zweck))
    , stifttabelle(std::move(stifttabelle))
    , wandtypen(std::move(wandtypen))
    , treppen(std::move(treppen))
    , daecher(std::move(daecher))
    , gauben(std::move(gauben))
    , schnitte(std::move(schnitte))
    , patFuellungen(std::move(patFuellungen))
    , nordwinkelGrad(std::move(nordwinkelGrad))
    , fotoPunkte(std::move(fotoPunkte))
    , aktenEintraege(std::move(aktenEintraege))
    , inventar(std::move(inventar))
    , fortschrittsStaende(std::move(fortschrittsStaende))
    , baustellen(std::move(baustellen))
    , gelaende(std::move(gelaende)) {}

// The two nullopt values after the title ask for the default storey and layers. The arguments are
// matched by position alone, so a new constructor parameter must be inserted here and in the start
// value of dekodiereJSON at the same place.
CADDocument CADDocument::neu(std::string titel) {
    return CADDocument(std::move(titel), std::nullopt, std::nullopt, {}, {}, {}, {}, {}, {}, {}, {}, {},
                       std::nullopt, {}, {}, std::nullopt, {}, {}, {}, {}, {}, std::nullopt, std::nullopt,
                       std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, {}, std::nullopt,
                       std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                       std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                       std::nullopt, std::nullopt);
}

const Geschoss* CADDocument::geschoss(const UUID& id) const {
    return erstesMitId(geschosse, id);
}
const Ebene* CADDocument::ebene(const UUID& id) const {
    return erstesMitId(ebenen, id);
}
const Wand* CADDocument::wand(const UUID& id) const {
    return erstesMitId(waende, id);
}
const Oeffnung* CADDocument::oeffnung(const UUID& id) const {
    return erstesMitId(oeffnungen, id);
}

// Returns copies, so the result survives later edits of the document but does not follow them. An
// opening without a wandId is passed over before the ids are compared.
std::vector<Oeffnung> CADDocument::oeffnungenDerWand(const UUID& wandId) const {
    std::vector<Oeffnung> r;
    for (const auto& o : oeffnungen) {
        if (o.wandId && *o.wandId == wandId) r.push_back(o);
    }
    return r;
}

// The map holds pointers into this document's own list, not copies. A wall without openings has no
// key, so look it up with find and treat a miss as an empty list. Three openings with wall A, no
// wall and wall A give one key with two pointers, in list order.
std::unordered_map<UUID, std::vector<const Oeffnung*>> CADDocument::oeffnungenJeWand() const {
    std::unordered_map<UUID, std::vector<const Oeffnung*>> r;
    for (const auto& o : oeffnungen)
        if (o.wandId) r[*o.wandId].push_back(&o);
    return r;
}

// Matches through the dachOeffnung part alone; an opening that lacks it is skipped before its
// dachId is read.
std::vector<Oeffnung> CADDocument::dachOeffnungen(const UUID& dachId) const {
    std::vector<Oeffnung> r;
    for (const auto& o : oeffnungen) {
        if (o.dachOeffnung && o.dachOeffnung->dachId == dachId) r.push_back(o);
    }
    return r;
}

// The optional is dereferenced in place and passed by reference, so the returned pointer refers to
// the document's list and not to a temporary copy. wandtyp, treppe and schnitt rely on the same.
const CADFotoPunkt* CADDocument::fotoPunkt(const UUID& id) const {
    return fotoPunkte ? erstesMitId(*fotoPunkte, id) : nullptr;
}

// An absent list and a list without a match both give an empty result; callers that must tell them
// apart have to test gauben themselves.
std::vector<CADGaube> CADDocument::gaubenZuDach(const UUID& dachId) const {
    std::vector<CADGaube> r;
    if (!gauben) return r;
    for (const auto& g : *gauben) {
        if (g.dachId == dachId) r.push_back(g);
    }
    return r;
}

const CADWandTyp* CADDocument::wandtyp(const UUID& id) const {
    if (!wandtypen) return nullptr;
    return erstesMitId(*wandtypen, id);
}

const CADTreppe* CADDocument::treppe(const UUID& id) const {
    return treppen ? erstesMitId(*treppen, id) : nullptr;
}
const CADSchnitt* CADDocument::schnitt(const UUID& id) const {
    return schnitte ? erstesMitId(*schnitte, id) : nullptr;
}

// Plans are held as raw elements, so the id is read from the JSON field on each comparison instead
// of going through erstesMitId.
const CADRohElement* CADDocument::aktiverPlan() const {
    if (plaene.empty()) return nullptr;
    // Tested first so that the comparison below is made against an id that is present.
    if (aktiverPlanId) {
        for (const auto& p : plaene) {
            if (p.uuidFeld("id") == aktiverPlanId) return &p;
        }
    }
    // Also reached when aktiverPlanId names a plan that is no longer in the list: with plans A and
    // B and a stored id of a removed C, the result is A.
    return &plaene.front();
}

// An unknown name falls back for the caller only. The stored text stays as it is, so saving the
// document writes the same name back.
CADZeichnungsVorlage CADDocument::vorlage() const {
    if (!zeichnungsvorlage) return CADZeichnungsVorlage::leeresBlatt;
    return ausText<CADZeichnungsVorlage>(*zeichnungsvorlage).value_or(CADZeichnungsVorlage::leeresBlatt);
}

// A weight of zero or below on the layer counts as not set and lets the pen table decide. A layer
// with weight 0 and colour "#FF0000" and a pen "#ff0000" of 0.35 give 0.35. When two pens share a
// colour, the earlier one counts.
std::optional<double> CADDocument::strichstaerkeMm(const Ebene& fuer) const {
    if (fuer.strichstaerkeMm && *fuer.strichstaerkeMm > 0) return fuer.strichstaerkeMm;
    if (fuer.farbeHex && stifttabelle) {
        // Colour texts are hexadecimal: ASCII case.
        const auto farbe = asciiKlein(*fuer.farbeHex);
        for (const auto& stift : *stifttabelle) {
            if (asciiKlein(stift.farbeHex) == farbe) return stift.staerkeMm;
        }
    }
    return std::nullopt;
}

// Collects what the layer says about its look and converts lengths from millimetres to points,
// with 72 points and 25.4 mm to the inch. A weight of 0.35 mm becomes about 0.99 pt.
std::optional<CADEbenenDarstellung> CADDocument::ebenenDarstellung(const UUID& ebeneId) const {
    const Ebene* e = ebene(ebeneId);
    if (!e) return std::nullopt;
    CADEbenenDarstellung d;
    // Goes through strichstaerkeMm and not the layer's own field, so a layer that has just a
    // colour can still receive a width from the pen table.
    if (auto mm = strichstaerkeMm(*e)) d.linienbreitePt = *mm * 72.0 / 25.4;
    if (e->linientyp) {
        // Dashes and gaps are scaled by the same factor as the width, so the pattern keeps its
        // proportions to the line.
        for (double l : LinientypWerte::musterMm(*e->linientyp))
            d.strichmusterPt.push_back(l * 72.0 / 25.4);
    }
    d.farbeHex = e->farbeHex;
    // A line type whose pattern is empty counts as no pattern, so a layer with nothing else set
    // gives none rather than an empty record.
    if (!d.linienbreitePt && !d.farbeHex && d.strichmusterPt.empty()) return std::nullopt;
    return d;
}

bool CADDocument::operator==(const CADDocument& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADDocument& d, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(d, tabelle(), pfad);
}
// Fills an existing document. The id indexes are built last because they depend on the final
// content of the lists; a decoding error leaves the function before that step.
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADDocument& d) {
    cadjson::dekodiereObjektVerteilt(v, d, tabelle(), pfad);
    baueIdIndizes(d);
}
// Delegates to the overload above so that reading and index building stay in one place. If
// decoding throws, the local document is dropped, and the caller gets a complete document or none.
CADDocument dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADDocument>) {
    // Every member is read or given its default below, so the start value only has to be cheap: given
    // empty lists draw no random ids.
    CADDocument d("", CADListe<Geschoss>(), CADListe<Ebene>(), {}, {}, {}, {}, {}, {}, {}, {}, {},
                  std::nullopt, {}, {}, std::nullopt, {}, {}, {}, {}, {}, std::nullopt, std::nullopt,
                  std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, {}, std::nullopt, std::nullopt,
                  std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                  std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                  std::nullopt);
    dekodiereJSON(v, pfad, d);
    return d;
}

namespace CADDocumentJSON {

// Builds the whole JSON tree in memory before turning it into text; schreibeGlieder is the way to
// hand the members to a stream writer instead.
std::string text(const CADDocument& d, bool lesbar) {
    return zuJSON(d).serialized(lesbar);
}

// Reading has two stages with one error type: malformed text is translated here, while errors
// about a member come out of ausJSON as they are.
CADDocument lies(std::string_view text) {
    json::JSONValue v;
    try {
        v = json::JSONValue::parse(text, json::JSONParseLimits{.strictNumbers = true});
    } catch (const json::JSONValue::ParseError& e) {
        // The path is empty because no member is known yet when parsing fails; the byte offset in
        // the message gives the position instead.
        throw CADJSONFehler(CADJSONFehler::Kind::syntaxFehler, "",
                            e.reason + " (byte " + std::to_string(e.offset) + ")");
    }
    return ausJSON<CADDocument>(v);
}

// Uses the same table as the tree encoding, so a field added there appears in both outputs. The
// callback gets its value by non-const reference and may therefore change it.
void schreibeGlieder(const CADDocument& d, json::JSONStreamWriter& w,
                     const std::function<void(std::string_view, json::JSONValue&)>& eintrag) {
    cadjson::schreibeGlieder(w, d, tabelle(), JSONPfad{}, eintrag);
}

// Paths start at the document root here, as in the two writers beside it, so errors name members
// as they do for the full encoding.
json::JSONObject kodiereGeruest(const CADDocument& d, const std::function<bool(std::string_view)>& ganz,
                                std::set<std::string, std::less<>>& offen) {
    return cadjson::kodiereGeruest(d, tabelle(), JSONPfad{}, ganz, offen);
}

// Selects a member by its JSON key, not by its type. The result of the table search is passed on
// unchanged, so callers should check it.
bool schreibeListe(const CADDocument& d, std::string_view name, json::JSONStreamWriter& w,
                   const std::function<void(std::string_view, json::JSONValue&)>& eintrag) {
    return cadjson::schreibeListe(w, d, tabelle(), JSONPfad{}, name, eintrag);
}

// Tells from a parsed tree which keys the document would have once decoded, without decoding it.
// Members with a default count even when the tree lacks them, because decoding supplies their
// value. For a tree with "titel" and a null "rasterMm", the result includes "titel" and
// "geschosse" but not "rasterMm". Keys the table does not know are not reported.
std::set<std::string, std::less<>> geschriebeneSchluessel(const json::JSONObject& baum) {
    std::set<std::string, std::less<>> schluessel;
    const auto nimm = [&](const auto& feld) {
        // An optional member, or one that decides from its value whether it is written, counts when
        // the tree holds it: its decoding is then present.
        if (feld.lesen == cadjson::Lesen::optional || feld.schreiben) {
            const auto* m = baum.get(feld.name);
            // Null is treated like a missing key. The return ends the lambda for this one field,
            // and the walk goes on with the next.
            if (!m || m->isNull()) return;
        }
        schluessel.emplace(feld.name);
    };
    // The rows have different types, so a plain loop cannot run over them; the tuple is unpacked
    // and nimm is called once per row, in table order.
    std::apply([&](const auto&... feld) { (nimm(feld), ...); }, tabelle());
    return schluessel;
}

} // namespace CADDocumentJSON

} // namespace kelvo::cad

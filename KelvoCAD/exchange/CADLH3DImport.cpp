#include "KelvoCAD/exchange/CADLH3DImport.hpp"

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/exchange/CADFremdText.hpp"
#include "KelvoCAD/exchange/CADHeimplanerPlan.hpp"
#include "KelvoCAD/exchange/CADSH3DImport.hpp"
#include "KelvoCAD/exchange/CADXMLEintrag.hpp"
#include "KelvoCAD/exchange/CADXMLLauf.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>
#include <optional>
#include <set>

namespace kelvo::cad::CADLH3DImport {

Fehler::Fehler(Kind kind)
    : KelvoError("lh3dImport", kind,
                 CADHeimplanerPlan::ablehnungsText(static_cast<CADHeimplanerPlan::Ablehnung>(kind), "LHZD",
                                                   "XML-Datei"))
    , kind(kind) {}

namespace {

using CADSH3DImport::Element;

// The text of the first of the names the element has.
const std::string* erstes(const Element& e, std::initializer_list<std::string_view> namen) {
    for (auto n : namen)
        if (const std::string* t = e.text(n)) return t;
    return nullptr;
}

bool endetAufXML(const std::string& pfad) {
    const std::string klein = platform::UnicodeText::lowercased(pfad);
    return klein.size() >= 4 && klein.compare(klein.size() - 4, 4, ".xml") == 0;
}

} // namespace

Ergebnis importieren(const std::vector<std::uint8_t>& daten, double f) {
    return importieren(daten, f, interop::ContainerReadLimits{});
}

Ergebnis importieren(const std::vector<std::uint8_t>& daten, double f,
                     const interop::ContainerReadLimits& grenzen) {
    CADXMLEintrag::Text xml; // outlives the document parsed in it
    pugi::xml_document dokument;
    std::optional<archive::ZIPArchiveReader> zip;
    try {
        zip.emplace(daten);
    } catch (const std::bad_alloc&) {
        throw Fehler(Fehler::Kind::zuGross);
    } catch (const std::exception&) {
        throw Fehler(Fehler::Kind::keinLH3D);
    }
    const archive::ZIPArchiveReader::Entry* eintrag = nullptr;
    for (const auto& e : zip->entries())
        if (endetAufXML(e.path)) {
            eintrag = &e;
            break;
        }
    if (!eintrag) throw Fehler(Fehler::Kind::keinXML);
    switch (CADXMLEintrag::lies(*zip, *eintrag, grenzen, dokument, xml)) {
    case CADXMLEintrag::Ausgang::gelesen:
        break;
    case CADXMLEintrag::Ausgang::zuGross:
        throw Fehler(Fehler::Kind::zuGross);
    case CADXMLEintrag::Ausgang::unlesbar:
        throw Fehler(Fehler::Kind::keinXML);
    }
    std::vector<Element> elemente, stapel;
    std::vector<bool> punktOffen;
    const bool gelaufen = CADXMLLauf::laufe(
        dokument,
        [&](const pugi::xml_node& node) {
            Element e;
            e.name = platform::UnicodeText::lowercased(node.name());
            for (auto a = node.first_attribute(); a; a = a.next_attribute())
                e.attr.emplace(a.name(), a.value());
            if (e.name == "point" || e.name == "vertex" || e.name == "corner") {
                const auto x = e.koordinate("x"), y = e.koordinate("y");
                if (!e.attr.empty() && x && y && !stapel.empty()) {
                    stapel.back().punkte.push_back({*x, *y});
                    punktOffen.push_back(true);
                    return;
                }
            }
            punktOffen.push_back(false);
            stapel.push_back(std::move(e));
        },
        [](const char*) {},
        [&](const pugi::xml_node&) {
            if (!punktOffen.empty()) {
                const bool punkt = punktOffen.back();
                punktOffen.pop_back();
                if (punkt) return;
            }
            if (!stapel.empty()) {
                elemente.push_back(std::move(stapel.back()));
                stapel.pop_back();
            }
        });
    if (!gelaufen) throw Fehler(Fehler::Kind::zuTief);

    CADHeimplanerPlan::Plan plan;
    auto laenge = [f](const std::string* t) -> std::optional<double> {
        const auto v = t ? CADFremdText::zahl(*t) : std::nullopt;
        // A product beyond the model's limits counts as no number.
        if (!v || !CADModellGrenze::imModell(*v * f)) return std::nullopt;
        return *v * f;
    };
    auto ist = [](const Element& e, std::initializer_list<std::string_view> namen) {
        for (auto n : namen)
            if (e.name == n) return true;
        return false;
    };
    auto geschoss = [](const Element& e) -> std::optional<std::string> {
        const std::string* t = erstes(e, {"story", "level", "floor", "storyId"});
        return t ? std::optional<std::string>(*t) : std::nullopt;
    };

    // Elements of a known kind left out because a number they need is beyond the model. One that
    // lacks a number (absent, or text that is none) is skipped without a count.
    std::map<std::string, int> ohneZahlen;
    const auto verworfen = [&](const Element& e, std::initializer_list<const std::string*> noetig) {
        for (const std::string* t : noetig)
            if (!t || !CADFremdText::istZahlwort(*t)) return;
        ++ohneZahlen[e.name];
    };
    for (const auto& e : elemente) {
        if (ist(e, {"story", "level", "floor"})) {
            const std::string* name = erstes(e, {"name", "title", "label"});
            const std::string* id = erstes(e, {"id", "key"});
            plan.geschosse.push_back({id ? std::optional<std::string>(*id) : std::nullopt,
                                      name ? *name : "Geschoss " + std::to_string(plan.geschosse.size() + 1),
                                      laenge(erstes(e, {"elevation", "height"})).value_or(0),
                                      laenge(erstes(e, {"floorHeight", "storyHeight"})).value_or(2800)});
        } else if (e.name == "wall") {
            const std::string* tx = erstes(e, {"xStart", "x1", "startX"});
            const std::string* ty = erstes(e, {"yStart", "y1", "startY"});
            const std::string* tex = erstes(e, {"xEnd", "x2", "endX"});
            const std::string* tey = erstes(e, {"yEnd", "y2", "endY"});
            const auto xs = laenge(tx), ys = laenge(ty), xe = laenge(tex), ye = laenge(tey);
            if (!xs || !ys || !xe || !ye) {
                verworfen(e, {tx, ty, tex, tey});
                continue;
            }
            plan.waende.push_back({geschoss(e),
                                   {*xs, -*ys},
                                   {*xe, -*ye},
                                   laenge(erstes(e, {"thickness", "width"})).value_or(200),
                                   laenge(e.text("height")).value_or(2800)});
        } else if (ist(e, {"window", "door", "opening"})) {
            const auto x = laenge(e.text("x")), y = laenge(e.text("y"));
            const auto breite = laenge(e.text("width"));
            if (!x || !y || !breite) {
                verworfen(e, {e.text("x"), e.text("y"), e.text("width")});
                continue;
            }
            // Any number decides, an infinite or NaN one too (NaN is not below 30: a window).
            const std::string* hoehenlageText = e.text("elevation");
            const auto hoehenlage = hoehenlageText ? CADFremdText::wert(*hoehenlageText) : std::nullopt;
            const bool tuer = e.name == "door" || !hoehenlage || *hoehenlage < 30;
            plan.oeffnungen.push_back({geschoss(e),
                                       {*x, -*y},
                                       laenge(e.text("depth")).value_or(0),
                                       *breite,
                                       laenge(e.text("height")).value_or(tuer ? 2000 : 1200),
                                       laenge(erstes(e, {"elevation", "sill"})).value_or(0),
                                       tuer ? OeffnungsArt::tuer : OeffnungsArt::fenster});
        } else if (ist(e, {"room", "area"})) {
            if (e.punkte.size() < 3) continue;
            // One point beyond the model leaves the room out whole: without it the outline is another.
            if (!std::all_of(e.punkte.begin(), e.punkte.end(), [f](const CADPoint& p) {
                    return CADModellGrenze::imModell({f * p.x, f * p.y});
                })) {
                ++ohneZahlen[e.name];
                continue;
            }
            std::vector<CADPoint> umriss;
            for (const auto& p : e.punkte)
                umriss.push_back({f * p.x, -f * p.y});
            const std::string* name = erstes(e, {"name", "title", "label"});
            plan.raeume.push_back({geschoss(e), std::move(umriss), name ? *name : "Raum"});
        } else if (ist(e, {"furniture", "object", "item"})) {
            const auto x = laenge(e.text("x")), y = laenge(e.text("y"));
            if (e.attr.empty()) continue;
            if (!x || !y) {
                verworfen(e, {e.text("x"), e.text("y")});
                continue;
            }
            const std::string* name = erstes(e, {"name", "title", "type"});
            const auto b = laenge(e.text("width")), t = laenge(e.text("depth")), h = laenge(e.text("height"));
            plan.symbole.push_back(
                {geschoss(e),
                 {*x, -*y},
                 name ? *name : "lhzd-moebel",
                 CADFremdText::gradAusBogen(-e.zahl("angle").value_or(0)),
                 std::nullopt,
                 b && t && h ? std::optional<CADAbmessung>(CADAbmessung{*b, *t, *h}) : std::nullopt});
        }
    }

    Ergebnis r{CADHeimplanerPlan::dokument(plan, "Live Home 3D"), 0, 0, 0, 0, 0, {}, {}, f};
    const CADDocument& d = r.dokument;
    r.waende = static_cast<int>(CADElementArten::anzahl(d, CADAuswahl::Art::wand));
    r.oeffnungen = static_cast<int>(CADElementArten::anzahl(d, CADAuswahl::Art::oeffnung));
    r.raeume = static_cast<int>(CADElementArten::anzahl(d, CADAuswahl::Art::raum));
    r.symbole = static_cast<int>(CADElementArten::anzahl(d, CADAuswahl::Art::symbol));

    // Kinds of no known name, counted by name.
    static const std::set<std::string, std::less<>> bekannteNamen{
        "story", "level",     "floor",  "wall", "window", "door",   "opening", "room",
        "area",  "furniture", "object", "item", "point",  "vertex", "corner"};
    for (const auto& e : elemente)
        if (!bekannteNamen.count(e.name)) ++r.uebersprungen[e.name];
    r.verluste = std::move(ohneZahlen);

    r.geschosse = static_cast<int>(d.geschosse.size());
    return r;
}

} // namespace kelvo::cad::CADLH3DImport

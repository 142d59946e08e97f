/*
 * Turns the bytes of a Sweet Home 3D archive into a CAD document in three stages. The archive
 * entry is checked and parsed, then a walk over the XML tree records the elements of interest, and
 * last these are converted into a plan from which CADHeimplanerPlan builds the document. Recording
 * is kept apart from conversion because a room's outline arrives as child elements and is complete
 * when the room closes. Conversion scales centimetres to millimetres and negates y, and it counts
 * elements whose numbers exceed the model. Unusable input ends in a Fehler instead of a partial
 * document.
 */
#include "KelvoCAD/exchange/CADSH3DImport.hpp"

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/exchange/CADFremdText.hpp"
#include "KelvoCAD/exchange/CADHeimplanerPlan.hpp"
#include "KelvoCAD/exchange/CADXMLEintrag.hpp"
#include "KelvoCAD/exchange/CADXMLLauf.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <string_view>

namespace kelvo::cad::CADSH3DImport {

// The cast holds because every Kind takes its number from the Ablehnung of the same meaning; a new
// Kind has to be defined the same way, or the message will not fit.
Fehler::Fehler(Kind kind)
    : KelvoError("sh3dImport", kind,
                 CADHeimplanerPlan::ablehnungsText(static_cast<CADHeimplanerPlan::Ablehnung>(kind), "SH3D",
                                                   "Home.xml"))
    , kind(kind) {}

// The pointer leads into this element's own map and is valid while the element lives. Attribute
// names are compared as written, so "xStart" is not found as "xstart", unlike element names, which
// are lower-cased.
const std::string* Element::text(std::string_view name) const {
    const auto it = attr.find(name);
    return it == attr.end() ? nullptr : &it->second;
}

std::optional<double> Element::zahl(std::string_view name) const {
    const std::string* t = text(name);
    return t ? CADFremdText::zahl(*t) : std::nullopt;
}

// For "1e400" this gives infinity, which stays in the room's points until the conversion rejects
// the whole room. Returning none would drop just that corner and change the outline unnoticed.
std::optional<double> Element::koordinate(std::string_view name) const {
    const std::string* t = text(name);
    if (!t || !CADFremdText::istZahlwort(*t)) return std::nullopt;
    return CADFremdText::zahl(*t).value_or(std::numeric_limits<double>::infinity());
}

// Projects p onto each wall's axis, clamps the foot point to the wall's ends and keeps the closest
// wall in reach. With an axis from (0, 0) to (4000, 0), thickness 100 and tolerance 50, the point
// (1000, 80) has its foot at 1000 and distance 80, within the reach of 100. The result points to
// one of the caller's walls and does not own it.
std::optional<Wirt> naechsteWand(const CADPoint& p, const std::vector<const Wand*>& waende, double toleranz) {
    std::optional<Wirt> beste;
    double besteEntfernung = 0;
    for (const Wand* w : waende) {
        const double dx = w->achseEnde.x - w->achseStart.x, dy = w->achseEnde.y - w->achseStart.y;
        const double l2 = dx * dx + dy * dy;
        // Written as a negated test so that a NaN length is skipped along with zero; the divisions
        // by l below rely on it.
        if (!(l2 > 0)) continue;
        const double l = std::sqrt(l2);
        const double s =
            std::min(std::max(((p.x - w->achseStart.x) * dx + (p.y - w->achseStart.y) * dy) / l, 0.0), l);
        const CADPoint fuss{w->achseStart.x + s * dx / l, w->achseStart.y + s * dy / l};
        const double entfernung = p.abstand(fuss);
        // Negated as well, so a NaN distance or thickness rules the wall out.
        if (!(w->dicke * 0.5 + toleranz >= entfernung)) continue;
        if (!beste || entfernung < besteEntfernung) {
            beste = Wirt{w, s};
            besteEntfernung = entfernung;
        }
    }
    return beste;
}

namespace {

// Copies the node's data, so the recorded element does not depend on the tree. When an attribute
// name occurs twice, emplace keeps the first value.
Element element(const pugi::xml_node& e) {
    Element el;
    el.name = platform::UnicodeText::lowercased(e.name());
    for (auto a = e.first_attribute(); a; a = a.next_attribute())
        el.attr.emplace(a.name(), a.value());
    return el;
}

} // namespace

Ergebnis importieren(const std::vector<std::uint8_t>& daten) {
    return importieren(daten, interop::ContainerReadLimits{});
}

Ergebnis importieren(const std::vector<std::uint8_t>& daten, const interop::ContainerReadLimits& grenzen) {
    CADXMLEintrag::Text xml; // outlives the document parsed in it
    pugi::xml_document dokument;
    std::optional<archive::ZIPArchiveReader> zip;
    // bad_alloc is itself a std::exception, so its handler has to come first; otherwise running
    // out of memory would be reported as not being an archive.
    try {
        zip.emplace(daten);
    } catch (const std::bad_alloc&) {
        throw Fehler(Fehler::Kind::zuGross);
    } catch (const std::exception&) {
        throw Fehler(Fehler::Kind::keinSH3D);
    }
    const auto& eintraege = zip->entries();
    // The path must match exactly: an entry in a subfolder or with other capitals is not taken.
    const auto eintrag =
        std::find_if(eintraege.begin(), eintraege.end(), [](const auto& e) { return e.path == "Home.xml"; });
    if (eintrag == eintraege.end()) throw Fehler(Fehler::Kind::keinHomeXML);
    // Accepts text that is valid UTF-8 and contains "<home" in lower case; the parse is told to
    // read UTF-8 as well.
    const auto pruefe = [](std::span<const std::uint8_t> text) {
        return CADFremdText::istUTF8(text) &&
               std::string_view(reinterpret_cast<const char*>(text.data()), text.size()).find("<home") !=
                   std::string_view::npos;
    };
    switch (CADXMLEintrag::lies(*zip, *eintrag, grenzen, dokument, xml, pugi::encoding_utf8, pruefe)) {
    case CADXMLEintrag::Ausgang::gelesen:
        break;
    case CADXMLEintrag::Ausgang::zuGross:
        throw Fehler(Fehler::Kind::zuGross);
    case CADXMLEintrag::Ausgang::unlesbar:
        throw Fehler(Fehler::Kind::keinHomeXML);
    }
    std::vector<Element> elemente;
    // The room now open, if there is one. It is filled by the point elements met before its end
    // and moves to `elemente` when it closes, whereas the other kinds are recorded as soon as they
    // open.
    std::optional<Element> raum;
    const bool gelaufen = CADXMLLauf::laufe(
        dokument,
        [&](const pugi::xml_node& e) {
            Element el = element(e);
            if (el.name == "point") {
                const auto x = el.koordinate("x"), y = el.koordinate("y");
                // Points outside a room are ignored, and so is a point lacking a coordinate; the
                // room's other points still count.
                if (raum && x && y) raum->punkte.push_back({*x, *y});
            } else if (el.name == "room") {
                raum = std::move(el);
            } else if (el.name == "wall" || el.name == "doororwindow" || el.name == "level" ||
                       el.name == "pieceoffurniture" || el.name == "light") {
                elemente.push_back(std::move(el));
            }
        },
        [](const char*) {},
        [&](const pugi::xml_node& e) {
            if (raum && platform::UnicodeText::lowercased(e.name()) == "room") {
                elemente.push_back(std::move(*raum));
                // Moving the element out leaves the optional engaged, so without the reset later
                // points would be added to an emptied room.
                raum.reset();
            }
        });
    if (!gelaufen) throw Fehler(Fehler::Kind::zuTief);

    CADHeimplanerPlan::Plan plan;
    // Centimetres to millimetres; a product beyond the model's limits counts as no number.
    auto mm = [](const Element& e, std::string_view name) -> std::optional<double> {
        const auto v = e.zahl(name);
        if (!v || !CADModellGrenze::imModell(10 * *v)) return std::nullopt;
        return 10 * *v;
    };
    // Elements left out because a number they need is beyond the model; one that lacks a number
    // (absent, or text that is none) is skipped without a count.
    std::map<std::string, int> verworfen;
    // Called after a needed number came back as none. If all the needed attributes are written as
    // numbers, one of them must be too large and the element is counted; if one is absent or is no
    // number, it is not. A wall with xStart "1e400" counts, one without xStart does not.
    const auto jenseits = [&](const Element& e, std::initializer_list<std::string_view> noetig) {
        for (const auto n : noetig) {
            const std::string* t = e.text(n);
            if (!t || !CADFremdText::istZahlwort(*t)) return;
        }
        ++verworfen[e.name];
    };
    auto geschoss = [](const Element& e) -> std::optional<std::string> {
        const std::string* l = e.text("level");
        return l ? std::optional<std::string>(*l) : std::nullopt;
    };

    for (const auto& e : elemente) {
        if (e.name == "level") {
            const std::string* name = e.text("name");
            const std::string* id = e.text("id");
            // A level without a usable elevation or height is kept with 0 and 2800 mm and is not
            // counted as a loss. The default name counts the levels already taken, named or not,
            // so a nameless third level becomes "Geschoss 3".
            plan.geschosse.push_back({id ? std::optional<std::string>(*id) : std::nullopt,
                                      name ? *name : "Geschoss " + std::to_string(plan.geschosse.size() + 1),
                                      mm(e, "elevation").value_or(0), mm(e, "height").value_or(2800)});
        } else if (e.name == "wall") {
            const auto xs = mm(e, "xStart"), ys = mm(e, "yStart"), xe = mm(e, "xEnd"), ye = mm(e, "yEnd");
            if (!xs || !ys || !xe || !ye) {
                jenseits(e, {"xStart", "yStart", "xEnd", "yEnd"});
                continue;
            }
            // Negating y turns the file's downward axis upward: a wall from (0, 0) to (500, 200)
            // cm runs from (0, 0) to (5000, -2000) mm.
            plan.waende.push_back({geschoss(e),
                                   {*xs, -*ys},
                                   {*xe, -*ye},
                                   mm(e, "thickness").value_or(100),
                                   mm(e, "height").value_or(2500)});
        } else if (e.name == "doororwindow") {
            const auto x = mm(e, "x"), y = mm(e, "y"), breite = mm(e, "width");
            if (!x || !y || !breite) {
                jenseits(e, {"x", "y", "width"});
                continue;
            }
            // Any number decides, an infinite or NaN one too (NaN is not below 30: a window).
            const std::string* hoehenlageText = e.text("elevation");
            const auto hoehenlage = hoehenlageText ? CADFremdText::wert(*hoehenlageText) : std::nullopt;
            // The limit of 30 is in the file's centimetres, since `hoehenlage` is read without
            // mm(). An elevation of 90 gives a window with a default height of 1200 mm; an absent
            // one gives a door with 2000 mm.
            const bool tuer = !hoehenlage || *hoehenlage < 30;
            plan.oeffnungen.push_back({geschoss(e),
                                       {*x, -*y},
                                       mm(e, "depth").value_or(0),
                                       *breite,
                                       mm(e, "height").value_or(tuer ? 2000 : 1200),
                                       mm(e, "elevation").value_or(0),
                                       tuer ? OeffnungsArt::tuer : OeffnungsArt::fenster});
        } else if (e.name == "room") {
            // A room without points has no outline to build, and it is skipped without a count.
            if (e.punkte.empty()) continue;
            // One point beyond the model leaves the room out whole: without it the outline is another.
            if (!std::all_of(e.punkte.begin(), e.punkte.end(), [](const CADPoint& p) {
                    return CADModellGrenze::imModell({10 * p.x, 10 * p.y});
                })) {
                // Counted directly, not through `jenseits`, because the offending number sits in
                // the points and not in the room's attributes.
                ++verworfen[e.name];
                continue;
            }
            std::vector<CADPoint> umriss;
            for (const auto& p : e.punkte)
                umriss.push_back({10 * p.x, -10 * p.y});
            const std::string* name = e.text("name");
            plan.raeume.push_back({geschoss(e), std::move(umriss), name ? *name : "Raum"});
        } else if (e.name == "pieceoffurniture" || e.name == "light") {
            const auto x = mm(e, "x"), y = mm(e, "y");
            if (e.attr.empty()) continue;
            if (!x || !y) {
                jenseits(e, {"x", "y"});
                continue;
            }
            const std::string* name = e.text("name");
            const auto b = mm(e, "width"), t = mm(e, "depth"), h = mm(e, "height");
            // Mirroring y reverses the sense of rotation, hence the negated angle. The size is
            // passed on when width, depth and height are all usable; if one is not, the symbol is
            // still placed, but without a size.
            plan.symbole.push_back(
                {geschoss(e),
                 {*x, -*y},
                 name ? *name : "sh3d-moebel",
                 CADFremdText::gradAusBogen(-e.zahl("angle").value_or(0)),
                 mm(e, "elevation"),
                 b && t && h ? std::optional<CADAbmessung>(CADAbmessung{*b, *t, *h}) : std::nullopt});
        }
    }

    // The four counts start at 0 and are then taken from the finished document, not from the plan,
    // so they tell what the document holds.
    Ergebnis r{CADHeimplanerPlan::dokument(plan, "Sweet Home 3D"), 0, 0, 0, 0, {}};
    r.waende = static_cast<int>(CADElementArten::anzahl(r.dokument, CADAuswahl::Art::wand));
    r.oeffnungen = static_cast<int>(CADElementArten::anzahl(r.dokument, CADAuswahl::Art::oeffnung));
    r.raeume = static_cast<int>(CADElementArten::anzahl(r.dokument, CADAuswahl::Art::raum));
    r.moebel = static_cast<int>(CADElementArten::anzahl(r.dokument, CADAuswahl::Art::symbol));
    r.verluste = std::move(verworfen);
    return r;
}

} // namespace kelvo::cad::CADSH3DImport

#include "exchange/CADLH3DImport.hpp"

#include "UnicodeText.hpp"
#include "ZIPArchiveReader.hpp"
#include "exchange/CADFremdText.hpp"
#include "exchange/CADSH3DImport.hpp"
#include "exchange/CADXMLLauf.hpp"

#include <cmath>
#include <initializer_list>
#include <set>

namespace kelvo::cad::CADLH3DImport {

Fehler::Fehler(Kind kind)
    : KelvoError("lh3dImport", kind, kind == Kind::keinLH3D ? "kein LHZD-Archiv" : "keine lesbare XML-Datei")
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
    std::vector<std::uint8_t> xml;
    try {
        const archive::ZIPArchiveReader zip(daten);
        const archive::ZIPArchiveReader::Entry* eintrag = nullptr;
        for (const auto& e : zip.entries())
            if (endetAufXML(e.path)) {
                eintrag = &e;
                break;
            }
        if (!eintrag) throw Fehler(Fehler::Kind::keinXML);
        try {
            xml = zip.extract(*eintrag);
        } catch (const std::exception&) {
            throw Fehler(Fehler::Kind::keinXML);
        }
    } catch (const Fehler&) {
        throw;
    } catch (const std::exception&) {
        throw Fehler(Fehler::Kind::keinLH3D);
    }

    pugi::xml_document dokument;
    if (!dokument.load_buffer(xml.data(), xml.size(), pugi::parse_default))
        throw Fehler(Fehler::Kind::keinXML);
    std::vector<Element> elemente, stapel;
    std::vector<bool> punktOffen;
    CADXMLLauf::laufe(
        dokument,
        [&](const pugi::xml_node& node) {
            Element e;
            e.name = platform::UnicodeText::lowercased(node.name());
            for (auto a = node.first_attribute(); a; a = a.next_attribute())
                e.attr.emplace(a.name(), a.value());
            if (e.name == "point" || e.name == "vertex" || e.name == "corner") {
                const auto x = e.zahl("x"), y = e.zahl("y");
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

    Ergebnis r;
    r.dokument = CADDocument::neu("Live Home 3D");
    r.einheitFaktor = f;
    CADDocument& d = r.dokument;
    const UUID ebene = d.ebenen[0].id;
    auto laenge = [f](const std::string* t) -> std::optional<double> {
        const auto v = t ? CADFremdText::zahl(*t) : std::nullopt;
        if (!v) return std::nullopt;
        return *v * f;
    };
    auto punkt = [f](double x, double y) { return CADPoint{f * x, -f * y}; };
    auto ist = [](const Element& e, std::initializer_list<std::string_view> namen) {
        for (auto n : namen)
            if (e.name == n) return true;
        return false;
    };

    // Storeys.
    std::map<std::string, UUID, std::less<>> geschossIds;
    std::vector<Geschoss> geschosse;
    for (const auto& e : elemente) {
        if (!ist(e, {"story", "level", "floor"})) continue;
        Geschoss g;
        g.id = UUID::generate();
        const std::string* name = erstes(e, {"name", "title", "label"});
        g.name = name ? *name : "Geschoss " + std::to_string(geschosse.size() + 1);
        g.hoehenlage = laenge(erstes(e, {"elevation", "height"})).value_or(0);
        g.geschosshoehe = laenge(erstes(e, {"floorHeight", "storyHeight"})).value_or(2800);
        if (const std::string* id = erstes(e, {"id", "key"})) geschossIds[*id] = g.id;
        geschosse.push_back(std::move(g));
    }
    if (!geschosse.empty()) d.geschosse.setze(std::move(geschosse));
    const UUID erstesGeschoss = d.geschosse[0].id;
    auto bekannt = [&](const Element& e) -> std::optional<UUID> {
        const std::string* t = erstes(e, {"story", "level", "floor", "storyId"});
        if (!t) return std::nullopt;
        const auto it = geschossIds.find(*t);
        return it == geschossIds.end() ? std::nullopt : std::optional<UUID>(it->second);
    };
    auto geschossVon = [&](const Element& e) { return bekannt(e).value_or(erstesGeschoss); };

    // Walls.
    for (const auto& e : elemente) {
        if (e.name != "wall") continue;
        const auto xs = laenge(erstes(e, {"xStart", "x1", "startX"})),
                   ys = laenge(erstes(e, {"yStart", "y1", "startY"}));
        const auto xe = laenge(erstes(e, {"xEnd", "x2", "endX"})),
                   ye = laenge(erstes(e, {"yEnd", "y2", "endY"}));
        if (!xs || !ys || !xe || !ye) continue;
        Wand w;
        w.id = UUID::generate();
        w.geschossId = geschossVon(e);
        w.ebeneId = ebene;
        w.achseStart = {*xs, -*ys};
        w.achseEnde = {*xe, -*ye};
        w.dicke = laenge(erstes(e, {"thickness", "width"})).value_or(200);
        w.hoehe = laenge(e.text("height")).value_or(2800);
        d.waende.push_back(std::move(w));
        ++r.waende;
    }

    // Doors and windows, after all walls.
    std::vector<Oeffnung> oeffnungen;
    for (const auto& e : elemente) {
        if (!ist(e, {"window", "door", "opening"})) continue;
        std::vector<const Wand*> kandidaten;
        const auto g = bekannt(e);
        for (const auto& w : d.waende)
            if (!g || w.geschossId == *g) kandidaten.push_back(&w);
        const auto x = e.zahl("x"), y = e.zahl("y");
        const auto breite = laenge(e.text("width"));
        if (!x || !y || !breite) continue;
        const auto wirt =
            CADSH3DImport::naechsteWand(punkt(*x, *y), kandidaten, laenge(e.text("depth")).value_or(0));
        if (!wirt) continue;
        const auto hoehenlage = e.zahl("elevation");
        const bool tuer = e.name == "door" || !hoehenlage || *hoehenlage < 30;
        Oeffnung o;
        o.id = UUID::generate();
        o.wandId = wirt->wand->id;
        o.ebeneId = ebene;
        o.abstandAufAchse = wirt->abstand;
        o.breite = *breite;
        o.hoehe = laenge(e.text("height")).value_or(tuer ? 2000 : 1200);
        o.bruestung = laenge(erstes(e, {"elevation", "sill"})).value_or(0);
        o.art = tuer ? OeffnungsArt::tuer : OeffnungsArt::fenster;
        o.anschlag = AnschlagSeite::links;
        o.oeffnetNachInnen = true;
        oeffnungen.push_back(std::move(o));
    }
    for (auto& o : oeffnungen)
        d.oeffnungen.push_back(std::move(o));
    r.oeffnungen = static_cast<int>(oeffnungen.size());

    // Rooms.
    for (const auto& e : elemente) {
        if (!ist(e, {"room", "area"}) || e.punkte.size() < 3) continue;
        Raum raum;
        raum.id = UUID::generate();
        raum.geschossId = geschossVon(e);
        raum.ebeneId = ebene;
        for (const auto& p : e.punkte)
            raum.umriss.push_back(punkt(p.x, p.y));
        const std::string* name = erstes(e, {"name", "title", "label"});
        raum.name = name ? *name : "Raum";
        raum.lichteHoehe = 2500;
        d.raeume.push_back(std::move(raum));
        ++r.raeume;
    }

    // Furniture as placeholder symbols.
    for (const auto& e : elemente) {
        if (!ist(e, {"furniture", "object", "item"}) || e.attr.empty()) continue;
        const auto x = e.zahl("x"), y = e.zahl("y");
        if (!x || !y) continue;
        CADSymbol s;
        s.id = UUID::generate();
        const std::string* name = erstes(e, {"name", "title", "type"});
        s.symbolId = name ? *name : "lhzd-moebel";
        s.geschossId = geschossVon(e);
        s.ebeneId = ebene;
        const auto p = punkt(*x, *y);
        s.einfuegepunkt = {p.x, p.y, 0};
        s.drehungGrad = -e.zahl("angle").value_or(0) * 180 / M_PI;
        s.skalierung = 1;
        const auto b = laenge(e.text("width")), t = laenge(e.text("depth")), h = laenge(e.text("height"));
        if (b && t && h) s.abmessung = CADAbmessung{*b, *t, *h};
        d.symbole.push_back(std::move(s));
        ++r.symbole;
    }

    // Kinds of no known name, counted by name.
    static const std::set<std::string, std::less<>> bekannteNamen{
        "story", "level",     "floor",  "wall", "window", "door",   "opening", "room",
        "area",  "furniture", "object", "item", "point",  "vertex", "corner"};
    for (const auto& e : elemente)
        if (!bekannteNamen.count(e.name)) ++r.uebersprungen[e.name];

    r.geschosse = static_cast<int>(d.geschosse.size());
    return r;
}

} // namespace kelvo::cad::CADLH3DImport

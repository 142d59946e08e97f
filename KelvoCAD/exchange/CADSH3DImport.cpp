#include "exchange/CADSH3DImport.hpp"

#include "UnicodeText.hpp"
#include "ZIPArchiveReader.hpp"
#include "exchange/CADFremdText.hpp"
#include "exchange/CADXMLLauf.hpp"

#include <cmath>
#include <string_view>

namespace kelvo::cad::CADSH3DImport {

Fehler::Fehler(Kind kind)
    : KelvoError("sh3dImport", kind, kind == Kind::keinSH3D ? "kein SH3D-Archiv" : "keine lesbare Home.xml")
    , kind(kind) {}

const std::string* Element::text(std::string_view name) const {
    const auto it = attr.find(name);
    return it == attr.end() ? nullptr : &it->second;
}

std::optional<double> Element::zahl(std::string_view name) const {
    const std::string* t = text(name);
    return t ? CADFremdText::zahl(*t) : std::nullopt;
}

std::optional<Wirt> naechsteWand(const CADPoint& p, const std::vector<const Wand*>& waende, double toleranz) {
    std::optional<Wirt> beste;
    double besteEntfernung = 0;
    for (const Wand* w : waende) {
        const double dx = w->achseEnde.x - w->achseStart.x, dy = w->achseEnde.y - w->achseStart.y;
        const double l2 = dx * dx + dy * dy;
        if (!(l2 > 0)) continue;
        const double l = std::sqrt(l2);
        const double s =
            std::min(std::max(((p.x - w->achseStart.x) * dx + (p.y - w->achseStart.y) * dy) / l, 0.0), l);
        const CADPoint fuss{w->achseStart.x + s * dx / l, w->achseStart.y + s * dy / l};
        const double entfernung = p.abstand(fuss);
        if (!(w->dicke * 0.5 + toleranz >= entfernung)) continue;
        if (!beste || entfernung < besteEntfernung) {
            beste = Wirt{w, s};
            besteEntfernung = entfernung;
        }
    }
    return beste;
}

namespace {

Element element(const pugi::xml_node& e) {
    Element el;
    el.name = platform::UnicodeText::lowercased(e.name());
    for (auto a = e.first_attribute(); a; a = a.next_attribute())
        el.attr.emplace(a.name(), a.value());
    return el;
}

} // namespace

Ergebnis importieren(const std::vector<std::uint8_t>& daten) {
    std::vector<std::uint8_t> xml;
    try {
        const archive::ZIPArchiveReader zip(daten);
        try {
            xml = zip.extract("Home.xml");
        } catch (const std::exception&) {
            throw Fehler(Fehler::Kind::keinHomeXML);
        }
    } catch (const Fehler&) {
        throw;
    } catch (const std::exception&) {
        throw Fehler(Fehler::Kind::keinSH3D);
    }
    if (!CADFremdText::istUTF8(xml)) throw Fehler(Fehler::Kind::keinHomeXML);
    if (std::string_view(reinterpret_cast<const char*>(xml.data()), xml.size()).find("<home") ==
        std::string_view::npos)
        throw Fehler(Fehler::Kind::keinHomeXML);

    pugi::xml_document dokument;
    if (!dokument.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
        throw Fehler(Fehler::Kind::keinHomeXML);
    std::vector<Element> elemente;
    std::optional<Element> raum;
    CADXMLLauf::laufe(
        dokument,
        [&](const pugi::xml_node& e) {
            Element el = element(e);
            if (el.name == "point") {
                const auto x = el.zahl("x"), y = el.zahl("y");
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
                raum.reset();
            }
        });

    Ergebnis r{CADDocument::neu("Sweet Home 3D")};
    CADDocument& d = r.dokument;
    const UUID ebene = d.ebenen[0].id;
    auto punkt = [](double x, double y) { return CADPoint{10 * x, -10 * y}; };

    // Storeys.
    std::map<std::string, UUID, std::less<>> geschosse;
    std::vector<Geschoss> levels;
    for (const auto& e : elemente) {
        if (e.name != "level") continue;
        Geschoss g;
        g.id = UUID::generate();
        const std::string* name = e.text("name");
        g.name = name ? *name : "Geschoss " + std::to_string(levels.size() + 1);
        g.hoehenlage = 10 * e.zahl("elevation").value_or(0);
        g.geschosshoehe = e.zahl("height") ? 10 * *e.zahl("height") : 2800;
        if (const std::string* id = e.text("id")) geschosse[*id] = g.id;
        levels.push_back(std::move(g));
    }
    if (!levels.empty()) d.geschosse.setze(std::move(levels));
    const UUID erstes = d.geschosse[0].id;
    auto bekannt = [&](const Element& e) -> std::optional<UUID> {
        const std::string* l = e.text("level");
        if (!l) return std::nullopt;
        const auto it = geschosse.find(*l);
        return it == geschosse.end() ? std::nullopt : std::optional<UUID>(it->second);
    };
    auto geschossVon = [&](const Element& e) { return bekannt(e).value_or(erstes); };

    // Walls.
    for (const auto& e : elemente) {
        if (e.name != "wall") continue;
        const auto xs = e.zahl("xStart"), ys = e.zahl("yStart"), xe = e.zahl("xEnd"), ye = e.zahl("yEnd");
        if (!xs || !ys || !xe || !ye) continue;
        Wand w;
        w.id = UUID::generate();
        w.geschossId = geschossVon(e);
        w.ebeneId = ebene;
        w.achseStart = punkt(*xs, *ys);
        w.achseEnde = punkt(*xe, *ye);
        w.dicke = e.zahl("thickness") ? 10 * *e.zahl("thickness") : 100;
        w.hoehe = e.zahl("height") ? 10 * *e.zahl("height") : 2500;
        d.waende.push_back(std::move(w));
        ++r.waende;
    }

    // Doors and windows, after all walls.
    std::vector<Oeffnung> oeffnungen;
    for (const auto& e : elemente) {
        if (e.name != "doororwindow") continue;
        std::vector<const Wand*> kandidaten;
        const auto g = bekannt(e);
        for (const auto& w : d.waende)
            if (!g || w.geschossId == *g) kandidaten.push_back(&w);
        const auto x = e.zahl("x"), y = e.zahl("y"), breite = e.zahl("width");
        if (!x || !y || !breite) continue;
        const auto wirt = naechsteWand(punkt(*x, *y), kandidaten, 10 * e.zahl("depth").value_or(0));
        if (!wirt) continue;
        const auto hoehe = e.zahl("elevation");
        const bool tuer = !hoehe || *hoehe < 30;
        Oeffnung o;
        o.id = UUID::generate();
        o.wandId = wirt->wand->id;
        o.ebeneId = ebene;
        o.abstandAufAchse = wirt->abstand;
        o.breite = 10 * *breite;
        o.hoehe = e.zahl("height") ? 10 * *e.zahl("height") : tuer ? 2000 : 1200;
        o.bruestung = 10 * hoehe.value_or(0);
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
        if (e.name != "room" || e.punkte.empty()) continue;
        Raum raum;
        raum.id = UUID::generate();
        raum.geschossId = geschossVon(e);
        raum.ebeneId = ebene;
        for (const auto& p : e.punkte)
            raum.umriss.push_back(punkt(p.x, p.y));
        const std::string* name = e.text("name");
        raum.name = name ? *name : "Raum";
        raum.lichteHoehe = 2500;
        d.raeume.push_back(std::move(raum));
        ++r.raeume;
    }

    // Furniture and lights as placeholder symbols.
    for (const auto& e : elemente) {
        if ((e.name != "pieceoffurniture" && e.name != "light") || e.attr.empty()) continue;
        const auto x = e.zahl("x"), y = e.zahl("y");
        if (!x || !y) continue;
        CADSymbol s;
        s.id = UUID::generate();
        const std::string* name = e.text("name");
        s.symbolId = name ? *name : "sh3d-moebel";
        s.geschossId = geschossVon(e);
        s.ebeneId = ebene;
        const auto p = punkt(*x, *y);
        s.einfuegepunkt = {p.x, p.y, 0};
        s.drehungGrad = -e.zahl("angle").value_or(0) * 180 / M_PI;
        s.skalierung = 1;
        if (const auto h = e.zahl("elevation")) s.hoehe = 10 * *h;
        const auto b = e.zahl("width"), t = e.zahl("depth"), h = e.zahl("height");
        if (b && t && h) s.abmessung = CADAbmessung{10 * *b, 10 * *t, 10 * *h};
        d.symbole.push_back(std::move(s));
        ++r.moebel;
    }
    return r;
}

} // namespace kelvo::cad::CADSH3DImport

#include "KelvoCAD/exchange/CADVindrelImport.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/WandZyklus.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace kelvo::cad {

namespace {
const char* text(CADVindrelImportFehler::Kind k) {
    switch (k) {
    case CADVindrelImportFehler::Kind::keineBauteileErkannt:
        return "keine Bauteile erkannt";
    case CADVindrelImportFehler::Kind::keinVindrelLight:
        return "kein vindrel-light-Export v1";
    case CADVindrelImportFehler::Kind::keinSnapshot:
        return "kein Snapshot";
    }
    return "";
}
} // namespace

CADVindrelImportFehler::CADVindrelImportFehler(Kind kind, int records, int shapes)
    : KelvoError("vindrelImport", kind, text(kind))
    , kind(kind)
    , records(records)
    , shapes(shapes) {}

namespace CADVindrelImport {

namespace {

using json::JSONObject;
using json::JSONValue;
using Fehler = CADVindrelImportFehler;

struct ImportWand {
    CADPoint achseStart;
    CADPoint achseEnde;
    double dicke = 0;
};

struct PendingOeffnung {
    std::size_t wirtIndex = 0;
    Oeffnung oeffnung;
};

struct RaumLabel {
    CADPoint mitte;
    std::string name;
    std::vector<CADPoint> fallbackUmriss;
    UUID ebene;
};

struct Platzhalter {
    std::vector<CADPoint> punkte;
    CADPoint position;
    UUID ebene;
    std::string typ;
};

// A finite number, else absent (wrong type, or a literal out of range).
std::optional<double> zahl(const JSONObject& o, std::string_view key) {
    const JSONValue* v = o.get(key);
    if (!v || !v->asNumber()) return std::nullopt;
    const auto d = v->doubleValue();
    if (!d || !std::isfinite(*d)) return std::nullopt;
    return d;
}

// Format units (10 mm) to millimetres; a product beyond the model's limits counts as no number.
std::optional<double> mm(const JSONObject& o, std::string_view key) {
    const auto d = zahl(o, key);
    if (!d || !CADModellGrenze::imModell(10 * *d)) return std::nullopt;
    return 10 * *d;
}

bool endlich(const CADPoint& p) {
    return CADModellGrenze::imModell(p);
}

// A member given but no number the model holds: the shape is left out, not moved to a default.
bool unbrauchbar(const JSONObject& o, std::string_view key, bool laenge = true) {
    const JSONValue* v = o.get(key);
    return v && !v->isNull() && !(laenge ? mm(o, key) : zahl(o, key));
}

const kelvo::json::JSONText* textWert(const JSONObject& o, std::string_view key) {
    const JSONValue* v = o.get(key);
    return v ? v->asString() : nullptr;
}

const JSONObject* objekt(const JSONObject& o, std::string_view key) {
    const JSONValue* v = o.get(key);
    return v ? v->asObject() : nullptr;
}

CADPoint plus(CADPoint a, CADPoint b) {
    return {a.x + b.x, a.y + b.y};
}
CADPoint mal(CADPoint a, double f) {
    return {a.x * f, a.y * f};
}
double punkt(CADPoint a, CADPoint b) {
    return a.x * b.x + a.y * b.y;
}
CADPoint minus(CADPoint a, CADPoint b) {
    return {a.x - b.x, a.y - b.y};
}

UUID ebeneId(std::string name, CADDocument& dokument, std::map<std::string, UUID>& ebeneIds) {
    if (name.empty()) name = "grundriss";
    if (auto it = ebeneIds.find(name); it != ebeneIds.end()) return it->second;
    Ebene e;
    e.id = UUID::generate();
    e.name = name;
    dokument.ebenen.push_back(e);
    ebeneIds.emplace(std::move(name), e.id);
    return e.id;
}

std::optional<std::size_t> wirtIndex(CADPoint p, const std::vector<ImportWand>& waende,
                                     double toleranzZusatz) {
    std::optional<std::size_t> beste;
    double besterAbstand = 0;
    for (std::size_t i = 0; i < waende.size(); ++i) {
        const auto& w = waende[i];
        const CADPoint d = minus(w.achseEnde, w.achseStart);
        const double q = punkt(d, d);
        double abstand = std::numeric_limits<double>::max();
        if (q > 1e-9) {
            const double t = std::clamp(punkt(minus(p, w.achseStart), d) / q, 0.0, 1.0);
            abstand = p.abstand(plus(w.achseStart, mal(d, t)));
        }
        if (!(w.dicke / 2 + toleranzZusatz + 1 >= abstand)) continue;
        if (!beste || abstand < besterAbstand) {
            beste = i;
            besterAbstand = abstand;
        }
    }
    return beste;
}

void verbindeEcken(std::vector<ImportWand>& waende) {
    auto ziehe = [](ImportWand& w, CADPoint l) {
        const double dS = l.abstand(w.achseStart), dE = l.abstand(w.achseEnde), tol = w.dicke / 2 + 1;
        if (dS <= dE && dS <= tol)
            w.achseStart = l;
        else if (dE < dS && dE <= tol)
            w.achseEnde = l;
    };
    for (std::size_t i = 0; i < waende.size(); ++i)
        for (std::size_t j = i + 1; j < waende.size(); ++j) {
            auto& a = waende[i];
            auto& b = waende[j];
            const CADPoint di = minus(a.achseEnde, a.achseStart), dj = minus(b.achseEnde, b.achseStart);
            const double c = di.x * dj.y - di.y * dj.x;
            if (!(std::abs(c) > 1e-9)) continue;
            const CADPoint s = minus(b.achseStart, a.achseStart);
            const double t = (s.x * dj.y - s.y * dj.x) / c;
            const CADPoint l = plus(a.achseStart, mal(di, t));
            ziehe(a, l);
            ziehe(b, l);
        }
}

Wand alsWand(const ImportWand& w, const UUID& geschoss, const UUID& ebene) {
    Wand wand;
    wand.id = UUID::generate();
    wand.geschossId = geschoss;
    wand.ebeneId = ebene;
    wand.achseStart = w.achseStart;
    wand.achseEnde = w.achseEnde;
    wand.dicke = w.dicke;
    wand.hoehe = 2800;
    return wand;
}

std::vector<CADPoint> quadrat(CADPoint c) {
    return {plus(c, {-250, -250}), plus(c, {250, -250}), plus(c, {250, 250}), plus(c, {-250, 250})};
}

JSONValue parse(std::string_view text) {
    return JSONValue::parse(text);
}

} // namespace

CADVindrelErgebnis importieren(const std::vector<std::uint8_t>& daten) {
    // 1. Envelope.
    const JSONValue wurzel =
        parse(std::string_view(reinterpret_cast<const char*>(daten.data()), daten.size()));
    const JSONObject* oben = wurzel.asObject();
    if (!oben) throw Fehler(Fehler::Kind::keinVindrelLight);
    const auto* format = textWert(*oben, "format");
    if (!format || *format != "vindrel-light") throw Fehler(Fehler::Kind::keinVindrelLight);
    if (zahl(*oben, "formatVersion") != 1.0) throw Fehler(Fehler::Kind::keinVindrelLight);
    const JSONObject* drawing = objekt(*oben, "drawing");
    if (!drawing) throw Fehler(Fehler::Kind::keinVindrelLight);
    const auto* titel = textWert(*drawing, "title");
    if (!titel) throw Fehler(Fehler::Kind::keinVindrelLight);
    const JSONValue* versionenWert = oben->get("versions");
    const auto* versionen = versionenWert ? versionenWert->asArray() : nullptr;
    if (!versionen) throw Fehler(Fehler::Kind::keinVindrelLight);
    for (const auto& v : *versionen)
        if (!v.asObject()) throw Fehler(Fehler::Kind::keinVindrelLight);

    // 2. The newest version with a snapshot.
    std::vector<std::pair<std::string, const kelvo::json::JSONText*>> mitSnapshot;
    for (const auto& v : *versionen) {
        const auto& o = *v.asObject();
        if (const auto* s = textWert(o, "snapshot")) {
            const auto* am = textWert(o, "createdAt");
            mitSnapshot.emplace_back(am ? *am : std::string(), s);
        }
    }
    if (mitSnapshot.empty()) throw Fehler(Fehler::Kind::keinSnapshot);
    std::stable_sort(mitSnapshot.begin(), mitSnapshot.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const JSONValue snapshot = parse(*mitSnapshot.back().second);
    const JSONObject* snap = snapshot.asObject();
    if (!snap) throw Fehler(Fehler::Kind::keinSnapshot);

    // 3. Records in ascending key order.
    const JSONObject* store = snap;
    if (const JSONObject* doc = objekt(*snap, "document"))
        if (const JSONObject* s = objekt(*doc, "store")) store = s;
    auto paare = store->pairs();
    std::stable_sort(paare.begin(), paare.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int records = 0;
    std::vector<const JSONObject*> shapes;
    for (const auto& [_, wert] : paare) {
        const JSONObject* o = wert->asObject();
        if (!o) continue;
        ++records;
        if (const auto* t = textWert(*o, "typeName"); t && *t == "shape") shapes.push_back(o);
    }

    // 4. New document.
    CADVindrelErgebnis e{CADDocument::neu(*titel)};
    CADDocument& d = e.dokument;
    const UUID geschoss = d.geschosse[0].id;
    std::map<std::string, UUID> ebeneIds;
    for (const auto& eb : d.ebenen)
        ebeneIds.emplace(eb.name, eb.id);

    std::vector<ImportWand> waende;
    std::vector<PendingOeffnung> oeffnungen;
    std::vector<RaumLabel> labels;
    std::vector<Platzhalter> platzhalter;

    // 5. Walls first, so every opening finds all of them.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        for (const JSONObject* r : shapes) {
            const auto* typ = textWert(*r, "type");
            if (!typ || (*typ == "wand") != (durchgang == 0)) continue;
            static const JSONObject leer;
            const JSONObject* props = objekt(*r, "props");
            if (!props) props = &leer;
            const auto* ebenenName = textWert(*props, "layer");
            const UUID ebene = ebeneId(ebenenName ? ebenenName->str() : "grundriss", d, ebeneIds);
            if (unbrauchbar(*r, "x") || unbrauchbar(*r, "y") || unbrauchbar(*r, "rotation", false) ||
                unbrauchbar(*props, "w") || unbrauchbar(*props, "h")) {
                ++e.verworfen;
                continue;
            }
            const double rot = zahl(*r, "rotation").value_or(0);
            const CADPoint o{mm(*r, "x").value_or(0), -mm(*r, "y").value_or(0)};
            const CADPoint u{std::cos(rot), std::sin(rot)}, v{std::sin(rot), -std::cos(rot)};
            const auto w = mm(*props, "w"), h = mm(*props, "h");

            // 6. By kind.
            if (*typ == "wand") {
                if (!w || !h || !(*w > 0) || !(*h > 0)) continue;
                const double W = *w, H = *h;
                ImportWand iw;
                if (H > W) {
                    iw.achseStart = plus(o, mal(u, W / 2));
                    iw.achseEnde = plus(iw.achseStart, mal(v, H));
                    iw.dicke = W;
                } else {
                    iw.achseStart = plus(o, mal(v, H / 2));
                    iw.achseEnde = plus(iw.achseStart, mal(u, W));
                    iw.dicke = H;
                }
                // Sums of huge but finite numbers can still overflow.
                if (!endlich(iw.achseStart) || !endlich(iw.achseEnde)) {
                    ++e.verworfen;
                    continue;
                }
                waende.push_back(iw);
                ++e.waende;
            } else if (*typ == "tuer" || *typ == "fenster") {
                if (!w || !(*w > 0)) continue;
                const double W = *w, H = h ? *h : 0;
                const CADPoint c = plus(plus(o, mal(u, W / 2)), mal(v, H / 2));
                if (!endlich(c)) {
                    ++e.verworfen;
                    continue;
                }
                const auto wirt = wirtIndex(c, waende, std::max(W, H) / 2);
                if (!wirt) {
                    platzhalter.push_back({quadrat(c), c, ebene, *typ});
                    ++e.unbekannte;
                    continue;
                }
                const auto& host = waende[*wirt];
                const CADPoint ab = minus(host.achseEnde, host.achseStart);
                const bool tuer = *typ == "tuer";
                Oeffnung oe;
                oe.id = UUID::generate();
                oe.ebeneId = ebene;
                oe.abstandAufAchse =
                    punkt(minus(c, host.achseStart), ab) / std::max(1e-9, std::hypot(ab.x, ab.y));
                oe.breite = W;
                oe.hoehe = tuer ? 2000 : 1200;
                oe.bruestung = tuer ? 0 : 900;
                oe.art = tuer ? OeffnungsArt::tuer : OeffnungsArt::fenster;
                const JSONValue* links = props->get("openLeft");
                oe.anschlag =
                    links && links->boolValue() == true ? AnschlagSeite::links : AnschlagSeite::rechts;
                oe.oeffnetNachInnen = true;
                oeffnungen.push_back({*wirt, oe});
                ++e.oeffnungen;
            } else if (*typ == "raumlabel") {
                if (!w || !h || !(*w > 0) || !(*h > 0)) continue;
                const double W = *w, H = *h;
                const auto* name = textWert(*props, "text");
                const std::vector<CADPoint> umriss{o, plus(o, mal(u, W)), plus(plus(o, mal(u, W)), mal(v, H)),
                                                   plus(o, mal(v, H))};
                const CADPoint mitte = plus(plus(o, mal(u, W / 2)), mal(v, H / 2));
                if (!endlich(mitte) || !std::all_of(umriss.begin(), umriss.end(), endlich)) {
                    ++e.verworfen;
                    continue;
                }
                labels.push_back({mitte, name ? name->str() : "Raum", umriss, ebene});
                ++e.raeume;
            } else {
                platzhalter.push_back({quadrat(o), o, ebene, *typ});
                ++e.unbekannte;
            }
        }
    }

    // 7. Walls keep their drawn ends.
    const UUID grundriss = ebeneId("grundriss", d, ebeneIds);
    for (const auto& w : waende)
        CADElementArten::haengeAn(d, alsWand(w, geschoss, grundriss));
    const auto& neueWaende = *CADElementArt<CADAuswahl::Art::wand>::liste(d);

    // 8. Openings.
    for (auto& p : oeffnungen) {
        p.oeffnung.wandId = neueWaende[p.wirtIndex].id;
        CADElementArten::haengeAn(d, p.oeffnung);
    }

    // 9. A copy with joined corners, only to find the rings around room labels.
    auto verbunden = waende;
    verbindeEcken(verbunden);
    CADDocument kopie = CADDocument::neu(*titel);
    std::map<UUID, UUID> zuErgebnis;
    for (std::size_t i = 0; i < verbunden.size(); ++i) {
        const Wand w = alsWand(verbunden[i], geschoss, kopie.ebenen[0].id);
        zuErgebnis.emplace(w.id, neueWaende[i].id);
        CADElementArten::haengeAn(kopie, w);
    }

    // 10. Rooms: the first unused ring around the label, else the label's own rectangle.
    std::set<std::set<UUID>> benutzt;
    const auto zyklen = labels.empty() ? std::vector<WandZyklus::Zyklus>{} : WandZyklus::zyklen(kopie);
    for (const auto& l : labels) {
        Raum raum;
        raum.id = UUID::generate();
        raum.geschossId = geschoss;
        raum.ebeneId = l.ebene;
        raum.name = l.name;
        raum.lichteHoehe = 2500;
        raum.umriss = l.fallbackUmriss;
        for (const auto& z : zyklen) {
            std::set<UUID> ids;
            for (const auto& k : z)
                ids.insert(k.wand.id);
            if (benutzt.count(ids)) continue;
            const auto poly = WandZyklus::polygon(z);
            if (poly.size() < 3 || !CADGeometrie::punktInPolygon(l.mitte, poly)) continue;
            const auto licht = WandZyklus::lichtesMass(z);
            if (licht.polygon.size() >= 3) {
                benutzt.insert(ids);
                raum.umriss = licht.polygon;
                raum.massHinweis = licht.hinweis;
                std::set<UUID> quellen;
                for (const auto& k : z) {
                    const auto it = zuErgebnis.find(k.wand.id);
                    quellen.insert(it != zuErgebnis.end() ? it->second : k.wand.id);
                }
                raum.quellWandIds.assign(quellen.begin(), quellen.end());
            }
            break;
        }
        CADElementArten::haengeAn(d, std::move(raum));
    }

    // 11. Placeholders: a closed square and a label naming the kind.
    for (const auto& p : platzhalter) {
        CADPolylinie linie;
        linie.id = UUID::generate();
        linie.ebeneId = p.ebene;
        linie.punkte = p.punkte;
        linie.geschlossen = true;
        CADElementArten::haengeAn(d, std::move(linie));
        CADBeschriftung b;
        b.id = UUID::generate();
        b.ebeneId = p.ebene;
        b.position = {p.position.x, p.position.y + 370};
        b.text = "Import: " + p.typ;
        b.schrifthoehe = 200;
        d.beschriftungen.push_back(std::move(b));
    }

    if (e.waende + e.oeffnungen + e.raeume + e.unbekannte == 0)
        throw Fehler(Fehler::Kind::keineBauteileErkannt, records, static_cast<int>(shapes.size()));
    return e;
}

} // namespace CADVindrelImport

} // namespace kelvo::cad

#include "exchange/CADHeimplanerPlan.hpp"

#include "exchange/CADSH3DImport.hpp"

#include "JSONValue.hpp"

#include <functional>
#include <map>

namespace kelvo::cad::CADHeimplanerPlan {

CADDocument dokument(const Plan& plan, const std::string& titel) {
    CADDocument d = CADDocument::neu(json::validUTF8(titel));
    const UUID ebene = d.ebenen[0].id;

    std::map<std::string, UUID, std::less<>> schluessel;
    std::vector<cad::Geschoss> geschosse;
    for (const auto& p : plan.geschosse) {
        cad::Geschoss g;
        g.id = UUID::generate();
        g.name = json::validUTF8(p.name);
        g.hoehenlage = p.hoehenlage;
        g.geschosshoehe = p.geschosshoehe;
        if (p.schluessel) schluessel[*p.schluessel] = g.id;
        geschosse.push_back(std::move(g));
    }
    if (!geschosse.empty()) d.geschosse.setze(std::move(geschosse));
    const UUID erstes = d.geschosse[0].id;
    const auto bekannt = [&](const std::optional<std::string>& k) -> std::optional<UUID> {
        if (!k) return std::nullopt;
        const auto it = schluessel.find(*k);
        return it == schluessel.end() ? std::nullopt : std::optional<UUID>(it->second);
    };

    for (const auto& p : plan.waende) {
        cad::Wand w;
        w.id = UUID::generate();
        w.geschossId = bekannt(p.geschoss).value_or(erstes);
        w.ebeneId = ebene;
        w.achseStart = p.start;
        w.achseEnde = p.ende;
        w.dicke = p.dicke;
        w.hoehe = p.hoehe;
        d.waende.push_back(std::move(w));
    }

    // Hosts are looked up among the walls only: openings are appended after the search.
    std::vector<cad::Oeffnung> oeffnungen;
    std::vector<const cad::Wand*> kandidaten;
    for (const auto& p : plan.oeffnungen) {
        const auto g = bekannt(p.geschoss);
        kandidaten.clear();
        for (const auto& w : d.waende)
            if (!g || w.geschossId == *g) kandidaten.push_back(&w);
        const auto wirt = CADSH3DImport::naechsteWand(p.punkt, kandidaten, p.toleranz);
        if (!wirt) continue;
        cad::Oeffnung o;
        o.id = UUID::generate();
        o.wandId = wirt->wand->id;
        o.ebeneId = ebene;
        o.abstandAufAchse = wirt->abstand;
        o.breite = p.breite;
        o.hoehe = p.hoehe;
        o.bruestung = p.bruestung;
        o.art = p.art;
        o.anschlag = AnschlagSeite::links;
        o.oeffnetNachInnen = true;
        oeffnungen.push_back(std::move(o));
    }
    for (auto& o : oeffnungen)
        d.oeffnungen.push_back(std::move(o));

    for (const auto& p : plan.raeume) {
        cad::Raum r;
        r.id = UUID::generate();
        r.geschossId = bekannt(p.geschoss).value_or(erstes);
        r.ebeneId = ebene;
        r.umriss = p.umriss;
        r.name = json::validUTF8(p.name);
        r.lichteHoehe = 2500;
        d.raeume.push_back(std::move(r));
    }

    for (const auto& p : plan.symbole) {
        CADSymbol s;
        s.id = UUID::generate();
        s.symbolId = json::validUTF8(p.symbolId);
        s.geschossId = bekannt(p.geschoss).value_or(erstes);
        s.ebeneId = ebene;
        s.einfuegepunkt = {p.punkt.x, p.punkt.y, 0};
        s.drehungGrad = p.drehungGrad;
        s.skalierung = 1;
        s.hoehe = p.hoehe;
        s.abmessung = p.abmessung;
        d.symbole.push_back(std::move(s));
    }
    return d;
}

} // namespace kelvo::cad::CADHeimplanerPlan

// The modify commands: options first (so a wrong option is named even for a missing file), then the
// document, the element ids, the operation, and only after its success the save.
#include "kelvocad-cli/RunnerAendern.hpp"
#include "kelvocad-cli/DokumentSitzung.hpp"

#include "KelvoCAD/operations/CADVerformen.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace kelvo::cli {

namespace {

using cad::CADVerformenArt;

// Cuts the text at the separator and drops empty pieces, so ",a,,b," gives a and b, and an empty
// text gives an empty vector. The pieces are not trimmed: a blank after a comma stays part of the
// piece.
std::vector<std::string> stuecke(const std::string& text, char trenner) {
    std::vector<std::string> s;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t ende = text.find(trenner, start);
        const std::size_t bis = ende == std::string::npos ? text.size() : ende;
        if (bis > start) s.push_back(text.substr(start, bis - start));
        if (ende == std::string::npos) break;
        start = ende + 1;
    }
    return s;
}

// One run of one modify command. It keeps a reference to the runner, so the runner must outlive
// it; verformen builds it and calls lauf in a single expression.
class Verformen {
public:
    Verformen(const Runner& r, CADVerformenArt art)
        : r_(r)
        , art_(art)
        , wort_(cad::text(art)) {}

    // A refusal before sichern leaves this method with the change made, if at all, in memory only.
    // The steps share the session's document by reference, so the selection, the operation and the
    // final counts concern the same object.
    Antwort lauf() {
        // Modify errors are answered in German whatever the system's language is.
        ui::L10n::apply(ui::AppLanguage::de);
        const auto pfad = r_.stellung();
        if (!pfad)
            ablehnen("Dokumentpfad fehlt: " + wort_ + " --elemente <id>[,<id>] [Parameter] <pfad.qvcad>");
        const auto elemente = r_.wert("elemente");
        if (!elemente) ablehnen("--elemente <id>[,<id>] fehlt");
        const cad::CADAenderParameter parameter = leseParameter();

        Sitzungstexte texte;
        texte.oeffnenNenntPfad = true;
        texte.alsBefehl = wort_;
        auto sitzung = DokumentSitzung::oeffnen(r_, Runner::dateiURL(*pfad), std::move(texte));
        cad::CADDocument& dokument = sitzung.dokument();

        // The selection keeps the order in which the ids were typed. An --elemente value of
        // separators only gives no pieces, and the operation then receives an empty selection.
        std::vector<cad::CADAuswahl> auswahl;
        for (const auto& stueck : stuecke(*elemente, ',')) {
            // A piece that is no UUID and a UUID the document does not know end in the same
            // refusal, which quotes the piece as typed.
            const auto id = UUID::parse(stueck);
            const auto a = id ? cad::CADVerformen::auswahl(*id, dokument) : std::nullopt;
            if (!a) ablehnen("Kein Element mit ID " + stueck + " — `bauteile <pfad>` listet die IDs");
            // Named twice, an element is still changed once; taken twice, a doubled id scaled it twice over.
            if (std::none_of(auswahl.begin(), auswahl.end(), [&](const auto& x) { return x.id == a->id; }))
                auswahl.push_back(*a);
        }

        // Corners between walls are their joins: the two tools draw only lines, arcs and polylines.
        if (art_ == CADVerformenArt::abrunden || art_ == CADVerformenArt::fase)
            for (const auto& a : auswahl)
                if (a.art == cad::CADAuswahl::Art::wand)
                    ablehnen(wort_ + " verbindet Linien, Bögen und Polylinien, keine Wände (" +
                             a.id.uuidString() +
                             " ist eine Wand; Wandecken entstehen aus ihren Verbindungen)");

        std::vector<cad::CADAuswahl> ergebnis;
        try {
            // The same operation as the program's modify tools: a scaled or stretched wall does not pull
            // its joined walls along (only move, rotate and mirror do).
            ergebnis = cad::CADVerformen::anwenden(art_, dokument, auswahl, parameter);
            // Saving stands inside the try block, so that an error while writing is answered as a
            // refusal of this command and does not leave lauf as a bare exception.
            sitzung.sichern();
        } catch (const cad::CADVerformenFehler& f) {
            // The operation's own refusal is passed on in its own words, without the prefix for a
            // failed save.
            ablehnen(f.meldung());
        } catch (const AntwortErgeht&) {
            // An answer already on its way out must pass unchanged; without this clause the
            // general handler below could take it for a save error and word it anew.
            throw;
        } catch (const std::exception& e) {
            ablehnen("Nicht gesichert: " + Runner::fehlerText(e));
        }

        Antwort a{true, wort_};
        std::vector<std::string> ids;
        // Count and ids come from what the operation returned, not from the selection, so the two
        // may differ.
        for (const auto& e : ergebnis)
            ids.push_back(e.id.uuidString());
        a.meldung = wort_ + ": " + Runner::ganz(static_cast<double>(ids.size())) + " Element(e)";
        a.dokument = Runner::pfadText(sitzung.url());
        a.elemente = std::move(ids);
        a.zaehlung = Zaehlung::von(dokument);
        return a;
    }

private:
    // Adds the command word to each refusal. Being noreturn, it lets callers dereference an
    // optional right after the check, without an else branch.
    [[noreturn]] void ablehnen(const std::string& text) const { r_.ablehnen(text, wort_); }

    // The result is finite: a missing option, an unreadable value and a value such as infinity are
    // refused, each with the option's name.
    double zahl(const std::string& name) const {
        const auto w = r_.wert(name);
        if (!w) ablehnen("--" + name + " fehlt");
        const auto z = Runner::zahl(*w);
        if (!z || !std::isfinite(*z)) ablehnen("--" + name + " ist keine Zahl: '" + *w + "'");
        return *z;
    }

    // A distance or radius: 0 and less are the operation's to refuse; a trace above 0 is refused here.
    double mass(const std::string& name) const {
        // Reading through zahl comes first: it has refused a missing option, so the dereference in
        // the next line always finds a value.
        const double v = zahl(name);
        if (!Runner::imModell(v)) r_.ausserhalbDesModells(name, *r_.wert(name));
        r_.kleinstesMassPruefen(name, v);
        return v;
    }

    // Fills just the fields the operation at hand uses; the others keep the defaults of
    // CADAenderParameter. Options of another operation are not looked at here.
    cad::CADAenderParameter leseParameter() const {
        cad::CADAenderParameter p;
        switch (art_) {
        case CADVerformenArt::skalieren:
            p.faktor = zahl("faktor");
            // Zero collapses the selection to its reference point; a negative factor mirrors it.
            if (!(p.faktor > 0))
                ablehnen("--faktor muss größer 0 sein, war '" + r_.wert("faktor").value_or("") + "'");
            if (const auto b = r_.wert("bezug")) {
                // A point that cannot be read is first tested for numbers beyond the model, so
                // that a coordinate too large is not reported as a typing error.
                p.bezug = Runner::punkt(*b);
                if (!p.bezug && Runner::zahlenJenseits(*b, 2, 2)) r_.ausserhalbDesModells("bezug", *b);
                if (!p.bezug) ablehnen("--bezug ist unlesbar (x,y in mm)");
            }
            break;
        case CADVerformenArt::strecken: {
            const auto f = r_.wert("fenster");
            if (!f) ablehnen("--fenster x,y;x,y fehlt");
            // "0,0;500,300" gives two pieces and thus two corners. With one piece, or with three,
            // both corners stay unset and the value is refused as unreadable.
            const auto teile = stuecke(*f, ';');
            std::optional<cad::CADPoint> a, b;
            if (teile.size() == 2) {
                a = Runner::punkt(teile[0]);
                b = Runner::punkt(teile[1]);
            }
            if ((!a || !b) && teile.size() == 2 && Runner::punkteJenseits(*f))
                r_.ausserhalbDesModells("fenster", *f);
            if (!a || !b) ablehnen("--fenster ist unlesbar (zwei Punkte x,y;x,y in mm)");
            p.fensterA = a;
            p.fensterB = b;
            // Each shift is optional on its own: with --dx alone, dy keeps its default. A shift
            // that is given but is no number is still refused by zahl.
            if (r_.wert("dx")) p.dx = zahl("dx");
            if (r_.wert("dy")) p.dy = zahl("dy");
            break;
        }
        case CADVerformenArt::versatz: {
            p.abstand = mass("abstand");
            // Without --seite the offset goes to the left; the words are compared exactly, so
            // "Links" is refused.
            const std::string seite = r_.wert("seite").value_or("links");
            if (seite != "links" && seite != "rechts") ablehnen("--seite muss links oder rechts sein");
            p.links = seite == "links";
            break;
        }
        case CADVerformenArt::abrunden:
            p.radius = mass("radius");
            break;
        case CADVerformenArt::fase:
            p.abstand = mass("abstand");
            break;
        case CADVerformenArt::trimmen:
            // Without --entferne the field stays as constructed, and which end goes is left to the
            // operation.
            if (const auto e = r_.wert("entferne")) {
                if (*e == "start")
                    p.entferneEnde = cad::WandAnkerEnde::start;
                else if (*e == "ende")
                    p.entferneEnde = cad::WandAnkerEnde::ende;
                else
                    ablehnen("--entferne muss start oder ende sein");
            }
            break;
        case CADVerformenArt::verlaengern:
            break;
        }
        return p;
    }

    const Runner& r_;
    CADVerformenArt art_;
    std::string wort_;
};

} // namespace

std::optional<cad::CADVerformenArt> verformenArt(std::string_view wort) {
    return cad::ausText<cad::CADVerformenArt>(wort);
}

Antwort verformen(const Runner& runner, cad::CADVerformenArt art) {
    return Verformen(runner, art).lauf();
}

} // namespace kelvo::cli

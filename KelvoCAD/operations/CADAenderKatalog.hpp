// The vocabulary of the Modify menu: group names, the rows' columns as their readers want them,
// and the error every modify operation refuses with.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/CADWerkzeugTypen.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::cad {

namespace CADAenderKatalog {

// Raw values, construction from a raw value and all cases come from CADEnum.hpp (text, ausText,
// alleFaelle); construction accepts exactly the case names, so "verlängern" gives nothing.

// "cad.aendern.gruppe." + raw value, and its localised text.
std::string gruppenSchluessel(CADAenderGruppe g);
std::string name(CADAenderGruppe g);

// The row's columns as the palette and the controller read them; the glyph by its raw name.
CADAenderGruppe gruppe(const CADAenderWerkzeug& w);
std::string_view glyph(const CADAenderWerkzeug& w);
std::string_view kuerzel(const CADAenderWerkzeug& w);
std::optional<CADVerformenArt> art(const CADAenderWerkzeug& w);
// "cad.werkzeug." + id, and its localised text.
std::string nameSchluessel(const CADAenderWerkzeug& w);
std::string name(const CADAenderWerkzeug& w);

// The given rows by group, groups in menu order, rows in the given order; empty groups left out.
std::vector<std::pair<CADAenderGruppe, std::vector<CADAenderWerkzeug>>>
gruppiert(const std::vector<CADAenderWerkzeug>& werkzeuge);

// The text of a key of this subsystem: the localisation tables, else the built-in German text.
std::string text(std::string_view key);

} // namespace CADAenderKatalog

// The refusal of a modify operation. Thrown by the operations; the controller publishes its key,
// the command line shows its text.
class CADVerformenFehler : public KelvoError {
public:
    enum class Fall {
        typNichtUnterstuetzt,
        nichtsGewaehlt,
        ungueltigerWert,
        zweiElementeNoetig,
        parallel,
        keinSchnittpunkt,
        radiusZuGross,
        versatzZuGross,
        fensterFehlt,
        nichtsImFenster,
        // What an operation left must be an element its kind's creation would accept.
        ausserhalbModell,
        achseIstPunkt,
        achseZuKurz,
        linieOhneLaenge,
        polylinieOhneLaenge,
        bogenOhneRadius
    };

    explicit CADVerformenFehler(Fall fall);
    static CADVerformenFehler typNichtUnterstuetzt(std::string typ) {
        CADVerformenFehler f(Fall::typNichtUnterstuetzt);
        f.typ_ = std::move(typ);
        return f;
    }

    Fall fall() const { return fall_; }
    // The kind name carried by typNichtUnterstuetzt; empty for the other cases.
    const std::string& typ() const { return typ_; }
    // "cad.verformen.fehler." + tail.
    std::string_view schluessel() const;
    // The localised text; for typNichtUnterstuetzt filled with the kind name.
    std::string meldung() const;
    const char* what() const noexcept override;
    std::string userText() const override { return meldung(); }

    bool operator==(const CADVerformenFehler& o) const { return fall_ == o.fall_ && typ_ == o.typ_; }

private:
    Fall fall_;
    std::string typ_;
};

} // namespace kelvo::cad

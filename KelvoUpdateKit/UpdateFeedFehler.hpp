// The typed errors of the update check, each with the key of its user text.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <string>

namespace kelvo::update {

class UpdateFeedFehler : public KelvoError {
public:
    enum class Kind { fremdeKennung, feedNichtErreichbar, eintragUngueltig, signaturUngueltig, downgrade };

    explicit UpdateFeedFehler(Kind kind);
    // The entry names another app than the one asked for.
    static UpdateFeedFehler fremdeKennung(std::string erwartet, std::string gefunden);

    Kind kind;
    std::string erwarteteKennung; // fremdeKennung only
    std::string gefundeneKennung; // fremdeKennung only

    // "hub.update.error.…"
    std::string meldungsSchluessel() const;
    bool operator==(const UpdateFeedFehler& o) const {
        return kind == o.kind && erwarteteKennung == o.erwarteteKennung &&
               gefundeneKennung == o.gefundeneKennung;
    }
};

// A record that is not the JSON form of an update value: a key missing, a value of the wrong type,
// a channel or address that is none. The context names the member.
class UpdateDekodierFehler : public KelvoError {
public:
    enum class Kind { fehlenderSchluessel, falscherTyp, ungueltigerWert };
    UpdateDekodierFehler(Kind kind, const std::string& schluessel);
    Kind kind;
};

} // namespace kelvo::update

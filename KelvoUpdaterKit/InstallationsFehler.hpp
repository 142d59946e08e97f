// The failures of installing a release folder into the user's programs folder.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

namespace kelvo::update::KelvoUpdater {

class InstallationsFehler : public KelvoError {
public:
    enum class Kind {
        nichtNoetig,            // the release already lies in the programs folder; nothing was done
        zielBereitsVorhanden,   // a copy of the same name is installed and replacing it was not asked for
        kopierenFehlgeschlagen, // copying, or moving the old or the new copy, failed; the old state is back
        neustartFehlgeschlagen, // the installed copy did not start; the new copy is gone, the old one back
    };
    explicit InstallationsFehler(Kind kind, std::string kontext = {});
    Kind kind;
    bool operator==(const InstallationsFehler& o) const { return kind == o.kind; }
};

} // namespace kelvo::update::KelvoUpdater

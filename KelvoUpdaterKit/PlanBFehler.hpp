// The failures of fetching, checking, unpacking and starting the hub (or an app's own) archive.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

namespace kelvo::update {

class PlanBFehler : public KelvoError {
public:
    enum class Kind {
        ungueltigesHubArtefakt, // another app's entry, or an address that is no .tar.xz or .tar.gz
        downloadFehlgeschlagen, // a status outside 200 to 299
        ungueltigerHash,        // the published digest is not 64 hexadecimal digits
        hashStimmtNicht,        // the download's digest differs
        mountFehlgeschlagen,    // the archive did not unpack safely, or holds no folder of the app
        hubStartFehlgeschlagen, // no program in the folder, or it did not start
    };
    explicit PlanBFehler(Kind kind, std::string kontext = {});
    Kind kind;
    bool operator==(const PlanBFehler& o) const { return kind == o.kind; }
};

} // namespace kelvo::update

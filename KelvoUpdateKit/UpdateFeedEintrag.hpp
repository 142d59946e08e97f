// One release as the update feed hands it out, with the payload its signature covers.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUpdateKit/UpdateKanal.hpp"
#include "KelvoUpdateKit/UpdateVersionsstand.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kelvo::update {

// Made from all eleven fields in field order; none has a default.
struct UpdateFeedEintrag {
    UpdateFeedEintrag(std::string app, std::string version, int64_t build, UpdateKanal kanal, std::string url,
                      std::string sha256, int64_t size, bool mandatory, std::string changelog,
                      std::string signatur, std::optional<std::string> nutzlastSignatur)
        : app(std::move(app))
        , version(std::move(version))
        , build(build)
        , kanal(kanal)
        , url(std::move(url))
        , sha256(std::move(sha256))
        , size(size)
        , mandatory(mandatory)
        , changelog(std::move(changelog))
        , signatur(std::move(signatur))
        , nutzlastSignatur(std::move(nutzlastSignatur)) {}

    std::string app;
    std::string version; // as published, not normalised
    int64_t build;
    UpdateKanal kanal;
    std::string url;
    std::string sha256; // as published, letter case kept
    int64_t size;
    bool mandatory;
    std::string changelog;
    std::string signatur;                        // carried, never verified
    std::optional<std::string> nutzlastSignatur; // Base64 RSA signature over kanonischeNutzlast

    // app|version|build|kanal|url|sha256, the texts as stored.
    std::string kanonischeNutzlast() const;
    // The parsed version with the entry's own channel; none when the version text does not parse.
    std::optional<UpdateVersionsstand> versionsstand() const;

    // Keys "app", "version", "build", "kanal", "url", "sha256", "size", "mandatory", "changelog",
    // "signature" and, when set, "signature_payload".
    json::JSONValue toJSON() const;
    // Every key but "signature_payload" required; throws UpdateDekodierFehler.
    static UpdateFeedEintrag fromJSON(const json::JSONValue& value);

    bool operator==(const UpdateFeedEintrag&) const = default;
};

} // namespace kelvo::update

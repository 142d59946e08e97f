// The motion format's own migration steps (prototype → schema 1 → 2, flat file → container) and the
// embedding of sidecar media that the last one performs.
#pragma once

#include "KelvoInteropKit/formats/DocumentFormatMigration.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace kelvo::interop {

namespace MotionMigrationSupport {
// {"value": seconds × 600 rounded half away from zero, "timescale": 600}. Throws std::range_error
// when the tick count is not finite or does not fit 64 bits.
json::JSONValue rationalTime(double seconds);
} // namespace MotionMigrationSupport

namespace MotionMediaReferences {
inline constexpr const char* assetPrefix = "assets/";
// Calls rewrite with every media reference ("media"[].url, the clip keys of "tracks" and of the
// "tracks" of "preCompositions") and stores the answer where it gives one.
void rewriteReferences(json::JSONObject& document,
                       const std::function<std::optional<std::string>(const std::string&)>& rewrite);
} // namespace MotionMediaReferences

namespace MotionMediaEmbedding {

struct Result {
    std::set<std::string> embedded;
    int unresolvedReferences;

    Result(std::set<std::string> embedded, int unresolvedReferences)
        : embedded(std::move(embedded))
        , unresolvedReferences(unresolvedReferences) {}
};

// Copies the media files a flat motion document referenced from beside itself into the entries and
// rewrites the references to their entry names.
Result embedSidecarMedia(json::JSONObject& document, ContainerEntries& entries,
                         const std::filesystem::path& documentURL);

// The first existing file among: where the reference points (a file:// URL's path or an absolute
// path), the path under the base folder (an absolute one as if relative), then its last component in
// the base and the companion folder. Only regular files whose real path lies inside the document's folder
// count (the companion folder is inside it): a document never pulls in an arbitrary file of the user.
std::optional<std::filesystem::path> resolveFile(const std::string& reference,
                                                 const std::filesystem::path& baseDirectory,
                                                 const std::filesystem::path& companionDirectory);

// "assets/" + file name, or with "-2", "-3", … before the extension; the result joins `used`.
std::string uniqueEntryName(const std::string& fileName, std::set<std::string>& used);

} // namespace MotionMediaEmbedding

class MotionPrototypeToSchema1Migration : public DocumentFormatMigration {
public:
    int64_t fromVersion() const override { return 0; }
    std::optional<std::set<std::string>> formatIdentifiers() const override {
        return std::set<std::string>{"qvmotion"};
    }
    std::string summary() const override {
        return "KelvoMotion-Datei ohne Versionsangabe als Schema 1 erkannt";
    }
    void migrate(MigrationPayload& payload) const override;
};

class MotionSchema1To2Migration : public DocumentFormatMigration {
public:
    int64_t fromVersion() const override { return 1; }
    std::optional<std::set<std::string>> formatIdentifiers() const override {
        return std::set<std::string>{"qvmotion"};
    }
    std::string summary() const override {
        return "KelvoMotion-Schema 1 → 2 (Prototyp-Schnappschuss auf Spuren und rationale Zeiten)";
    }
    void migrate(MigrationPayload& payload) const override;
};

class MotionFlatToContainerMigration : public DocumentFormatMigration {
public:
    int64_t fromVersion() const override { return 5; }
    std::optional<std::set<std::string>> formatIdentifiers() const override {
        return std::set<std::string>{"qvmotion"};
    }
    std::string summary() const override {
        return "KelvoMotion 5 → 6 (flaches JSON wird ZIP-Container, Medien wandern nach assets/)";
    }
    void migrate(MigrationPayload& payload) const override;
};

} // namespace kelvo::interop

// Motion document steps: schema 1 → 2 rewrite, flat file → container, sidecar media embedding.
#include "KelvoInteropKit/formats/MotionMigrations.hpp"

#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

namespace kelvo::interop {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;
namespace fs = std::filesystem;

namespace {

const char* const notFlatReason =
    "Der Schritt gilt nur für die frühere flache Ablage von .qvmotion; hier lag bereits ein Container vor.";

void requireFlat(const MigrationPayload& payload, int64_t from) {
    if (payload.isLegacyFlatSource) return;
    // The name as the reader shows it: the last component of the file being read. Bytes read without a
    // path leave it to the migrator, which knows the name it was given.
    const std::string fileName = payload.sourceURL ? payload.sourceURL->filename().string() : std::string();
    throw DocumentFormatError::migrationFailed(fileName, from, from + 1, notFlatReason);
}

const std::vector<std::string> clipKeys{"sourceURL", "imageURL", "designURL", "lutURL"};

// Seconds from a JSON number's literal; 0 when it does not convert.
double secondsOf(const JSONValue& v) {
    return v.asNumber() ? v.asNumber()->parsedDouble().value_or(0.0) : 0.0;
}

JSONValue migratedClip(const JSONValue& element) {
    if (!element.asObject()) return element;
    JSONObject clip = *element.asObject();
    if (auto* start = clip.get("startTime"); start && start->asNumber()) {
        const double s = secondsOf(*start);
        clip.remove("startTime");
        clip.set("start", MotionMigrationSupport::rationalTime(s));
    }
    if (!clip.contains("start")) clip.set("start", MotionMigrationSupport::rationalTime(0));
    if (auto* d = clip.get("duration"); d && d->asNumber())
        clip.set("duration", MotionMigrationSupport::rationalTime(secondsOf(*d)));
    if (!clip.contains("duration")) clip.set("duration", MotionMigrationSupport::rationalTime(0));
    if (!clip.contains("sourceOffset")) clip.set("sourceOffset", MotionMigrationSupport::rationalTime(0));
    if (!clip.contains("isEnabled")) clip.set("isEnabled", true);
    return clip;
}

bool containsAudio(const std::string& name) {
    std::string lower = name;
    lower = asciiKlein(lower);
    return lower.find("audio") != std::string::npos;
}

JSONValue migratedTrack(const JSONValue& element) {
    if (!element.asObject()) return element;
    JSONObject track = *element.asObject();
    if (!track.contains("kind")) {
        const auto* name = track.get("name");
        const bool audio = name && name->asString() && containsAudio(*name->asString());
        track.set("kind", audio ? "audio" : "video");
    }
    for (const char* key : {"isMuted", "isLocked", "isSolo", "isMagnet"})
        if (!track.contains(key)) track.set(key, false);
    JSONArray clips;
    if (auto* old = track.get("clips"); old && old->asArray())
        for (const auto& c : *old->asArray())
            clips.push_back(migratedClip(c));
    track.set("clips", std::move(clips));
    return track;
}

void rewriteClips(JSONValue& tracksValue,
                  const std::function<std::optional<std::string>(const std::string&)>& rewrite) {
    auto* tracks = tracksValue.asArray();
    if (!tracks) return;
    for (auto& track : *tracks) {
        auto* trackObject = track.asObject();
        if (!trackObject) continue;
        auto* clips = trackObject->get("clips");
        if (!clips || !clips->asArray()) continue;
        for (auto& clip : *clips->asArray()) {
            auto* clipObject = clip.asObject();
            if (!clipObject) continue;
            for (const auto& key : clipKeys) {
                auto* ref = clipObject->get(key);
                if (!ref || !ref->asString()) continue;
                if (auto replaced = rewrite(*ref->asString())) clipObject->set(key, *replaced);
            }
        }
    }
}

bool isInside(const fs::path& candidate, const fs::path& folder) {
    auto c = candidate.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++c) {
        if (f->empty()) continue; // trailing separator
        if (c == candidate.end() || *c != *f) return false;
    }
    return true;
}

bool looksLikeURL(const std::string& reference) {
    const auto colon = reference.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = reference[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return false;
    }
    return true;
}

// The path a reference names when it reads as a URL: for "scheme://authority/path" the path, for a
// relative URL the reference itself, percent-decoded either way (query and fragment dropped). None
// when the text is no URL (characters a URL cannot hold, a broken escape).
std::optional<std::string> urlPath(const std::string& reference) {
    static const std::string allowed = "-._~:/?#[]@!$&'()*+,;=%";
    for (unsigned char c : reference)
        if (!std::isalnum(c) && allowed.find(static_cast<char>(c)) == std::string::npos) return std::nullopt;
    std::string rest = reference;
    if (looksLikeURL(rest)) {
        rest = rest.substr(rest.find(':') + 1);
        if (rest.starts_with("//")) {
            const auto slash = rest.find('/', 2);
            rest = slash == std::string::npos ? std::string() : rest.substr(slash);
        }
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string decoded;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            decoded.push_back(rest[i]);
            continue;
        }
        if (i + 2 >= rest.size() || !std::isxdigit(static_cast<unsigned char>(rest[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(rest[i + 2])))
            return std::nullopt;
        auto hex = [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10;
        };
        decoded.push_back(static_cast<char>(hex(rest[i + 1]) * 16 + hex(rest[i + 2])));
        i += 2;
    }
    if (decoded.find('\0') != std::string::npos) return std::nullopt;
    return decoded;
}

// A larger file counts as unreadable: read whole into memory beside the document, a huge sidecar would
// end the migration out of memory instead of opening the document with the reference left as it was.
constexpr uintmax_t maxEmbeddedFileSize = uintmax_t(512) << 20;

std::optional<Bytes> readFile(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size > maxEmbeddedFileSize) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes data(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return data;
}

} // namespace

namespace MotionMigrationSupport {

JSONValue rationalTime(double seconds) {
    const double ticks = std::round(seconds * 600.0); // std::round: halves away from zero
    if (!std::isfinite(ticks) || std::fabs(ticks) >= 9.2e18)
        throw std::range_error("Zeitwert außerhalb des darstellbaren Bereichs");
    JSONObject o;
    o.set("value", JSONValue::integer(static_cast<int64_t>(ticks)));
    o.set("timescale", JSONValue::integer(600));
    return o;
}

} // namespace MotionMigrationSupport

namespace MotionMediaReferences {

void rewriteReferences(JSONObject& document,
                       const std::function<std::optional<std::string>(const std::string&)>& rewrite) {
    if (auto* media = document.get("media"); media && media->asArray()) {
        for (auto& element : *media->asArray()) {
            auto* o = element.asObject();
            if (!o) continue;
            auto* url = o->get("url");
            if (!url || !url->asString()) continue;
            if (auto replaced = rewrite(*url->asString())) o->set("url", *replaced);
        }
    }
    if (auto* tracks = document.get("tracks")) rewriteClips(*tracks, rewrite);
    if (auto* pre = document.get("preCompositions"); pre && pre->asArray()) {
        for (auto& element : *pre->asArray()) {
            auto* o = element.asObject();
            if (!o) continue;
            if (auto* tracks = o->get("tracks")) rewriteClips(*tracks, rewrite);
        }
    }
}

} // namespace MotionMediaReferences

namespace MotionMediaEmbedding {

std::optional<fs::path> resolveFile(const std::string& reference, const fs::path& baseDirectory,
                                    const fs::path& companionDirectory) {
    if (reference.empty()) return std::nullopt;
    std::error_code ec;
    const auto base = fs::weakly_canonical(baseDirectory, ec);
    if (ec) return std::nullopt;

    // The candidates in the order a moved file is looked for: where the reference points, the path
    // under the document's folder (an absolute one too), then by its last component in the document's
    // folder and in the companion folder.
    std::vector<fs::path> candidates;
    auto byName = [&](const fs::path& path) {
        const fs::path name = path.filename();
        if (name.empty() || name == "." || name == "..") return;
        candidates.push_back(baseDirectory / name);
        candidates.push_back(companionDirectory / name);
    };
    const auto url = urlPath(reference);
    if (reference.starts_with("file://") && url) {
        candidates.push_back(fs::path(*url));
        byName(fs::path(*url));
    } else {
        const fs::path path(url ? *url : reference);
        if (path.is_absolute()) candidates.push_back(path);
        candidates.push_back(baseDirectory / path.relative_path());
        byName(path);
    }
    // Whatever the reference says, only a regular file inside the document's folder is taken (the
    // companion folder lies inside it): a document never pulls in another file of the user.
    for (const auto& candidate : candidates) {
        const auto real = fs::canonical(candidate, ec); // follows every symlink
        if (ec) continue;
        if (!isInside(real, base)) continue;
        if (!fs::is_regular_file(real, ec)) continue;
        return real;
    }
    return std::nullopt;
}

std::string uniqueEntryName(const std::string& fileName, std::set<std::string>& used) {
    std::string plain = fileName;
    for (auto& c : plain)
        if (c == '\\') c = '_'; // a backslash would read as a folder separator elsewhere
    std::string candidate = std::string(MotionMediaReferences::assetPrefix) + plain;
    if (!used.contains(candidate)) {
        used.insert(candidate);
        return candidate;
    }
    const auto dot = plain.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? plain.substr(0, dot) : plain;
    const std::string extension = hasExtension ? plain.substr(dot) : "";
    for (int n = 2;; ++n) {
        candidate =
            std::string(MotionMediaReferences::assetPrefix) + stem + "-" + std::to_string(n) + extension;
        if (!used.contains(candidate)) {
            used.insert(candidate);
            return candidate;
        }
    }
}

Result embedSidecarMedia(JSONObject& document, ContainerEntries& entries, const fs::path& documentURL) {
    const fs::path base = documentURL.parent_path();
    const fs::path companion = base / documentURL.stem();
    std::set<std::string> used(entries.names().begin(), entries.names().end());
    std::map<std::string, std::string> byPath;
    Result result({}, 0);
    MotionMediaReferences::rewriteReferences(
        document, [&](const std::string& ref) -> std::optional<std::string> {
            if (ref.starts_with(MotionMediaReferences::assetPrefix)) {
                result.embedded.insert(ref);
                return std::nullopt;
            }
            auto file = resolveFile(ref, base, companion);
            if (!file) {
                ++result.unresolvedReferences;
                return std::nullopt;
            }
            const std::string key = file->string();
            if (auto it = byPath.find(key); it != byPath.end()) return it->second;
            auto data = readFile(*file);
            if (!data) {
                ++result.unresolvedReferences;
                return std::nullopt;
            }
            const auto name = uniqueEntryName(file->filename().string(), used);
            entries.set(name, std::move(*data));
            byPath.emplace(key, name);
            result.embedded.insert(name);
            return name;
        });
    return result;
}

} // namespace MotionMediaEmbedding

void MotionPrototypeToSchema1Migration::migrate(MigrationPayload& payload) const {
    requireFlat(payload, 0);
    payload.meta.set("schemaVersion", JSONValue::integer(1));
}

void MotionSchema1To2Migration::migrate(MigrationPayload& payload) const {
    requireFlat(payload, 1);
    const JSONObject& old = payload.meta;
    const auto* timelineValue = old.get("timeline");
    if (!timelineValue || !timelineValue->asObject()) {
        payload.meta.set("schemaVersion", JSONValue::integer(2));
        return;
    }
    const JSONObject& timeline = *timelineValue->asObject();
    JSONObject root;
    root.set("schemaVersion", JSONValue::integer(2));
    root.set("name", old.get("name") ? *old.get("name") : JSONValue(""));
    JSONArray tracks;
    if (auto* t = timeline.get("tracks"); t && t->asArray())
        for (const auto& track : *t->asArray())
            tracks.push_back(migratedTrack(track));
    root.set("tracks", std::move(tracks));
    root.set("markers", JSONArray{});
    const auto* playhead = timeline.get("playhead");
    root.set("playhead", MotionMigrationSupport::rationalTime(
                             playhead && playhead->asNumber() ? secondsOf(*playhead) : 0));
    root.set("zoom", timeline.get("zoom") ? *timeline.get("zoom") : JSONValue::number(1.0));
    root.set("media", JSONArray{});
    root.set("brandkitIDs", JSONArray{});
    for (const auto& key : old.keys()) {
        if (key == "timeline" || root.contains(key)) continue;
        root.set(key, *old.get(key));
    }
    payload.meta = std::move(root);
}

void MotionFlatToContainerMigration::migrate(MigrationPayload& payload) const {
    requireFlat(payload, 5);
    JSONObject root = payload.meta;
    root.remove("schemaVersion");
    if (payload.sourceURL) MotionMediaEmbedding::embedSidecarMedia(root, payload.entries, *payload.sourceURL);
    JSONObject meta;
    meta.set("version", JSONValue::integer(6));
    meta.set("app", "KelvoMotion");
    meta.set("app_version", "");
    meta.set("document_id", UUID::generate().lowercaseString());
    meta.set("title", root.get("name") ? *root.get("name") : JSONValue(""));
    meta.set("author", "");
    meta.set("color_profile", "sRGB");
    payload.meta = std::move(meta);
    payload.document = std::move(root);
}

} // namespace kelvo::interop

// Built-in format table and the process-wide registry of custom formats.
#include "KelvoInteropKit/formats/DocumentFormat.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"

#include <mutex>

namespace kelvo::interop {

// Lists the known document formats and finds one by identifier, extension or path. The built-in
// tables never change once made; custom formats sit in one vector behind a mutex. The lookups
// search the list from `all`, which puts built-in containers first, then flat JSON formats, then
// custom ones, and the first match wins. A custom format therefore cannot take over a built-in
// identifier or extension. Results are copies, so later registrations do not alter them.
DocumentFormat::DocumentFormat(std::string identifier, std::string fileExtension, std::string displayName,
                               std::string appName, int64_t currentVersion, int64_t oldestKnownVersion,
                               DocumentFormatLayout layout, std::string versionKey,
                               std::optional<std::string> legacyFlatVersionKey, int64_t firstContainerVersion)
    : identifier(std::move(identifier))
    , fileExtension(std::move(fileExtension))
    , displayName(std::move(displayName))
    , appName(std::move(appName))
    , currentVersion(currentVersion)
    , oldestKnownVersion(oldestKnownVersion)
    , layout(layout)
    , versionKey(std::move(versionKey))
    , legacyFlatVersionKey(std::move(legacyFlatVersionKey))
    , firstContainerVersion(firstContainerVersion) {}

namespace {

DocumentFormat container(std::string id, std::string displayName, std::string appName) {
    // Copied before `id` is moved from below, because the identifier serves as the extension too.
    std::string extension = id;
    return {std::move(id),
            std::move(extension),
            std::move(displayName),
            std::move(appName),
            1,
            0,
            DocumentFormatLayout::zipContainer,
            "version",
            std::nullopt,
            1};
}

// The extension is empty, so these formats are found by identifier only.
DocumentFormat flat(std::string id, std::string displayName, std::string appName) {
    return {std::move(id),
            "",
            std::move(displayName),
            std::move(appName),
            1,
            0,
            DocumentFormatLayout::flatJSON,
            "version",
            std::nullopt,
            1};
}

// A static inside the function exists from its first use, even when a format is registered while
// other statics are still being set up.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

// Callers hold `registryMutex` for as long as they use the reference.
std::vector<DocumentFormat>& customFormats() {
    static std::vector<DocumentFormat> formats;
    return formats;
}

std::string normalisedExtension(std::string_view extension) {
    // Only one dot is dropped: ".qvd" becomes "qvd", but "..qvd" becomes ".qvd" and matches no
    // built-in format.
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    std::string out(extension);
    out = asciiKlein(out);
    return out;
}

} // namespace

DocumentFormat blankDocumentFormat() {
    return {"", "", "", "", 1, 0, DocumentFormatLayout::zipContainer, "version", std::nullopt, 1};
}

namespace DocumentFormatRegistry {

const std::vector<DocumentFormat>& builtIn() {
    // The entry written out in full differs from the helper's defaults: current version 7, oldest
    // known 1, "schemaVersion" as its flat version key, and containers from version 6 on.
    static const std::vector<DocumentFormat> formats{
        container("qvd", "Kelvo-Dokument", "KelvoCREATE"),
        container("qvtext", "KelvoText-Dokument", "KelvoText"),
        container("qvsheet", "KelvoCalc-Tabelle", "KelvoCalc"),
        container("qvdesign", "KelvoDesign-Dokument", "KelvoDesign"),
        container("qvphoto", "KelvoPhoto-Dokument", "KelvoPhoto"),
        container("qvpublish", "KelvoPublish-Dokument", "KelvoPublish"),
        {"qvmotion", "qvmotion", "KelvoMotion-Dokument", "KelvoMotion", 7, 1,
         DocumentFormatLayout::zipContainer, "version", "schemaVersion", 6},
        container("qvcode", "KelvoCode-Projekt", "KelvoCode"),
        container("qvoffice", "KelvoOffice-Dokument", "KelvoOffice"),
        container("qvcad", "KelvoCAD-Dokument", "KelvoCAD"),
    };
    return formats;
}

const std::vector<DocumentFormat>& builtInJSONFormats() {
    static const std::vector<DocumentFormat> formats{
        flat("brandkit", "Brandkit-Bibliothek", "KelvoHub"),
        flat("version-manifest", "Versions-Manifest", "KelvoCREATE"),
        flat("template-index", "Vorlagen-Index", "KelvoHub"),
    };
    return formats;
}

std::vector<DocumentFormat> all() {
    std::vector<DocumentFormat> out = builtIn();
    const auto& flats = builtInJSONFormats();
    out.insert(out.end(), flats.begin(), flats.end());
    // Only the custom formats need the lock. It is released on return, and callers go on with
    // their own copy.
    std::lock_guard lock(registryMutex());
    const auto& custom = customFormats();
    out.insert(out.end(), custom.begin(), custom.end());
    return out;
}

void registerFormat(DocumentFormat format) {
    std::lock_guard lock(registryMutex());
    auto& custom = customFormats();
    // Registering an identifier again replaces the custom format and moves it to the end: A, B,
    // then A again gives B, A. That order decides when two custom formats share an extension.
    std::erase_if(custom, [&](const DocumentFormat& f) { return f.identifier == format.identifier; });
    custom.push_back(std::move(format));
}

std::optional<DocumentFormat> format(std::string_view identifier) {
    for (auto& f : all())
        if (f.identifier == identifier) return f;
    return std::nullopt;
}

std::optional<DocumentFormat> formatForExtension(std::string_view extension) {
    const auto wanted = normalisedExtension(extension);
    // Without this an empty extension would match the first flat JSON format, "brandkit", whose
    // extension is empty as well.
    if (wanted.empty()) return std::nullopt;
    for (auto& f : all())
        if (f.fileExtension == wanted) return f;
    return std::nullopt;
}

std::optional<DocumentFormat> formatFor(const std::filesystem::path& path) {
    // Only the last extension counts: "plan.alt.qvd" is looked up as ".qvd". A file named just
    // ".qvd" has no extension and gives none.
    return formatForExtension(path.extension().string());
}

} // namespace DocumentFormatRegistry

} // namespace kelvo::interop

size_t std::hash<kelvo::interop::DocumentFormat>::operator()(
    const kelvo::interop::DocumentFormat& f) const noexcept {
    size_t h = 0;
    // The shifted old value goes into each step, so order matters: swapping display name and app
    // name normally changes the result. From h = 0, mixing in 1 gives 0x9e3779b97f4a7c16.
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    std::hash<std::string> hs;
    std::hash<int64_t> hi;
    mix(hs(f.identifier));
    mix(hs(f.fileExtension));
    mix(hs(f.displayName));
    mix(hs(f.appName));
    mix(hi(f.currentVersion));
    mix(hi(f.oldestKnownVersion));
    mix(static_cast<size_t>(f.layout));
    mix(hs(f.versionKey));
    // Mixed in ahead of the key itself, so that a missing key and an empty one take different
    // steps: 0 alone, or 1 and then the hash of "".
    mix(f.legacyFlatVersionKey.has_value());
    if (f.legacyFlatVersionKey) mix(hs(*f.legacyFlatVersionKey));
    mix(hi(f.firstContainerVersion));
    return h;
}

/*
 * Holds the suite's built-in identity rows and answers searches over them. Each row is a static
 * built on first call; all copies eleven of them into a list, which lookup scans before it tries
 * officeLight. Colour name and measurement unit are not part of a row but come from a second table
 * by id, so a new program needs its row, a place in all and an entry in derived. The running
 * program's bundle identifier is separate, changeable state behind a mutex.
 */
#include "KelvoUI/suite/AppIdentity.hpp"

#include <array>
#include <functional>
#include <mutex>

namespace kelvo::ui {

namespace {

// fromHex's result is dereferenced without a check, so a new accent must be a hex text it accepts.
AppIdentity row(std::string id, std::string name, std::string_view accent, KelvoGlyph glyph,
                std::string bundleIdentifier) {
    // The literals below always parse.
    return {std::move(id), std::move(name), *DesignTokens::KelvoColor::fromHex(accent), glyph,
            std::move(bundleIdentifier)};
}

// Values looked up by id rather than stored in AppIdentity; the views point at literals and stay
// valid for the whole run.
struct Derived {
    std::string_view id;
    std::string_view colorName;
    MeasurementUnit unit;
};

// The size is written out, so a twelfth entry does not compile until it is raised. officeLight's
// id has no entry and gets the fallbacks, "Custom" and points.
constexpr std::array<Derived, 11> derived{{
    {"KelvoHub", "Indigo", MeasurementUnit::points},
    {"KelvoDesign", "Orange", MeasurementUnit::millimeters},
    {"KelvoPhoto", "Pink", MeasurementUnit::pixels},
    {"KelvoPublish", "Amber", MeasurementUnit::millimeters},
    {"KelvoCode", "Cyan", MeasurementUnit::points},
    {"KelvoOffice", "Violet", MeasurementUnit::points},
    {"KelvoMotion", "Red", MeasurementUnit::pixels},
    {"KelvoText", "Blue", MeasurementUnit::millimeters},
    {"KelvoCalc", "Green", MeasurementUnit::points},
    {"KelvoPDF", "Rose", MeasurementUnit::millimeters},
    {"KelvoCAD", "Graphit", MeasurementUnit::millimeters},
}};

// The pointer leads into the constant table, so callers may keep it; null means the id is unknown.
const Derived* derivedFor(std::string_view id) {
    for (const auto& entry : derived)
        if (entry.id == id) return &entry;
    return nullptr;
}

// Field is a pointer to a string member, which lets one scan serve both id and bundle identifier.
// The match is exact, including case, and the caller gets a copy.
template <typename Field> std::optional<AppIdentity> lookup(Field field, std::string_view value) {
    for (const auto& candidate : AppIdentity::all())
        if (candidate.*field == value) return candidate;
    // Tried separately because all leaves this row out.
    if (AppIdentity::officeLight().*field == value) return AppIdentity::officeLight();
    return std::nullopt;
}

std::mutex bundleMutex;
// Stays empty until setMainBundleIdentifier runs; read and written only under bundleMutex.
std::optional<std::string> bundleIdentifierOfProcess;

} // namespace

using G = KelvoGlyph;

// The language makes the first initialisation of a local static thread-safe, and the reference
// stays valid until the program ends. The other rows work the same way.
const AppIdentity& AppIdentity::hub() {
    static const AppIdentity identity =
        row("KelvoHub", "KelvoHub", "#6366F1", G::star, "com.kelvocreative.kelvohub");
    return identity;
}
const AppIdentity& AppIdentity::design() {
    static const AppIdentity identity =
        row("KelvoDesign", "KelvoDesign", "#F97316", G::penNib, "com.kelvocreative.kelvodesign");
    return identity;
}
const AppIdentity& AppIdentity::photo() {
    static const AppIdentity identity =
        row("KelvoPhoto", "KelvoPhoto", "#EC4899", G::aperture, "com.kelvocreative.kelvophoto");
    return identity;
}
const AppIdentity& AppIdentity::publish() {
    static const AppIdentity identity =
        row("KelvoPublish", "KelvoPublish", "#E0992E", G::bookOpen, "com.kelvocreative.kelvopublish");
    return identity;
}
const AppIdentity& AppIdentity::code() {
    static const AppIdentity identity =
        row("KelvoCode", "KelvoCode", "#06B6D4", G::bracketsCurly, "com.kelvocreative.kelvocode");
    return identity;
}
const AppIdentity& AppIdentity::office() {
    static const AppIdentity identity =
        row("KelvoOffice", "KelvoOffice", "#8B5CF6", G::briefcase, "com.kelvocreative.kelvooffice");
    return identity;
}
// Shares accent and glyph with office; id, name and bundle identifier tell the two apart.
const AppIdentity& AppIdentity::officeLight() {
    static const AppIdentity identity = row("KelvoOfficeLight", "KelvoOffice Light", "#8B5CF6", G::briefcase,
                                            "com.kelvocreative.kelvoofficelight");
    return identity;
}
const AppIdentity& AppIdentity::motion() {
    static const AppIdentity identity =
        row("KelvoMotion", "KelvoMotion", "#EF4444", G::filmStrip, "com.kelvocreative.kelvomotion");
    return identity;
}
const AppIdentity& AppIdentity::text() {
    static const AppIdentity identity =
        row("KelvoText", "KelvoText", "#3B82F6", G::fileText, "com.kelvocreative.kelvotext");
    return identity;
}
const AppIdentity& AppIdentity::calc() {
    static const AppIdentity identity =
        row("KelvoCalc", "KelvoCalc", "#22C55E", G::table, "com.kelvocreative.kelvocalc");
    return identity;
}
const AppIdentity& AppIdentity::pdf() {
    static const AppIdentity identity =
        row("KelvoPDF", "KelvoPDF", "#E11D48", G::filePdf, "com.kelvocreative.kelvopdf");
    return identity;
}
const AppIdentity& AppIdentity::cad() {
    static const AppIdentity identity =
        row("KelvoCAD", "KelvoCAD", "#4B5563", G::ruler, "com.kelvocreative.kelvocad");
    return identity;
}

// The list holds copies, so an element equals its row but has another address: compare with ==,
// not by pointer. Calling the row functions here builds any row not yet used, whatever the order
// of first use.
const std::vector<AppIdentity>& AppIdentity::all() {
    static const std::vector<AppIdentity> rows{hub(),    design(), photo(), publish(), code(), office(),
                                               motion(), text(),   calc(),  pdf(),     cad()};
    return rows;
}

// The view refers to a literal, not to this object, and may outlive it.
std::string_view AppIdentity::colorName() const {
    const Derived* entry = derivedFor(id);
    return entry ? entry->colorName : "Custom";
}

MeasurementUnit AppIdentity::defaultMeasurementUnit() const {
    const Derived* entry = derivedFor(id);
    return entry ? entry->unit : MeasurementUnit::points;
}

std::optional<AppIdentity> AppIdentity::identity(std::string_view id) {
    return lookup(&AppIdentity::id, id);
}

std::optional<AppIdentity> AppIdentity::identityForBundleIdentifier(std::string_view bundleIdentifier) {
    return lookup(&AppIdentity::bundleIdentifier, bundleIdentifier);
}

// An unknown id yields the complete hub row, so the returned id can differ from the one asked for.
AppIdentity AppIdentity::identityOrHub(std::string_view id) {
    return identity(id).value_or(hub());
}

MeasurementUnit AppIdentity::defaultMeasurementUnit(std::optional<std::string_view> id) {
    if (!id) return MeasurementUnit::points;
    // Two steps: "KelvoPhoto" finds its row, whose id then gives pixels from the derived table.
    const auto found = identity(*id);
    return found ? found->defaultMeasurementUnit() : MeasurementUnit::points;
}

std::string AppIdentity::mainBundleIdentifier() {
    const std::lock_guard lock(bundleMutex);
    // Returns a copy made under the lock, so a later set from another thread cannot change the
    // caller's string.
    return bundleIdentifierOfProcess.value_or("app");
}

void AppIdentity::setMainBundleIdentifier(std::string bundleIdentifier) {
    const std::lock_guard lock(bundleMutex);
    // A later call replaces the earlier value.
    bundleIdentifierOfProcess = std::move(bundleIdentifier);
}

} // namespace kelvo::ui

// Covers the five fields that == compares, so equal identities hash alike. A field added here must
// also take part in ==, or equal keys could land in different buckets.
size_t std::hash<kelvo::ui::AppIdentity>::operator()(const kelvo::ui::AppIdentity& identity) const noexcept {
    size_t seed = 0;
    // Mixing in the shifted seed makes the result depend on the order of the calls, so equal texts
    // in different fields do not simply cancel out.
    const auto combine = [&seed](size_t h) { seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    combine(std::hash<std::string>{}(identity.id));
    combine(std::hash<std::string>{}(identity.name));
    combine(std::hash<kelvo::ui::DesignTokens::KelvoColor>{}(identity.accentColor));
    combine(std::hash<std::string_view>{}(kelvo::ui::rawValue(identity.glyph)));
    combine(std::hash<std::string>{}(identity.bundleIdentifier));
    return seed;
}

// The identity of one program of the suite: app id (names its settings and stores), display name,
// accent colour, icon and bundle identifier; the twelve built-in rows and lookups by id.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "KelvoUI/colour/KelvoColor.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"

namespace kelvo::ui {

struct AppIdentity {
    // The five values in field order, stored unchecked; an identity has no defaults.
    AppIdentity(std::string id, std::string name, DesignTokens::KelvoColor accentColor, KelvoGlyph glyph,
                std::string bundleIdentifier)
        : id(std::move(id))
        , name(std::move(name))
        , accentColor(accentColor)
        , glyph(glyph)
        , bundleIdentifier(std::move(bundleIdentifier)) {}

    std::string id;
    std::string name;
    DesignTokens::KelvoColor accentColor;
    KelvoGlyph glyph;
    std::string bundleIdentifier;

    // Chosen by id alone, so a hand-made identity with a known id answers like its row.
    std::string_view colorName() const;
    MeasurementUnit defaultMeasurementUnit() const;

    // Built once on first use, constant afterwards.
    static const AppIdentity& hub();
    static const AppIdentity& design();
    static const AppIdentity& photo();
    static const AppIdentity& publish();
    static const AppIdentity& code();
    static const AppIdentity& office();
    static const AppIdentity& officeLight();
    static const AppIdentity& motion();
    static const AppIdentity& text();
    static const AppIdentity& calc();
    static const AppIdentity& pdf();
    static const AppIdentity& cad();
    // Eleven rows from hub to cad; officeLight is not among them.
    static const std::vector<AppIdentity>& all();

    // Exact matches over all(), then officeLight.
    static std::optional<AppIdentity> identity(std::string_view id);
    static std::optional<AppIdentity> identityForBundleIdentifier(std::string_view bundleIdentifier);
    static AppIdentity identityOrHub(std::string_view id);
    // points for no id or an unknown one.
    static MeasurementUnit defaultMeasurementUnit(std::optional<std::string_view> id);

    // The running program's bundle identifier, set once by its entry; "app" while unset.
    static std::string mainBundleIdentifier();
    static void setMainBundleIdentifier(std::string bundleIdentifier);

    bool operator==(const AppIdentity&) const = default;
};

} // namespace kelvo::ui

template <> struct std::hash<kelvo::ui::AppIdentity> {
    size_t operator()(const kelvo::ui::AppIdentity& identity) const noexcept;
};

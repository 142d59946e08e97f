// Clients, projects and tags of the asset library, and the #RRGGBB colour texts tags and brand kits use.
#pragma once

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/AssetEnum.hpp"
#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvo::assets {

// An sRGB colour with components in 0...1 (stands in for the UI colour value).
struct KelvoColor {
    double red = 0, green = 0, blue = 0, opacity = 1;
    bool operator==(const KelvoColor&) const = default;
};

// Never fails: text without hexadecimal digits gives black. Three-digit texts are expanded (abc -> aabbcc).
KelvoColor colorFromKelvoHex(std::string_view text);
// "#RRGGBB", halves rounded away from zero, opacity not written.
std::string kelvoHexString(const KelvoColor& color);

enum class ProjectStatus { active, archived, completed };

template <> struct EnumCases<ProjectStatus> {
    static constexpr std::array<std::pair<ProjectStatus, std::string_view>, 3> cases{{
        {ProjectStatus::active, "active"},
        {ProjectStatus::archived, "archived"},
        {ProjectStatus::completed, "completed"},
    }};
};

// German display name.
std::string_view title(ProjectStatus status);

// Clients, projects and tags are each made from all their fields in field order; none has a default.
struct Client {
    Client(UUID id, std::string name, std::optional<std::string> contactEmail,
           std::optional<std::string> contactPhone, std::optional<std::string> notes, AssetTime createdAt,
           AssetTime modifiedAt, std::optional<std::string> externalID)
        : id(id)
        , name(std::move(name))
        , contactEmail(std::move(contactEmail))
        , contactPhone(std::move(contactPhone))
        , notes(std::move(notes))
        , createdAt(createdAt)
        , modifiedAt(modifiedAt)
        , externalID(std::move(externalID)) {}

    UUID id;
    std::string name;
    std::optional<std::string> contactEmail;
    std::optional<std::string> contactPhone;
    std::optional<std::string> notes;
    AssetTime createdAt;
    AssetTime modifiedAt;
    std::optional<std::string> externalID;

    bool operator==(const Client&) const = default;
    json::JSONValue toJSON(DateCoding dates) const;
    static Client fromJSON(const json::JSONValue& value, DateCoding dates);
};

struct Project {
    Project(UUID id, std::string name, std::optional<UUID> clientID, ProjectStatus status,
            std::optional<AssetTime> deadline, std::optional<std::string> notes, AssetTime createdAt,
            AssetTime modifiedAt, std::optional<std::string> externalID)
        : id(id)
        , name(std::move(name))
        , clientID(clientID)
        , status(status)
        , deadline(deadline)
        , notes(std::move(notes))
        , createdAt(createdAt)
        , modifiedAt(modifiedAt)
        , externalID(std::move(externalID)) {}

    UUID id;
    std::string name;
    std::optional<UUID> clientID;
    ProjectStatus status;
    std::optional<AssetTime> deadline;
    std::optional<std::string> notes;
    AssetTime createdAt;
    AssetTime modifiedAt;
    std::optional<std::string> externalID;

    bool operator==(const Project&) const = default;
    json::JSONValue toJSON(DateCoding dates) const;
    static Project fromJSON(const json::JSONValue& value, DateCoding dates);
};

struct Tag {
    Tag(UUID id, std::string name, std::string colorHex, AssetTime createdAt)
        : id(id)
        , name(std::move(name))
        , colorHex(std::move(colorHex))
        , createdAt(createdAt) {}

    UUID id;
    std::string name;
    std::string colorHex;
    AssetTime createdAt;

    // Like colorFromKelvoHex but without expanding three-digit texts.
    KelvoColor color() const;

    bool operator==(const Tag&) const = default;
    json::JSONValue toJSON(DateCoding dates) const;
    static Tag fromJSON(const json::JSONValue& value, DateCoding dates);
};

} // namespace kelvo::assets

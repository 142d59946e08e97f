// Values bound to and read from the asset database, and the lenient column readers of its row decoders.
#pragma once

#include "KelvoAssetKit/store/AssetStore.hpp"

#include <memory>
#include <variant>
#include <vector>

namespace kelvo::assets {

// Text, double or NULL: whole numbers travel as doubles, INTEGER columns arrive as doubles.
struct AssetStore::Value {
    std::variant<std::nullptr_t, std::string, double> v;

    static Value null() { return Value{nullptr}; }
    static Value text(std::string s) { return Value{std::move(s)}; }
    static Value number(double d) { return Value{d}; }
    static Value uuid(const UUID& id) { return text(id.uuidString()); }
    static Value time(AssetTime t) { return number(secondsSince1970(t)); }
    static Value optionalText(const std::optional<std::string>& s) { return s ? text(*s) : null(); }
    static Value optionalUUID(const std::optional<UUID>& id) { return id ? uuid(*id) : null(); }
    static Value optionalTime(const std::optional<AssetTime>& t) { return t ? time(*t) : null(); }
    static Value optionalNumber(const std::optional<double>& d) { return d ? number(*d) : null(); }

    const std::string* asText() const { return std::get_if<std::string>(&v); }
    const double* asNumber() const { return std::get_if<double>(&v); }
};

struct AssetStore::Row {
    std::shared_ptr<const std::vector<std::string>> names;
    std::vector<Value> values;

    // A later column of the same name wins.
    const Value* get(std::string_view name) const {
        for (size_t i = names->size(); i-- > 0;)
            if ((*names)[i] == name) return &values[i];
        return nullptr;
    }
    const std::string* text(std::string_view name) const {
        const auto* value = get(name);
        return value ? value->asText() : nullptr;
    }
    std::optional<double> number(std::string_view name) const {
        const auto* value = get(name);
        const auto* d = value ? value->asNumber() : nullptr;
        return d ? std::optional<double>(*d) : std::nullopt;
    }
    std::optional<UUID> uuid(std::string_view name) const {
        const auto* s = text(name);
        return s ? UUID::parse(*s) : std::nullopt;
    }
    // A new random UUID when the column is missing or not a UUID text.
    UUID uuidOrRandom(std::string_view name) const {
        auto parsed = uuid(name);
        return parsed ? *parsed : UUID::generate();
    }
    std::string textOrEmpty(std::string_view name) const {
        const auto* s = text(name);
        return s ? *s : std::string();
    }
    // Absent when missing, not text or empty.
    std::optional<std::string> nonEmptyText(std::string_view name) const {
        const auto* s = text(name);
        return s && !s->empty() ? std::optional<std::string>(*s) : std::nullopt;
    }
    AssetTime timeOrNow(std::string_view name) const {
        auto d = number(name);
        return d ? timeFromSeconds(*d) : assetNow();
    }
    std::optional<AssetTime> optionalTime(std::string_view name) const {
        auto d = number(name);
        return d ? std::optional<AssetTime>(timeFromSeconds(*d)) : std::nullopt;
    }
};

// Every row through one record decoder, in row order.
template <typename T, typename F>
std::vector<T> decodeAll(const std::vector<AssetStore::Row>& rows, F decode) {
    std::vector<T> out;
    out.reserve(rows.size());
    for (const auto& row : rows)
        out.push_back(decode(row));
    return out;
}

} // namespace kelvo::assets

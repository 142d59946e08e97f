// Strict JSON reading for the asset library's records: no defaults, wrong types and unknown cases fail.
#pragma once

#include "KelvoAssetKit/AssetEnum.hpp"
#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets {

class AssetDecodingError : public KelvoError {
public:
    enum class Kind { notAnObject, missingKey, wrongType, unknownCase };
    AssetDecodingError(Kind kind, std::string key);
    Kind kind;
    std::string key;
};

// How points in time are written in a record's JSON form; the reader of a form must use the same.
enum class DateCoding { iso8601, secondsSince1970 };

namespace coding {

const json::JSONObject& object(const json::JSONValue& value);
// Null pointer when the key is missing or null.
const json::JSONValue* optionalMember(const json::JSONObject& object, std::string_view key);
// Missing or null fails with missingKey.
const json::JSONValue& requiredMember(const json::JSONObject& object, std::string_view key);

std::string text(const json::JSONValue& value, std::string_view key);
int64_t integer(const json::JSONValue& value, std::string_view key);
double real(const json::JSONValue& value, std::string_view key);
bool flag(const json::JSONValue& value, std::string_view key);
UUID uuid(const json::JSONValue& value, std::string_view key);
std::vector<std::string> texts(const json::JSONValue& value, std::string_view key);
AssetTime time(const json::JSONValue& value, std::string_view key, DateCoding dates);

json::JSONValue timeValue(AssetTime time, DateCoding dates);
json::JSONValue textsValue(const std::vector<std::string>& texts);

template <typename E> E enumCase(const json::JSONValue& value, std::string_view key) {
    auto parsed = enumFromRaw<E>(text(value, key));
    if (!parsed) throw AssetDecodingError(AssetDecodingError::Kind::unknownCase, std::string(key));
    return *parsed;
}

} // namespace coding
} // namespace kelvo::assets

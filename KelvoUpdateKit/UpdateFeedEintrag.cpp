#include "KelvoUpdateKit/UpdateFeedEintrag.hpp"

#include "KelvoUpdateKit/UpdateJSON.hpp"

namespace kelvo::update {

std::string UpdateFeedEintrag::kanonischeNutzlast() const {
    const std::string buildText = std::to_string(build);
    std::string text = app;
    for (const std::string_view teil : {std::string_view(version), std::string_view(buildText),
                                        rohwert(kanal), std::string_view(url), std::string_view(sha256)}) {
        text += '|';
        text += teil;
    }
    return text;
}

std::optional<UpdateVersionsstand> UpdateFeedEintrag::versionsstand() const {
    auto stand = UpdateVersionsstand::parse(version, build);
    if (stand) stand->kanal = kanal;
    return stand;
}

json::JSONValue UpdateFeedEintrag::toJSON() const {
    json::JSONObject o{{"app", app},
                       {"version", version},
                       {"build", json::JSONValue::integer(build)},
                       {"kanal", std::string(rohwert(kanal))},
                       {"url", url},
                       {"sha256", sha256},
                       {"size", json::JSONValue::integer(size)},
                       {"mandatory", mandatory},
                       {"changelog", changelog},
                       {"signature", signatur}};
    if (nutzlastSignatur) o.set("signature_payload", *nutzlastSignatur);
    return o;
}

UpdateFeedEintrag UpdateFeedEintrag::fromJSON(const json::JSONValue& value) {
    const UpdateJSONLeser l(value, "");
    // Read in field order, so the first fault named is the first field's.
    auto app = l.text("app");
    auto version = l.text("version");
    const int64_t build = l.ganzzahl("build");
    const UpdateKanal kanal = l.kanal("kanal");
    auto url = l.adresse("url");
    auto sha256 = l.text("sha256");
    const int64_t size = l.ganzzahl("size");
    const bool mandatory = l.wahrheitswert("mandatory");
    auto changelog = l.text("changelog");
    auto signatur = l.text("signature");
    return UpdateFeedEintrag(std::move(app), std::move(version), build, kanal, std::move(url),
                             std::move(sha256), size, mandatory, std::move(changelog), std::move(signatur),
                             l.optText("signature_payload"));
}

} // namespace kelvo::update

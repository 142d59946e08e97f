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
    UpdateFeedEintrag e;
    e.app = l.text("app");
    e.version = l.text("version");
    e.build = l.ganzzahl("build");
    e.kanal = l.kanal("kanal");
    e.url = l.adresse("url");
    e.sha256 = l.text("sha256");
    e.size = l.ganzzahl("size");
    e.mandatory = l.wahrheitswert("mandatory");
    e.changelog = l.text("changelog");
    e.signatur = l.text("signature");
    e.nutzlastSignatur = l.optText("signature_payload");
    return e;
}

} // namespace kelvo::update

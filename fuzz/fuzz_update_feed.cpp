// Reads arbitrary bytes as an update feed's version text and as a feed entry: a version that parses
// writes a text that parses back to the same components and channel, the order stays a strict order,
// and an entry that decodes writes JSON that decodes to the same entry. Only the decoding error may
// come out of the decoder.
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUpdateKit/UpdateFeedEintrag.hpp"
#include "KelvoUpdateKit/UpdateFeedFehler.hpp"
#include "KelvoUpdateKit/UpdateVersionsstand.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kelvo::update;
using kelvo::json::JSONValue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto stand = UpdateVersionsstand::parse(text, 7)) {
        const auto wieder = UpdateVersionsstand::parse(stand->versionsstring(), 7);
        if (!wieder || wieder->basis != stand->basis || wieder->kanal != stand->kanal) __builtin_trap();
        if (*stand < *wieder || *wieder < *stand) __builtin_trap();
        const auto final1 = UpdateVersionsstand::parse("1", 0);
        if (*stand < *final1 && *final1 < *stand) __builtin_trap();
    }

    JSONValue wert;
    try {
        wert = JSONValue::parse(text);
    } catch (const JSONValue::ParseError&) {
        return 0;
    }
    try {
        const auto eintrag = UpdateFeedEintrag::fromJSON(wert);
        if (UpdateFeedEintrag::fromJSON(eintrag.toJSON()) != eintrag) __builtin_trap();
        (void)eintrag.versionsstand();
        (void)eintrag.kanonischeNutzlast();
    } catch (const UpdateDekodierFehler&) {
    }
    return 0;
}

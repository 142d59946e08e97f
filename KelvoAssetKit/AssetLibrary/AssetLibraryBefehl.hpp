// A command to an open asset library browser, sent as an in-process notification with its text form.
#pragma once

#include "KelvoAssetKit/AssetMetadata.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvo::assets {

// The one type a dragged asset travels under (its id as UUID text): the grid and the cell write it, the
// drop target reads it.
inline constexpr const char* kelvoAssetReference = "com.kelvo.asset-reference";

struct AssetLibraryBefehl {
    enum class Art {
        oeffnen,
        bewerten,
        farbmarke,
        importieren,
        exportieren,
        dubletten,
        sucheSpeichern,
        stapelMetadaten
    };

    // The notification's name; its one user-info entry is "befehl" with the text form.
    static constexpr std::string_view benachrichtigung = "kelvo.assetLibrary.befehl";
    static constexpr std::string_view befehlSchluessel = "befehl";

    Art art;
    // Payloads; only the one of `art` counts.
    std::string appID;     // oeffnen: an AppIdentity id
    int64_t wert;          // bewerten
    AssetColorLabel marke; // farbmarke

    static AssetLibraryBefehl oeffnen(std::string appID);
    static AssetLibraryBefehl bewerten(int64_t wert);
    static AssetLibraryBefehl farbmarke(AssetColorLabel marke);
    static AssetLibraryBefehl einfach(Art art);

    // "oeffnen:<id>", "bewerten:<n>", "farbe:<raw>" or the bare case name.
    std::string kennung() const;
    // None for any text not accepted: ratings outside 0 to 5 or not plain decimals, unknown or
    // capitalised colour names, an empty "oeffnen:" payload, unknown words.
    static std::optional<AssetLibraryBefehl> ausKennung(std::string_view text);

    // Posts the notification; every observer receives it on the main executor.
    void senden() const;
    // Observes the notification: the receiver gets the user info's "befehl" text.
    [[nodiscard]] static reactive::Subscription
    beobachte(std::function<void(const std::string& kennung)> empfaenger);

    bool operator==(const AssetLibraryBefehl& other) const;

private:
    // Made only by the functions above, which fill the payloads of the other cases.
    AssetLibraryBefehl(Art art, std::string appID, int64_t wert, AssetColorLabel marke)
        : art(art)
        , appID(std::move(appID))
        , wert(wert)
        , marke(marke) {}
};

} // namespace kelvo::assets

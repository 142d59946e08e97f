// The CAD program's user component library, kept in the asset store: one JSON payload file per entry in the
// payload folder, one asset row per entry and one collection listing them all.
#pragma once

#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets {

class CADBibliothekError : public KelvoError {
public:
    enum class Kind {
        ordnerNichtAnlegbar,
        ungueltigeReferenz,
        payloadFremd,
        dateiNichtLesbar,
        verweisInAblage
    };
    CADBibliothekError(Kind kind, const std::string& message)
        : KelvoError("cadLibrary", kind, message)
        , kind(kind) {}
    Kind kind;
};

struct CADBibliothekEintrag {
    // All ten fields, in field order, stored as given: an entry has no defaults of its own (those of a
    // read payload are the reader's).
    CADBibliothekEintrag(UUID id, std::string name, std::string symbolId, double drehungGrad,
                         double skalierung, std::optional<std::string> darstellung3DReferenz,
                         std::optional<std::string> wandAnsichtReferenz, std::vector<std::string> stichworte,
                         std::string beschreibung, std::optional<double> materialKachelGroesseMm);

    UUID id;
    std::string name;
    std::string symbolId;
    double drehungGrad;
    double skalierung;
    // Plain file names inside the payload folder.
    std::optional<std::string> darstellung3DReferenz;
    std::optional<std::string> wandAnsichtReferenz;
    std::vector<std::string> stichworte;
    std::string beschreibung;
    std::optional<double> materialKachelGroesseMm;

    bool operator==(const CADBibliothekEintrag&) const = default;

    // Keys in sorted order; the optional ones only when present. Throws json::JSONError for non-finite
    // numbers.
    json::JSONValue toJSON() const;
    // Missing or null keys take their defaults (a missing id a new random one); a value of the wrong type
    // or anything but an object throws CADBibliothekError(payloadFremd).
    static CADBibliothekEintrag fromJSON(const json::JSONValue& value);
};

class CADBibliothek {
public:
    static constexpr const char* payloadFormat = "kelvocad-bibliothek-v1";
    static constexpr const char* tag = "cad-bibliothek";
    static constexpr const char* kollektionsSchluessel = "cad.bibliothek.meine";
    static constexpr const char* ablageOrdnerName = "KelvoCAD-Bibliothek";

    CADBibliothek(std::shared_ptr<AssetStore> store, std::filesystem::path ablageOrdner);

    // Creates the folder when needed and opens "KelvoAssetKit.sqlite" in it; the payload folder is its
    // sub-folder "KelvoCAD-Bibliothek", made on the first save. Throws CADBibliothekError or AssetStoreError.
    static CADBibliothek bestandOeffnen(const std::filesystem::path& verzeichnis);

    // Writes the payload atomically, then upserts the asset row (keeping its creation time and source) and
    // adds the id to the library's collection, the database part as one transaction. Entries whose file
    // references are not plain file names are refused before anything is written, and so is a payload
    // folder or payload file that is a symbolic link (verweisInAblage): the write stays in the store.
    void speichern(const CADBibliothekEintrag& eintrag) const;
    // Entries of the database whose payload can be read, sorted by name (locale-aware, case-insensitive,
    // stable). Payloads that are no regular file (a FIFO, a device) or larger than 16 MB are skipped, as
    // in the two readers below.
    std::vector<CADBibliothekEintrag> eintraege() const;
    // Entries readable from the payload folder alone; never fails.
    std::vector<CADBibliothekEintrag> eintraegeSynchron() const;
    // One entry by id through its asset row; absent when there is no library row or no readable payload.
    std::optional<CADBibliothekEintrag> eintrag(const UUID& id) const;

    // Copies a file into the payload folder under `dateiname` (a plain file name), replacing an earlier one;
    // returns the name to use as a reference. The source must be a regular file of at most 1 GB
    // (dateiNichtLesbar); the target is refused like a payload's in speichern.
    std::string dateiAblegen(const std::filesystem::path& quelle, std::string_view dateiname) const;
    std::optional<std::filesystem::path> darstellung3DDatei(const CADBibliothekEintrag& eintrag) const;
    std::optional<std::filesystem::path> wandAnsichtDatei(const CADBibliothekEintrag& eintrag) const;

    // One file name: not empty, not "." or "..", no "/" or "\", no NUL.
    static bool istEinfacherDateiname(std::string_view name);

    const std::shared_ptr<AssetStore>& store() const { return store_; }
    const std::filesystem::path& ablageOrdner() const { return ablageOrdner_; }

private:
    std::optional<std::filesystem::path> payloadDatei(const std::optional<std::string>& referenz) const;

    std::shared_ptr<AssetStore> store_;
    std::filesystem::path ablageOrdner_;
};

} // namespace kelvo::assets

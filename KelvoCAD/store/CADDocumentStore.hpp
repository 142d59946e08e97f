// The ".qvcad" document file: opening with version checks and decoding, saving by merging the model
// into the file's old "document.json" so that members other programs wrote survive, and carrying the
// plan PDF, photo, mesh-source and underlay assets.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/store/CADPlanRenderer.hpp"
#include "KelvoCAD/store/CADStoreError.hpp"
#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoInteropKit/formats/DocumentFormat.hpp"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad {

namespace CADFormat {
inline constexpr std::string_view identifier = "qvcad";
// The registry's "qvcad" entry, or the same values as a literal when the registry has none.
interop::DocumentFormat make();
} // namespace CADFormat

namespace CADVersion {
inline constexpr std::string_view current = "0.7.5-alpha";
} // namespace CADVersion

// An entry of an optional list that did not decode and was left out of the opened document.
struct CADUebersprungenerEintrag {
    std::string liste; // the member of "document.json", e.g. "ansichtszustaende"
    std::size_t index = 0;
    std::string grund; // the decoder's description
    // The decoder's error itself, for callers that word the reason in their own language; its path is
    // that of the entry alone, as the first of a list of one ("ansichtszustaende[0].name").
    std::shared_ptr<const CADJSONFehler> fehler;
    bool operator==(const CADUebersprungenerEintrag& o) const {
        return liste == o.liste && index == o.index && grund == o.grund;
    }
};

struct CADDekodiertesDokument {
    CADDocument dokument = CADDocument::neu("Unbenannt");
    std::vector<CADUebersprungenerEintrag> uebersprungen;
    // Elements left out for values beyond the model's limit, per kind (CADGrenzPruefung).
    std::map<std::string, std::size_t> jenseitsDerGrenzen;
};

struct CADGeoeffnetesDokument {
    CADDocument dokument = CADDocument::neu("Unbenannt");
    // Pass it back as `base` to the next save: it keeps the file's meta data, unknown members and assets.
    // Its `document` keeps of the model only what a save needs: the lists of records every save writes
    // anew are held empty (a list with entries left out stays whole).
    interop::KelvoContainer container;
    // Entries left out (each also logged); the next save writes them back unchanged at their place.
    std::vector<CADUebersprungenerEintrag> uebersprungen;
    // Elements left out for values beyond the model's limit, per kind (logged); a save does not write
    // them back.
    std::map<std::string, std::size_t> jenseitsDerGrenzen;
};

namespace CADDocumentStore {

// Reads any file as a CAD document. Container failures throw DocumentFormatError after the log event
// "cad_load_failed"; a file without exactly one "document.json" throws CADStoreError::ohneModell; a
// model that does not decode throws CADStoreError after "cad_decode_failed". Entries with unsafe
// names are left out (`container.droppedEntryNames`, logged as "cad_entry_dropped").
CADGeoeffnetesDokument open(const std::filesystem::path& url);
CADDocument load(const std::filesystem::path& url);

// The model of a read container. A bad entry of an optional list (saved views, photo points, records,
// …) is left out and reported instead of failing the whole document, and so is an element beyond the
// model's limit (CADGrenzPruefung); anything else that does not decode throws
// CADStoreError::ungueltigesDokument after "cad_decode_failed".
CADDekodiertesDokument decodeMitBericht(const interop::KelvoContainer& container);
CADDocument decode(const interop::KelvoContainer& container);

// Writes the document to `url` and returns the container as written (the next `base`, its lists of
// records held empty as after an open). `appVersion`
// counts only without a base. Without a base the model's text is written straight from the records
// and the returned container holds no tree of it (`document` stays empty): as the next base it saves
// as no base does, since a new file holds nothing beside the model. `zusatzAssets` maps asset names (with or
// without "assets/") to bytes; a name that is not one plain file name throws
// CADStoreError::ungueltigerAssetName before anything is written. Without a plan renderer no plan PDF is made
// and the file's old one stays. On any failure the file and `base` are unchanged; failures are logged as
// "cad_save_failed".
interop::KelvoContainer save(const CADDocument& dokument, const std::filesystem::path& url,
                             const interop::KelvoContainer* base, std::string_view appVersion,
                             const std::map<std::string, interop::Bytes>& zusatzAssets = {},
                             const CADPlanRenderer* planRenderer = nullptr);

// The settings the plan PDF is rendered with: the active plan's "einstellungen", else the defaults
// (A4 landscape, 1:50, the document's title), with "datum" set to `datum`.
json::JSONObject planEinstellungen(const CADDocument& dokument, const std::string& datum);
// Today as "dd.MM.yyyy" (local time).
std::string heutigesDatum();

} // namespace CADDocumentStore

} // namespace kelvo::cad

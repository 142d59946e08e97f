// Files in and out of the asset library browser: import, deletion, reloading and export.
#include "KelvoAssetKit/AssetLibrary/AFAssetsCollectionMapper.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryFehler.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryTexte.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryViewModel.hpp"
#include "KelvoAssetKit/AssetTypeDetector.hpp"
#include "KelvoAssetKit/store/AFAssetsLibraryImport.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/thumbnails/AFAssetsPreviewRenderer.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailRepository.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kelvo::assets {

namespace asset_library_dateien {

namespace fs = std::filesystem;

// Returns the extension without its dot and in its original spelling: "Logo.PNG" gives "PNG",
// "a.tar.gz" gives "gz", and a name with no extension gives an empty string. The empty case is
// handled first because substr(1) on an empty string throws.
std::string endung(const fs::path& datei) {
    const std::string e = datei.extension().string();
    return e.empty() ? e : e.substr(1);
}

// Lower-cases here, not in endung, so that "Set.AFASSETS" counts as a collection while copies and
// exports keep the spelling of the source's extension.
bool istSammlung(const fs::path& datei) {
    return asciiKlein(endung(datei)) == "afassets";
}

// Each item's card, 256 x 256 at scale 1, filed as a ready preview of its asset in the repository, which
// first takes the store the import wrote to. The import asks for previews; without this maker it would
// file none.
AFAssetsLibraryImport::Vorschau sammlungsVorschau(const AFImportedCollection& sammlung,
                                                  const std::shared_ptr<AssetStore>& store,
                                                  std::shared_ptr<ThumbnailRepository> ablage) {
    // The returned maker holds `sammlung` by reference, so the collection must outlive each call
    // of it. The import keeps the collection in its list while the maker is in use. Store and
    // repository are held by shared ownership.
    return [&sammlung, store, ablage = std::move(ablage),
            angeschlossen = false](AssetStore&, const Asset& asset, size_t itemIndex) mutable {
        // An index beyond the collection's items files no preview instead of reading past the end.
        if (itemIndex >= sammlung.assets.size()) return;
        // The flag lives in the mutable lambda, so the store is handed over at the first item and
        // not again for each one.
        if (!angeschlossen) {
            ablage->setStore(store);
            angeschlossen = true;
        }
        constexpr double seite = 256;
        // When the renderer returns no image, nothing is filed for this item and the import goes
        // on.
        if (const auto bild =
                AFAssetsPreviewRenderer::thumbnail(sammlung.assets[itemIndex], {seite, seite}, 1))
            ablage->storeThumbnail(asset.id, {seite, seite}, 1, *bild, std::nullopt, ThumbnailStatus::ready);
    };
}

// Logs a failure with its domain and code as text details. The asset ID is added only where an
// asset already exists; a file that failed to import has none to name.
void protokolliere(std::string_view meldung, const FehlerHerkunft& herkunft,
                   std::optional<UUID> assetID = {}) {
    diagnostics::LogDetails details{{"errorDomain", herkunft.domain},
                                    {"errorCode", std::to_string(herkunft.code)}};
    if (assetID) details["assetID"] = assetID->uuidString();
    diagnostics::KelvoLog::shared().error(meldung, details);
}

// Owns one file descriptor and closes it at the end of the scope, so that each early return
// releases it. A failed open is held as -1, which the destructor skips. Copying is forbidden
// because two owners would close the same descriptor twice.
struct Datei {
    int fd = -1;
    explicit Datei(int fd)
        : fd(fd) {}
    ~Datei() {
        if (fd >= 0) ::close(fd);
    }
    Datei(const Datei&) = delete;
    Datei& operator=(const Datei&) = delete;
};

// Copies everything from `quelle` into `ziel`; errno of the failure, 0 on success.
int kopiereInhalt(int quelle, int ziel) {
    // The buffer holds 1 MiB (1 << 20 bytes), so memory use does not grow with the size of the
    // file.
    std::vector<char> puffer(1 << 20);
    for (;;) {
        const ssize_t gelesen = ::read(quelle, puffer.data(), puffer.size());
        if (gelesen == 0) return 0;
        if (gelesen < 0) {
            // A read interrupted by a signal has transferred nothing and is repeated; it is no
            // failure of the copy.
            if (errno == EINTR) continue;
            return errno;
        }
        // write may accept fewer bytes than offered, so the rest is offered again from where it
        // stopped. After reading 1048576 bytes and writing 400000, the next call starts at offset
        // 400000 with 648576 bytes left.
        for (ssize_t geschrieben = 0; geschrieben < gelesen;) {
            const ssize_t n =
                ::write(ziel, puffer.data() + geschrieben, static_cast<size_t>(gelesen - geschrieben));
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            geschrieben += n;
        }
    }
}

// Creates `ziel` exclusively (an existing name, a link included, is EEXIST) and copies `quelle` into it.
// A target made but not filled stays, as a copy whose record could not be saved does: no record refers
// to it and the cleanup of the asset folder removes it. Returns errno, 0 on success.
int kopiereExklusiv(const fs::path& quelle, const fs::path& ziel) {
    // Non-blocking, so that a pipe in place of a file is refused instead of waited on.
    Datei ein(::open(quelle.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // The return value is taken from errno before the destructors run, so closing a descriptor
    // cannot replace the reported error.
    if (ein.fd < 0) return errno;
    struct stat info {};
    if (::fstat(ein.fd, &info) != 0) return errno;
    // The check uses the opened descriptor, not the path, so it covers the very file that is read
    // below. It comes before the target is created, so a refused folder, pipe or device leaves no
    // empty target behind.
    if (!S_ISREG(info.st_mode)) return EINVAL;
    Datei aus(::open(ziel.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (aus.fd < 0) return errno;
    int fehler = kopiereInhalt(ein.fd, aus.fd);
    // Write errors may show up only when the data is flushed, so success is reported after fsync.
    // When copying has already failed, fsync is skipped and the first error is kept.
    if (fehler == 0 && ::fsync(aus.fd) != 0) fehler = errno;
    return fehler;
}

// The choices for one import as plain values. They are collected on the main thread and captured
// by the queue's work, which therefore never reads the published selection itself.
struct Importauftrag {
    std::optional<UUID> clientID;
    std::optional<UUID> projectID;
    std::optional<UUID> brandkitID;
};

// The failure texts gathered so far. The value is moved from step to step between queue and main
// thread, so one step at a time holds it and it needs no lock.
struct Importlauf {
    std::vector<std::string> fehlerTexte;
};

// Decides which asset types get the automatic brand kit link; other types are imported without it.
bool automatischVerknuepft(AssetType typ) {
    return typ == AssetType::image || typ == AssetType::vector || typ == AssetType::color;
}

// Imports one file on the store queue: copy, describe, save the row, link the brand kit, queue the
// thumbnail. A failure up to and including the save adds one text to `lauf` and ends the work on
// this file; a failed link is only logged.
void importiereDatei(const fs::path& quelle, AssetStore& store, const fs::path& ablage,
                     const Importauftrag& auftrag, ThumbnailRepository& vorschauen, Importlauf& lauf) {
    const auto scheitern = [&](const FehlerHerkunft& herkunft) {
        protokolliere("Asset konnte nicht importiert werden", herkunft);
        lauf.fehlerTexte.emplace_back("Asset konnte nicht importiert werden.");
    };
    // Declared outside the try block because the link and the thumbnail below still need the asset
    // once it has been saved.
    std::optional<Asset> gebaut;
    try {
        const std::string e = endung(quelle);
        // A fresh UUID names the copy, so two sources both called "Logo.PNG" do not collide. The
        // extension is kept because the type is determined from the copy's path. The asset gets a
        // UUID of its own, and its visible name comes from the source: "Logo".
        const fs::path kopie = ablage / (UUID::generate().uuidString() + (e.empty() ? "" : "." + e));
        if (const int fehler = kopiereExklusiv(quelle, kopie); fehler != 0) {
            scheitern({"system", fehler});
            return;
        }
        AssetMetadata metadata;
        std::error_code groesseFehler;
        // The size is measured on the copy, which is the file the row points to. If that fails,
        // the size stays unset and the import continues.
        const auto groesse = fs::file_size(kopie, groesseFehler);
        if (!groesseFehler) metadata.fileSize = static_cast<int64_t>(groesse);
        if (!e.empty()) metadata.format = kelvo::platform::UnicodeText::uppercased(e);
        const AssetTime jetzt = assetNow();
        gebaut.emplace(UUID::generate(), quelle.stem().string(), kopie, AssetTypeDetector::type(kopie),
                       AssetSource::local, auftrag.clientID, auftrag.projectID, std::vector<std::string>{},
                       std::move(metadata), jetzt, jetzt, std::nullopt, AssetSyncStatus::local, std::nullopt);
        store.save(*gebaut);
    } catch (...) {
        // Whatever fails with this file is its report (an escaping exception would end the process); a
        // copy made stays in the storage folder, no row refers to it.
        scheitern(fehlerHerkunft(std::current_exception()));
        return;
    }
    const Asset& asset = *gebaut;
    // The link is written after the asset's row, since it refers to the asset's ID, and in a try
    // block of its own so that its failure does not count as a failed import.
    if (auftrag.brandkitID && automatischVerknuepft(asset.type)) {
        try {
            store.saveRelation(AssetRelation{asset.id, RelationType::brandkit, *auftrag.brandkitID,
                                             std::nullopt, std::nullopt, assetNow()});
        } catch (...) {
            // The asset is imported; only its link is missing.
            protokolliere("Brandkit-Verknüpfung fehlgeschlagen", fehlerHerkunft(std::current_exception()),
                          asset.id);
        }
    }
    // Reached only with a saved row, so no thumbnail is queued for an asset that failed to import.
    vorschauen.enqueue(asset.id, ThumbnailPriority::high);
}

// Whether the file is the library's own copy: inside <data folder>/assets, compared component-wise on
// canonical paths.
bool liegtInAblage(const fs::path& datei) {
    std::error_code fehler;
    const fs::path ablage = fs::canonical(AssetStore::suiteDatenOrdner() / "assets", fehler);
    if (fehler) return false;
    const fs::path pfad = fs::canonical(datei, fehler);
    if (fehler) return false;
    auto a = ablage.begin();
    auto p = pfad.begin();
    for (; a != ablage.end(); ++a, ++p)
        if (p == pfad.end() || *a != *p) return false;
    // Something must remain after the folder's own components; the folder itself is not one of its
    // files.
    return p != pfad.end();
}

// Compares the files themselves, not the spelling of their paths, so two rows that reach one file
// by different paths or links count as sharing it. An error, such as a missing file, gives false.
bool gleicheDatei(const fs::path& a, const fs::path& b) {
    std::error_code fehler;
    const bool gleich = fs::equivalent(a, b, fehler);
    return !fehler && gleich;
}

// The value of one hex digit in either case, for example 10 for 'a' and 15 for 'F', or -1 for any
// other character.
int hexWert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace asset_library_dateien

std::vector<std::filesystem::path>
AssetLibraryViewModel::lokaleDateien(const std::vector<std::string>& uris) {
    std::vector<std::filesystem::path> dateien;
    for (const auto& uri : uris) {
        std::string_view rest = uri;
        if (rest.size() < 5 || asciiKlein(rest.substr(0, 5)) != "file:") continue;
        rest.remove_prefix(5);
        if (rest.starts_with("//")) {
            rest.remove_prefix(2);
            const auto schraegstrich = rest.find('/');
            if (schraegstrich == std::string_view::npos) continue;
            const std::string host = asciiKlein(rest.substr(0, schraegstrich));
            if (!host.empty() && host != "localhost") continue;
            rest.remove_prefix(schraegstrich);
        }
        if (!rest.starts_with("/")) continue;
        std::string pfad;
        bool gueltig = true;
        for (size_t i = 0; i < rest.size(); ++i) {
            // A literal '?' or '#' starts the query or fragment and ends the path. As part of a
            // file name they arrive encoded, as "%3F" or "%23", and are decoded below.
            if (rest[i] == '?' || rest[i] == '#') break;
            if (rest[i] != '%') {
                pfad.push_back(rest[i]);
                continue;
            }
            // Both digits must lie within the text, so a '%' with fewer than two characters after
            // it yields -1. The second digit is read only when the first is valid.
            const int hoch = i + 2 < rest.size() ? asset_library_dateien::hexWert(rest[i + 1]) : -1;
            const int tief = hoch >= 0 ? asset_library_dateien::hexWert(rest[i + 2]) : -1;
            // "%00" is refused along with malformed escapes, because a zero byte would cut the
            // path short in system calls. One bad escape drops the whole URI, not just the
            // character.
            if (tief < 0 || (hoch == 0 && tief == 0)) {
                gueltig = false;
                break;
            }
            // Decoding works on bytes: "%20" gives 2 * 16 + 0 = 32, a space, and "%C3%A4" gives
            // the two UTF-8 bytes of "ä".
            pfad.push_back(static_cast<char>(hoch * 16 + tief));
            // Skips the two digits; the loop's own step moves past the '%'.
            i += 2;
        }
        if (gueltig) dateien.emplace_back(pfad);
    }
    return dateien;
}

void AssetLibraryViewModel::importAssets(
    const std::variant<std::vector<std::filesystem::path>, std::string>& auswahl, Fertig fertig) {
    if (const auto* fehler = std::get_if<std::string>(&auswahl)) {
        errorMessage.set(*fehler);
        if (fertig) fertig();
        return;
    }
    importURLs(std::get<std::vector<std::filesystem::path>>(auswahl), std::move(fertig));
}

// Runs in three stages: collections are read on the main thread, then written in one queue job,
// and that job's result starts importiereEinzeln for the other files. That last stage also does
// the reload and calls `fertig`, even when there are no other files.
void AssetLibraryViewModel::importURLs(const std::vector<std::filesystem::path>& urls, Fertig fertig) {
    namespace dateien = asset_library_dateien;
    if (!store_) {
        if (fertig) fertig();
        return;
    }
    // The reader runs here on the main thread; what it read is written on the queue.
    struct Gelesen {
        // One collection file after reading. An empty `sammlung` means that the reader threw, and
        // `fehler` then holds the origin of that exception.
        std::filesystem::path url;
        std::optional<AFImportedCollection> sammlung;
        FehlerHerkunft fehler;
    };
    std::vector<Gelesen> sammlungen;
    if (afassetsSammlungLeser) {
        for (const auto& url : urls) {
            if (!dateien::istSammlung(url)) continue;
            Gelesen gelesen{url, std::nullopt, {}};
            try {
                gelesen.sammlung = afassetsSammlungLeser(url);
            } catch (...) {
                gelesen.fehler = fehlerHerkunft(std::current_exception());
            }
            sammlungen.push_back(std::move(gelesen));
        }
    }
    std::vector<std::filesystem::path> einzeln;
    // This is the exact opposite of the condition above, so each URL lands in one of the two
    // lists. Without a reader, collection files are treated like any other file.
    for (const auto& url : urls)
        if (!(afassetsSammlungLeser && dateien::istSammlung(url))) einzeln.push_back(url);
    // Collections come first; one that cannot be read is imported as a file with the choices of now.
    const bool alsDatei = std::any_of(sammlungen.begin(), sammlungen.end(),
                                      [](const Gelesen& gelesen) { return !gelesen.sammlung; });
    // The choices are determined only when an unreadable collection needs them, so `brandkitIDs`
    // is not asked without need.
    const dateien::Importauftrag auftrag = alsDatei ? importAuftrag() : dateien::Importauftrag{};
    auto store = store_;
    auto vorschauen = vorschauRepository();
    imHintergrund(
        [store, vorschauen, sammlungen = std::move(sammlungen), auftrag]() mutable {
            // The repository gets the store before anything is imported, because importing queues
            // thumbnails for rows of that store.
            vorschauen->setStore(store);
            const auto ablage = AssetStore::suiteDatenOrdner() / "assets";
            // An error here is ignored on purpose: without the folder each copy fails by itself
            // and is reported for its file.
            std::error_code egal;
            std::filesystem::create_directories(ablage, egal);
            dateien::Importlauf lauf;
            for (auto& gelesen : sammlungen) {
                if (!gelesen.sammlung) {
                    dateien::protokolliere("AFAssets-Datei nicht lesbar — regulärer Import", gelesen.fehler);
                    dateien::importiereDatei(gelesen.url, *store, ablage, auftrag, *vorschauen, lauf);
                    continue;
                }
                // An exception escaping here would end the process: every failure of the collection,
                // its mapping too, is this collection's report, and the next file follows.
                std::exception_ptr fehler;
                try {
                    auto ergebnis = AFAssetsLibraryImport::importiere(
                        AFAssetsCollectionMapper::inhalt(*gelesen.sammlung, gelesen.url), gelesen.url, *store,
                        true, dateien::sammlungsVorschau(*gelesen.sammlung, store, vorschauen));
                    // The import can fail in two ways, by returning an exception or by throwing
                    // one. Both end up in `fehler` and share the report below.
                    if (const auto* f = std::get_if<std::exception_ptr>(&ergebnis)) fehler = *f;
                } catch (...) {
                    fehler = std::current_exception();
                }
                if (fehler) {
                    dateien::protokolliere("AFAssets-Sammlung nicht übernommen", fehlerHerkunft(fehler));
                    lauf.fehlerTexte.push_back(
                        asset_library_texte::text("assetLibrary.afassetsImportFailed"));
                }
            }
            return lauf;
        },
        // Held until the last file is in: a browser let go meanwhile still imports every file.
        [halt = shared_from_this(), einzeln = std::move(einzeln),
         fertig = std::move(fertig)](AssetLibraryViewModel& vm, dateien::Importlauf lauf) mutable {
            // The list moves into a shared pointer so that all following steps use the same one
            // instead of copying it for each file.
            vm.importiereEinzeln(std::make_shared<std::vector<std::filesystem::path>>(std::move(einzeln)), 0,
                                 std::move(lauf), std::move(fertig));
        });
}

// Must run on the main thread, since it reads the published selection. Client and project are
// decided independently of each other, so a selected client can be combined with the default
// project.
asset_library_dateien::Importauftrag AssetLibraryViewModel::importAuftrag() const {
    asset_library_dateien::Importauftrag auftrag;
    auftrag.clientID =
        selectedClient.value() ? std::optional(selectedClient.value()->id) : filterContext_.defaultClientID;
    auftrag.projectID = selectedProject.value() ? std::optional(selectedProject.value()->id)
                                                : filterContext_.defaultProjectID;
    auftrag.brandkitID = filterContext_.defaultBrandkitID;
    // The kits are asked for only when there is no default. Exactly one is taken; with none or
    // with two or more the choice would be open, and the import gets no link.
    if (!auftrag.brandkitID && brandkitIDs) {
        if (const auto kits = brandkitIDs(); kits.size() == 1) auftrag.brandkitID = kits.front();
    }
    return auftrag;
}

// Handles one file per call and passes on to the next index from the main-thread callback. With
// three files, the calls with 0, 1 and 2 each import one, and the call with 3 finishes the import.
void AssetLibraryViewModel::importiereEinzeln(
    std::shared_ptr<const std::vector<std::filesystem::path>> dateien, size_t naechste,
    asset_library_dateien::Importlauf lauf, Fertig fertig) {
    namespace d = asset_library_dateien;
    // An empty list ends up here at once, which is how an import made up only of collections gets
    // its reload and its messages.
    if (naechste >= dateien->size()) {
        // The texts are published in the order of the failures, and the last one remains as the
        // value.
        for (auto& text : lauf.fehlerTexte)
            errorMessage.set(std::move(text));
        neuLadenUndMelden(std::move(fertig));
        return;
    }
    // Each file takes the selection, the defaults and the brand kits as they stand when its turn comes,
    // here on the main thread.
    const d::Importauftrag auftrag = importAuftrag();
    // The store is present here, because importURLs returns early without one.
    auto store = store_;
    auto vorschauen = vorschauRepository();
    const std::filesystem::path quelle = (*dateien)[naechste];
    imHintergrund(
        [store, vorschauen, quelle, auftrag, lauf = std::move(lauf)]() mutable {
            const auto ablage = AssetStore::suiteDatenOrdner() / "assets";
            d::importiereDatei(quelle, *store, ablage, auftrag, *vorschauen, lauf);
            return lauf;
        },
        [halt = shared_from_this(), dateien, naechste,
         fertig = std::move(fertig)](AssetLibraryViewModel& vm, d::Importlauf lauf) mutable {
            // `lauf` goes on with the texts collected so far, so a failed file does not stop the
            // ones after it.
            vm.importiereEinzeln(dateien, naechste + 1, std::move(lauf), std::move(fertig));
        });
}

// The host is told from within loadAssets' completion, so it is called after the reload and not
// before. The callback holds the view model weakly; if it is gone by then, neither the host nor
// `fertig` is called.
void AssetLibraryViewModel::neuLadenUndMelden(Fertig fertig) {
    std::weak_ptr<AssetLibraryViewModel> selbst = weak_from_this();
    loadAssets([selbst, fertig = std::move(fertig)] {
        auto vm = selbst.lock();
        if (!vm) return;
        if (vm->filterContext_.onUpdate) vm->filterContext_.onUpdate();
        if (fertig) fertig();
    });
}

void AssetLibraryViewModel::deleteAsset(const Asset& asset, Fertig fertig) {
    namespace dateien = asset_library_dateien;
    // Checked before the store, so the refusal is logged and shown even in a browser without one.
    if (asset.source == AssetSource::bundle) {
        diagnostics::KelvoLog::shared().error("Löschen am schreibgeschützten Grundbestand abgelehnt",
                                              {{"assetID", asset.id.uuidString()}});
        errorMessage.set(asset_library_texte::text("grundbestand.loeschGeschuetzt"));
        if (fertig) fertig();
        return;
    }
    if (!store_) {
        if (fertig) fertig();
        return;
    }
    // The outcome carried from the queue to the main thread; an empty `fehler` means the row is
    // gone.
    struct Ergebnis {
        std::optional<FehlerHerkunft> fehler;
    };
    auto store = store_;
    auto vorschauen = vorschauRepository();
    imHintergrund(
        [store, vorschauen, asset] {
            Ergebnis ergebnis;
            try {
                // The row goes first. If that fails, the work ends here with thumbnails and file
                // untouched, so the remaining row still has both.
                store->deleteAsset(asset.id);
            } catch (...) {
                ergebnis.fehler = fehlerHerkunft(std::current_exception());
                return ergebnis;
            }
            vorschauen->invalidate(asset.id);
            // Only the library's own copy goes, and only when no other row still points at that file;
            // collection files and the user's files elsewhere stay.
            if (dateien::liegtInAblage(asset.url)) {
                try {
                    // Read after the row was removed, so the deleted asset does not count as
                    // another user of its own file.
                    const auto uebrige = store->allAssets();
                    const bool geteilt =
                        std::any_of(uebrige.begin(), uebrige.end(), [&](const Asset& anderes) {
                            return dateien::gleicheDatei(anderes.url, asset.url);
                        });
                    if (!geteilt) {
                        // A failed removal is not reported: the row is already gone, and only an
                        // unused file remains.
                        std::error_code egal;
                        std::filesystem::remove(asset.url, egal);
                    }
                } catch (const std::exception&) {
                    // Without the list of the other rows the file stays.
                }
            }
            return ergebnis;
        },
        [asset, fertig = std::move(fertig)](AssetLibraryViewModel& vm, Ergebnis ergebnis) {
            if (ergebnis.fehler) {
                dateien::protokolliere("Asset konnte nicht gelöscht werden", *ergebnis.fehler, asset.id);
                vm.errorMessage.set("Asset konnte nicht gelöscht werden.");
                if (fertig) fertig();
                return;
            }
            // Reloads only after a successful deletion; after a failure the list stays as it is.
            vm.neuLadenUndMelden(fertig);
        });
}

void AssetLibraryViewModel::reloadAsset(const Asset& asset, Fertig fertig) {
    // Tells three outcomes apart: readable with an asset, readable without one (the row no longer
    // exists), and not readable.
    struct Gelesen {
        bool lesbar = false;
        std::optional<Asset> asset;
    };
    // Shared by the path with a store and the one without. Asset and `fertig` are captured by
    // value because the queue's answer arrives after the caller's reference may have ended.
    const auto einsetzen = [asset, fertig](AssetLibraryViewModel& vm, Gelesen gelesen) {
        // No row any more: nothing changes. Unreadable store: the given value stands in.
        std::optional<Asset> neu = gelesen.lesbar ? gelesen.asset : std::optional(asset);
        if (neu) {
            // The list is copied, changed and set as a whole, so that the change is published.
            auto liste = vm.assets.value();
            const auto treffer =
                std::find_if(liste.begin(), liste.end(), [&](const Asset& a) { return a.id == asset.id; });
            if (treffer != liste.end()) {
                *treffer = *neu;
                vm.assets.set(std::move(liste));
                // The filtered list holds its own copies of the assets, and the new values may
                // also change whether the asset passes the filter.
                vm.applyFilter();
                // The inspector shows the selected asset: it must show the saved values too.
                const auto& gewaehlt = vm.selectedAsset.value();
                // The last use of `neu`, which is why it can be moved here; the list already has
                // its copy.
                if (gewaehlt && gewaehlt->id == asset.id) vm.selectedAsset.set(std::move(*neu));
            }
        }
        // Also reached when the row or the list entry is missing, so the host and `fertig` are
        // called in those cases too.
        if (vm.filterContext_.onUpdate) vm.filterContext_.onUpdate();
        if (fertig) fertig();
    };
    if (!store_) {
        // Without a store the given asset stands in at once, on the calling thread, before
        // reloadAsset returns.
        einsetzen(*this, Gelesen{false, std::nullopt});
        return;
    }
    auto store = store_;
    const UUID id = asset.id;
    imHintergrund(
        [store, id] {
            Gelesen gelesen;
            try {
                gelesen.asset = store->asset(id);
                // Set only after the read has returned; an exception leaves it false and thereby
                // selects the given asset.
                gelesen.lesbar = true;
            } catch (const std::exception&) {
            }
            return gelesen;
        },
        einsetzen);
}

// Works directly on the calling thread and returns when the last file is copied. The first failure
// throws and ends the export, so later targets are not attempted and `hinweis` stays unchanged.
int64_t AssetLibraryViewModel::exportiereAuswahl(const std::filesystem::path& ordner) {
    namespace dateien = asset_library_dateien;
    std::error_code fehler;
    std::filesystem::create_directories(ordner, fehler);
    if (fehler || !std::filesystem::is_directory(ordner))
        throw AssetLibraryFehler(AssetLibraryFehler::Kind::ordnerNichtAngelegt,
                                 "Der Ordner kann nicht angelegt werden: " + ordner.string(), ordner,
                                 fehler ? fehler.value() : ENOTDIR);
    const auto ziele = zielAssets();
    for (const auto& asset : ziele) {
        const std::string e = dateien::endung(asset.url);
        // An asset without a name is exported under the name of its file.
        std::string basis = asset.name.empty() ? asset.url.stem().string() : asset.name;
        // A slash in the name would be taken as a subfolder, so "A/B" becomes "A-B".
        std::replace(basis.begin(), basis.end(), '/', '-');
        const std::string anhang = e.empty() ? "" : "." + e;
        // The first try uses the plain name, later ones a number from 2: "Logo.png", "Logo 2.png",
        // "Logo 3.png". The exclusive creation itself finds out whether a name is taken, so no
        // other program can claim it between a check and the copy.
        for (int zaehler = 1;; ++zaehler) {
            const std::filesystem::path ziel =
                ordner / (zaehler == 1 ? basis + anhang : basis + " " + std::to_string(zaehler) + anhang);
            const int ergebnis = dateien::kopiereExklusiv(asset.url, ziel);
            if (ergebnis == 0) break;
            if (ergebnis == EEXIST || ergebnis == EISDIR || ergebnis == ELOOP) continue;
            throw AssetLibraryFehler(AssetLibraryFehler::Kind::kopieFehlgeschlagen,
                                     "Die Datei kann nicht exportiert werden: " + asset.url.string() + " (" +
                                         std::strerror(ergebnis) + ")",
                                     asset.url, ergebnis);
        }
    }
    // The loop ends normally only when each target was copied, so the number of targets is the
    // number of copies. It is 0 when there are no targets.
    const auto anzahl = static_cast<int64_t>(ziele.size());
    hinweis.set(asset_library_texte::text("assetLibrary.export.fertig", anzahl));
    return anzahl;
}

} // namespace kelvo::assets

// Batch changes, saved searches and the duplicate search of the asset library browser.
#include "KelvoAssetKit/AssetLibrary/AFAssetsCollectionMapper.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryTexte.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryViewModel.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <unordered_map>

namespace kelvo::assets {

namespace asset_library_stapel {

// The NFC form in UTF-8, whose byte order is the code-point order.
std::string nfc(const std::string& text) {
    // Two spellings of one name compare equal after this: "e" followed by U+0301 and the single
    // U+00E9 both come out as the bytes C3 A9. If ICU reports an error, the text comes back as it
    // went in, so callers can still sort by it.
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance; it must not be deleted.
    const icu::Normalizer2* normalisierer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return text;
    icu::UnicodeString normal = normalisierer->normalize(icu::UnicodeString::fromUTF8(text), status);
    if (U_FAILURE(status)) return text;
    std::string ergebnis;
    normal.toUTF8String(ergebnis);
    return ergebnis;
}

// Saves only the digest into the stored row, so that edits made elsewhere stay.
void speichereDigest(AssetStore& store, const UUID& id, const std::string& digest) {
    try {
        store.inTransaction([&] {
            // The row is read inside the transaction and only contentHash is replaced. modifiedAt
            // is left alone, so computing a digest does not count as an edit, and a row that has
            // vanished is not created again.
            auto frisch = store.asset(id);
            if (!frisch) return;
            frisch->contentHash = digest;
            store.save(*frisch);
        });
    } catch (const std::exception&) {
        // A digest that is not kept is computed again next time.
    }
}

// One asset while groups are formed. Once ausSpeicher is false, the digest has been computed from
// the file during this run and is not computed again.
struct Mitglied {
    Asset asset;
    bool ausSpeicher = false; // digest taken from the store, not read now
};

// Works in three passes: file every asset under its digest, check the stored digests of groups
// with two or more members against the files, then sort what remains. An asset with a stored
// digest that no other asset shares is not read at all, which spares large libraries most of the
// reading. Corrected digests are written back to the store on the way.
std::vector<std::vector<Asset>> gruppiere(std::vector<Asset> kandidaten, AssetStore& store) {
    std::map<std::string, std::vector<Mitglied>> nachDigest;
    std::vector<std::string> reihenfolge;
    // Expects contentHash to be set, since it is dereferenced unchecked. reihenfolge receives a
    // digest only the first time it is seen, so groups can later be walked in order of first
    // appearance rather than in the map's digest order.
    const auto einordnen = [&](Mitglied mitglied) {
        const std::string digest = *mitglied.asset.contentHash;
        auto [eintrag, neu] = nachDigest.try_emplace(digest);
        if (neu) reihenfolge.push_back(digest);
        eintrag->second.push_back(std::move(mitglied));
    };
    // Position in `assets` keeps the stable order of equal names.
    std::unordered_map<UUID, size_t> position;
    // This must run before the next loop, which moves the assets out of kandidaten.
    for (size_t i = 0; i < kandidaten.size(); ++i)
        position[kandidaten[i].id] = i;
    for (auto& asset : kandidaten) {
        if (asset.contentHash) {
            einordnen({std::move(asset), true});
            continue;
        }
        // An asset whose file cannot be read joins no group, and nothing is stored for it.
        const auto digest = AssetLibraryViewModel::sha256(asset.url);
        if (!digest) continue;
        asset.contentHash = *digest;
        speichereDigest(store, asset.id, *digest);
        einordnen({std::move(asset), false});
    }
    // A stored digest may be stale: members of groups are read again until every group is checked.
    for (bool geaendert = true; geaendert;) {
        // A moved member can lift a group that was already passed over to two, so passes repeat
        // until nothing moves. Example: A holds x1, B holds x2 and x3, all from the store. Pass
        // one skips A, then finds that x2 now hashes to A and moves it. Pass two reads x1, and if
        // it still matches, A is a group of two while B, left with x3, is dropped later. The loop
        // ends because each member is read here at most once.
        geaendert = false;
        // Iterates over a copy because einordnen may append to reihenfolge and reallocate it. A
        // digest added during this pass is visited in the next one, which geaendert guarantees.
        for (const auto& digest : std::vector<std::string>(reihenfolge)) {
            auto& mitglieder = nachDigest[digest];
            if (mitglieder.size() < 2) continue;
            for (size_t i = 0; i < mitglieder.size();) {
                if (!mitglieder[i].ausSpeicher) {
                    ++i;
                    continue;
                }
                // Cleared before the read, whatever its outcome, so that no later pass reads this
                // file again.
                mitglieder[i].ausSpeicher = false;
                const auto jetzt = AssetLibraryViewModel::sha256(mitglieder[i].asset.url);
                if (jetzt && *jetzt == digest) {
                    ++i;
                    continue;
                }
                // After the erase the next member slides into position i, so i is not advanced on
                // this path.
                Mitglied verschoben = std::move(mitglieder[i]);
                mitglieder.erase(mitglieder.begin() + static_cast<std::ptrdiff_t>(i));
                geaendert = true;
                if (!jetzt) continue; // the file is gone or unreadable now: in no group
                verschoben.asset.contentHash = *jetzt;
                speichereDigest(store, verschoben.asset.id, *jetzt);
                // The new digest differs from the current one, so this appends to another vector.
                // A std::map keeps references to its elements valid on insertion, so mitglieder
                // may still be used afterwards.
                einordnen(std::move(verschoben));
            }
        }
    }
    std::vector<std::vector<Asset>> gruppen;
    for (const auto& digest : reihenfolge) {
        auto& mitglieder = nachDigest[digest];
        // Groups that shrank to one member or none during checking still have their digest in
        // reihenfolge and are dropped here. The final sort relies on this, as it calls front() on
        // each group.
        if (mitglieder.size() < 2) continue;
        // The normalized name is kept beside the asset so that it is computed once per member, not
        // at each comparison.
        std::vector<std::pair<std::string, Asset>> sortiert;
        for (auto& mitglied : mitglieder)
            sortiert.emplace_back(nfc(mitglied.asset.name), std::move(mitglied.asset));
        // std::sort does not keep the order of equal elements, so equal names are decided by their
        // position in the incoming list.
        std::sort(sortiert.begin(), sortiert.end(), [&](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first < b.first;
            return position[a.second.id] < position[b.second.id];
        });
        std::vector<Asset> gruppe;
        for (auto& [name, asset] : sortiert)
            gruppe.push_back(std::move(asset));
        gruppen.push_back(std::move(gruppe));
    }
    // Groups whose first names are equal stay in the order in which their digests were first seen.
    std::stable_sort(gruppen.begin(), gruppen.end(),
                     [](const auto& a, const auto& b) { return nfc(a.front().name) < nfc(b.front().name); });
    return gruppen;
}

// Carries the outcome from the background work to the follow-up step.
struct Aenderungslauf {
    bool fehlgeschlagen = false;
};

} // namespace asset_library_stapel

// The common path of rating, colour label and batch changes: pick the targets, change them in the
// background, reload the list, then call danach. aenderung runs once per target inside the
// background work, so it must own what it captures. danach also runs after a failed save, and at
// once when there is no store.
void AssetLibraryViewModel::aendere(std::vector<UUID> ids, std::function<void(Asset&)> aenderung,
                                    std::function<void(AssetLibraryViewModel&)> danach) {
    if (!store_) {
        danach(*this);
        return;
    }
    // The ids are fixed now; assets this browser does not list and stock assets are skipped.
    std::vector<UUID> ziele;
    for (const auto& id : ids) {
        const auto& liste = assets.value();
        const auto treffer =
            std::find_if(liste.begin(), liste.end(), [&](const Asset& a) { return a.id == id; });
        if (treffer == liste.end() || treffer->source == AssetSource::bundle) continue;
        ziele.push_back(id);
    }
    // The work holds its own shared_ptr, so the store outlives it and the work need not touch the
    // view model.
    auto store = store_;
    imHintergrund(
        [store, ziele = std::move(ziele), aenderung = std::move(aenderung)] {
            asset_library_stapel::Aenderungslauf lauf;
            for (const auto& id : ziele) {
                try {
                    // Read again and saved in one transaction: edits made elsewhere since the load stay.
                    store->inTransaction([&] {
                        auto frisch = store->asset(id);
                        // Checked again on the fresh row, because it may have been deleted or
                        // changed since the targets were picked.
                        if (!frisch || frisch->source == AssetSource::bundle) return;
                        aenderung(*frisch);
                        frisch->modifiedAt = assetNow();
                        store->save(*frisch);
                    });
                } catch (const std::exception&) {
                    // The first failure ends the run. With three targets and a failure on the
                    // second, the third is not tried, and nothing here undoes the first, which had
                    // a transaction of its own.
                    lauf.fehlgeschlagen = true;
                    break;
                }
            }
            return lauf;
        },
        [danach = std::move(danach)](AssetLibraryViewModel& vm, asset_library_stapel::Aenderungslauf lauf) {
            if (lauf.fehlgeschlagen) {
                vm.errorMessage.set(asset_library_texte::text("assetLibrary.speichernFehlgeschlagen"));
                danach(vm);
                return;
            }
            // The callback holds only a weak reference, so a pending load does not keep the view
            // model alive. If it is gone by then, danach is not called.
            std::weak_ptr<AssetLibraryViewModel> selbst = vm.weak_from_this();
            vm.loadAssets([selbst, danach] {
                auto vm = selbst.lock();
                if (!vm) return;
                // selectedAsset holds an asset value of its own, which would keep showing the
                // state before the change. It is replaced by the reloaded entry with the same id;
                // if the list no longer has one, it stays as it is.
                if (const auto& fokus = vm->selectedAsset.value()) {
                    const auto& liste = vm->assets.value();
                    const auto frisch = std::find_if(liste.begin(), liste.end(),
                                                     [&](const Asset& a) { return a.id == fokus->id; });
                    if (frisch != liste.end()) vm->selectedAsset.set(*frisch);
                }
                danach(*vm);
            });
        });
}

void AssetLibraryViewModel::setzeBewertung(int64_t wert, const std::vector<UUID>& ids, Fertig fertig) {
    aendere(
        ids,
        [wert](Asset& asset) {
            // Values below 1 clear the rating and values above 5 are capped: 0 gives no rating, 3
            // stays 3, 9 becomes 5.
            asset.metadata.rating =
                wert < 1 ? std::nullopt : std::optional<int64_t>(std::min<int64_t>(wert, 5));
        },
        [fertig = std::move(fertig)](AssetLibraryViewModel&) {
            if (fertig) fertig();
        });
}

// An empty marke removes the label from the targets.
void AssetLibraryViewModel::setzeFarbmarke(std::optional<AssetColorLabel> marke, const std::vector<UUID>& ids,
                                           Fertig fertig) {
    aendere(
        ids, [marke](Asset& asset) { asset.metadata.colorLabel = marke; },
        [fertig = std::move(fertig)](AssetLibraryViewModel&) {
            if (fertig) fertig();
        });
}

// Runs in two stages: aendere first writes tags and texts to the target assets, then a second
// background step adds a Tag entry to the store for each name that has none. fertig is called
// once, after the last stage that applies.
void AssetLibraryViewModel::wendeStapelAn(const AssetStapelAenderung& aenderung, Fertig fertig) {
    if (aenderung.istLeer()) {
        if (fertig) fertig();
        return;
    }
    std::vector<std::string> tags;
    // Tags left empty by ohneLeerraum are dropped, so tags can be empty here even though istLeer()
    // was false.
    for (const auto& tag : aenderung.tags)
        if (const auto t = ohneLeerraum(tag, Leerraum::horizontal); !t.empty()) tags.emplace_back(t);
    // The targets are fixed at this moment; a selection changed while the work runs has no effect
    // on it.
    std::vector<UUID> ids;
    for (const auto& asset : zielAssets())
        ids.push_back(asset.id);
    auto aendern = [tags, aenderung](Asset& asset) {
        // Existing tags keep their order and are not doubled: {a, b} with the change {b, c}
        // becomes {a, b, c}. The comparison is exact, so case matters.
        for (const auto& tag : tags)
            if (std::find(asset.tags.begin(), asset.tags.end(), tag) == asset.tags.end())
                asset.tags.push_back(tag);
        if (!aenderung.urheber.empty()) asset.metadata.creator = aenderung.urheber;
        if (!aenderung.copyright.empty()) asset.metadata.copyright = aenderung.copyright;
        if (!aenderung.notiz.empty()) asset.metadata.note = aenderung.notiz;
    };
    aendere(std::move(ids), std::move(aendern),
            [tags, fertig = std::move(fertig)](AssetLibraryViewModel& vm) {
                // The unnamed bool only fits the result that the background step hands over; it is
                // not used. onUpdate runs before fertig, and either may be unset.
                const auto abschluss = [fertig](AssetLibraryViewModel& vm, bool) {
                    if (vm.filterContext_.onUpdate) vm.filterContext_.onUpdate();
                    if (fertig) fertig();
                };
                if (!vm.store_ || tags.empty()) {
                    abschluss(vm, true);
                    return;
                }
                auto store = vm.store_;
                vm.imHintergrund(
                    [store, tags] {
                        for (const auto& name : tags) {
                            std::vector<Tag> vorhanden;
                            try {
                                // Read anew for each name, so that a tag saved earlier in this
                                // loop is found and a name listed twice is stored once.
                                vorhanden = store->allTags();
                            } catch (const std::exception&) {
                            }
                            if (std::any_of(vorhanden.begin(), vorhanden.end(),
                                            [&](const Tag& t) { return t.name == name; }))
                                continue;
                            try {
                                store->save(Tag{UUID::generate(), name, AFAssetsCollectionMapper::tagColorHex,
                                                assetNow()});
                            } catch (const std::exception&) {
                            }
                        }
                        return true;
                    },
                    abschluss);
            });
}

// Turns the current filter controls into a filter that can be saved; wendeSucheAn is the way back.
// Controls at rest leave their field unset, for instance a minRating of 0. The duplicates-only
// switch is not part of it.
AssetFilter AssetLibraryViewModel::aktuellerFilter() const {
    AssetFilter filter;
    filter.types = assetTypes(selectedChip.value());
    if (selectedClient.value()) filter.clientID = selectedClient.value()->id;
    if (selectedProject.value()) filter.projectID = selectedProject.value()->id;
    if (!searchText.value().empty()) filter.searchText = searchText.value();
    if (selectedTag.value()) filter.tagNames = std::vector<std::string>{*selectedTag.value()};
    if (minRating.value() >= 1) filter.minRating = minRating.value();
    filter.colorLabel = selectedColorLabel.value();
    return filter;
}

void AssetLibraryViewModel::speichereSuche(const std::string& name, Fertig fertig) {
    const std::string suchName(ohneLeerraum(name, Leerraum::horizontal));
    if (!store_ || suchName.empty()) {
        if (fertig) fertig();
        return;
    }
    const auto jetzt = assetNow();
    AssetCollection suche{UUID::generate(), suchName, {}, std::nullopt, jetzt, jetzt};
    // Saving under a name already in the list updates that search: its id and other fields are
    // kept, and only the filter and modifiedAt are replaced below.
    for (const auto& vorhanden : gespeicherteSuchen.value())
        if (vorhanden.name == suchName) {
            suche = vorhanden;
            break;
        }
    suche.filter = aktuellerFilter();
    suche.modifiedAt = jetzt;
    struct Ergebnis {
        bool gespeichert = false;
        std::vector<AssetCollection> sammlungen;
    };
    auto store = store_;
    imHintergrund(
        [store, suche] {
            Ergebnis ergebnis;
            try {
                store->save(suche);
                // Set before the collections are read, so that a failure of that second step is
                // not reported as a failed save.
                ergebnis.gespeichert = true;
            } catch (const std::exception&) {
                return ergebnis;
            }
            try {
                ergebnis.sammlungen = store->allCollections();
            } catch (const std::exception&) {
            }
            return ergebnis;
        },
        [suchName, fertig = std::move(fertig)](AssetLibraryViewModel& vm, Ergebnis ergebnis) {
            if (!ergebnis.gespeichert) {
                vm.errorMessage.set(asset_library_texte::text("assetLibrary.speichernFehlgeschlagen"));
            } else {
                std::vector<AssetCollection> suchen;
                // Collections without a filter are not saved searches and stay out of this list.
                for (auto& sammlung : ergebnis.sammlungen)
                    if (sammlung.filter) suchen.push_back(std::move(sammlung));
                vm.gespeicherteSuchen.set(std::move(suchen));
                vm.hinweis.set(asset_library_texte::text("assetLibrary.suche.gespeichert", suchName));
            }
            if (fertig) fertig();
        });
}

// Each control is set, including those the search leaves open, so nothing of the previous filter
// remains mixed in. A collection without a filter changes nothing.
void AssetLibraryViewModel::wendeSucheAn(const AssetCollection& suche) {
    if (!suche.filter) return;
    const AssetFilter& filter = *suche.filter;
    nurDubletten.set(false);
    searchText.set(filter.searchText.value_or(""));
    selectedTag.set(filter.tagNames && !filter.tagNames->empty() ? std::optional(filter.tagNames->front())
                                                                 : std::nullopt);
    minRating.set(filter.minRating.value_or(0));
    selectedColorLabel.set(filter.colorLabel);
    // The filter stores types, not the chip, so the chip is found by comparing type sets. The
    // first match wins, and without a match the chip is "all".
    AssetFilterChip chip = AssetFilterChip::all;
    for (const auto kandidat : alleFilterChips())
        if (assetTypes(kandidat) == filter.types) {
            chip = kandidat;
            break;
        }
    selectedChip.set(chip);
    // The filter holds only ids. A client or project that filterContext_ does not list leaves its
    // control unset instead of filtering by an unknown id.
    std::optional<Client> client;
    if (filter.clientID)
        for (const auto& kandidat : filterContext_.clients)
            if (kandidat.id == *filter.clientID) {
                client = kandidat;
                break;
            }
    selectedClient.set(std::move(client));
    std::optional<Project> projekt;
    if (filter.projectID)
        for (const auto& kandidat : filterContext_.projects)
            if (kandidat.id == *filter.projectID) {
                projekt = kandidat;
                break;
            }
    selectedProject.set(std::move(projekt));
}

void AssetLibraryViewModel::loescheSuche(const AssetCollection& suche, Fertig fertig) {
    if (!store_) {
        if (fertig) fertig();
        return;
    }
    auto store = store_;
    const UUID id = suche.id;
    imHintergrund(
        [store, id] {
            try {
                store->deleteCollection(id);
            } catch (const std::exception&) {
                // The entry leaves the list all the same; the next load shows it again if it stayed.
            }
            return true;
        },
        [id, fertig = std::move(fertig)](AssetLibraryViewModel& vm, bool) {
            // Takes the list as it is when the deletion has finished, not as it was at the call,
            // so changes made in between are kept.
            auto liste = vm.gespeicherteSuchen.value();
            std::erase_if(liste, [&](const AssetCollection& s) { return s.id == id; });
            vm.gespeicherteSuchen.set(std::move(liste));
            if (fertig) fertig();
        });
}

// Returns the digest as 64 lower-case hex digits, the form in which gruppiere compares and stores
// it. An empty file has a digest too, so empty files count as duplicates of one another.
std::optional<std::string> AssetLibraryViewModel::sha256(const std::filesystem::path& url) {
    // Non-blocking open and a regular file only: a pipe in an asset's place must not stall the queue.
    const int datei = ::open(url.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (datei < 0) return std::nullopt;
    struct stat info {};
    // fstat looks at the opened descriptor, not the path, so the check concerns the very file that
    // is read below.
    if (::fstat(datei, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(datei);
        return std::nullopt;
    }
    EVP_MD_CTX* kontext = EVP_MD_CTX_new();
    EVP_DigestInit_ex(kontext, EVP_sha256(), nullptr);
    // Reading in pieces of 1,048,576 bytes keeps memory use the same for files of any size.
    constexpr size_t stueck = 1 << 20;
    std::vector<unsigned char> puffer(stueck);
    for (;;) {
        const ssize_t gelesen = ::read(datei, puffer.data(), stueck);
        // A signal interrupted the read before any data arrived, so the same piece is requested
        // again.
        if (gelesen < 0 && errno == EINTR) continue;
        // A failing read ends the file like its end.
        if (gelesen <= 0) break;
        EVP_DigestUpdate(kontext, puffer.data(), static_cast<size_t>(gelesen));
    }
    ::close(datei);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int laenge = 0;
    // laenge becomes 32 for SHA-256, while the buffer has room for the longest digest OpenSSL
    // supports. The loop below must therefore run to laenge and not over the whole array.
    EVP_DigestFinal_ex(kontext, digest, &laenge);
    EVP_MD_CTX_free(kontext);
    static constexpr char ziffern[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < laenge; ++i) {
        // The high half comes first: the byte 0xAF gives "af".
        text.push_back(ziffern[digest[i] >> 4]);
        text.push_back(ziffern[digest[i] & 0xF]);
    }
    return text;
}

// Searches the listed assets apart from stock ones, publishes the groups and refreshes the view.
// Hashing can take long, so it runs in the background on a copy of the list.
void AssetLibraryViewModel::findeDubletten(Fertig fertig) {
    if (!store_) {
        if (fertig) fertig();
        return;
    }
    std::vector<Asset> kandidaten;
    for (const auto& asset : assets.value())
        if (asset.source != AssetSource::bundle) kandidaten.push_back(asset);
    auto store = store_;
    imHintergrund(
        [store, kandidaten = std::move(kandidaten)]() mutable {
            return asset_library_stapel::gruppiere(std::move(kandidaten), *store);
        },
        [fertig = std::move(fertig)](AssetLibraryViewModel& vm, std::vector<std::vector<Asset>> gruppen) {
            // Both counts are taken before gruppen is moved away below. Groups of 3 and 2 give
            // anzahl 2 and mitglieder 5.
            int64_t mitglieder = 0;
            for (const auto& gruppe : gruppen)
                mitglieder += static_cast<int64_t>(gruppe.size());
            const auto anzahl = static_cast<int64_t>(gruppen.size());
            vm.dublettenGruppen.set(std::move(gruppen));
            if (anzahl > 0)
                vm.hinweis.set(
                    asset_library_texte::text("assetLibrary.dubletten.gefunden", anzahl, mitglieder));
            else
                vm.hinweis.set(asset_library_texte::text("assetLibrary.dubletten.keine"));
            // With no groups, a duplicates-only view would have nothing to show. The switch is
            // turned off before applyFilter so that the new value is in effect there.
            if (anzahl == 0) vm.nurDubletten.set(false);
            vm.applyFilter();
            if (fertig) fertig();
        });
}

} // namespace kelvo::assets

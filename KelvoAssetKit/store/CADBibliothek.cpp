/*
 * Stores CAD library entries as JSON payload files and uses the asset store as their index. Saving
 * validates the references and the target path, writes the payload, and then records the asset row
 * and the collection membership in one transaction. Reading takes the entry's content from the
 * payload alone; the database route finds payloads through asset rows, the folder route by listing
 * the directory. Models and images copied in share that folder, and entries refer to them by plain
 * file name. Writes raise errors to the caller, whereas the list readers skip what they cannot
 * read.
 */
#include "KelvoAssetKit/store/CADBibliothek.hpp"

#include "KelvoAssetKit/AssetLog.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/RegularFile.hpp"

#include <unicode/ucol.h>

#include <sys/stat.h>

#include <algorithm>

namespace kelvo::assets {

using json::JSONObject;
using json::JSONValue;

namespace {

// The noreturn mark matters to the helpers below: after a failed type check they dereference the
// pointer with no further branch.
[[noreturn]] void fremd(std::string_view key) {
    throw CADBibliothekError(CADBibliothekError::Kind::payloadFremd,
                             "Bibliothekseintrag hat einen falschen Wert unter " + std::string(key) + ".");
}

// Treats a key that is absent and a key set to JSON null alike, so both lead to the caller's
// default.
const JSONValue* member(const JSONObject& o, std::string_view key) {
    const auto* v = o.get(key);
    return v && !v->isNull() ? v : nullptr;
}

// The fallback applies only to an absent value. A number or list under the key throws, so a
// foreign payload is not quietly read as an entry with default text.
std::string textAt(const JSONObject& o, std::string_view key, std::string fallback) {
    const auto* v = member(o, key);
    if (!v) return fallback;
    const auto* s = v->asString();
    if (!s) fremd(key);
    return *s;
}

// Absence is tested first because textAt would turn it into an empty string. A stored empty string
// stays present and empty.
std::optional<std::string> optionalTextAt(const JSONObject& o, std::string_view key) {
    if (!member(o, key)) return std::nullopt;
    return textAt(o, key, "");
}

// Rejects both a value that is no number and a number that cannot be converted to a double.
std::optional<double> optionalNumberAt(const JSONObject& o, std::string_view key) {
    const auto* v = member(o, key);
    if (!v) return std::nullopt;
    const auto* n = v->asNumber();
    auto d = n ? n->parsedDouble() : std::nullopt;
    if (!d) fremd(key);
    return d;
}

// An entry's payload is a few kilobytes; a file copied in (a model, an image) may be large, not endless.
constexpr std::size_t maxPayloadBytes = 16u << 20;
// 1u << 30 is 1,073,741,824 bytes. It applies to the files copied by dateiAblegen, which are held
// in memory as a whole; payloads use the default of 16u << 20, or 16,777,216 bytes.
constexpr std::size_t maxDateiBytes = 1u << 30;

// A FIFO, a device or a folder under a payload's name is neither waited on nor read without end.
std::optional<std::string> readFile(const std::filesystem::path& file,
                                    std::size_t maxBytes = maxPayloadBytes) {
    return kelvo::platform::RegularFile::readText(file, maxBytes);
}

bool istVerweis(const std::filesystem::path& path) {
    struct stat info {};
    // lstat looks at the link itself, where stat would follow it and report the file behind it. A
    // path that does not exist is no link, so the first write of a file passes.
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A file the store writes must land in its folder: a file that is a link would carry the write out
// of the store (and replace whatever the link names).
void pruefeDateiImOrdner(const std::filesystem::path& ordner, const std::filesystem::path& datei) {
    if (istVerweis(datei))
        throw CADBibliothekError(CADBibliothekError::Kind::verweisInAblage,
                                 "Bibliotheksablage folgt keinem symbolischen Verweis: " + datei.string());
    // Both sides go through AtomicFile::target so that the folder and the file's parent are
    // compared in the same form.
    if (kelvo::platform::AtomicFile::target(datei).parent_path() !=
        kelvo::platform::AtomicFile::target(ordner))
        throw CADBibliothekError(CADBibliothekError::Kind::verweisInAblage,
                                 "Bibliotheksdatei läge außerhalb der Ablage: " + datei.string());
}

// The payload folder is the store's own: it may not be a link either.
void pruefeAblageZiel(const std::filesystem::path& ordner, const std::filesystem::path& datei) {
    // This test is kept out of pruefeDateiImOrdner because bestandOeffnen calls that function for
    // the user's own folder, which may be a link.
    if (istVerweis(ordner))
        throw CADBibliothekError(CADBibliothekError::Kind::verweisInAblage,
                                 "Bibliotheksablage folgt keinem symbolischen Verweis: " + ordner.string());
    pruefeDateiImOrdner(ordner, datei);
}

// Turns a parse error or a wrongly typed field into an empty result, so that one bad payload does
// not end the listing of the others.
std::optional<CADBibliothekEintrag> decode(const std::string& content) {
    try {
        return CADBibliothekEintrag::fromJSON(JSONValue::parse(content));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Case-insensitive, locale-aware order of the user's locale; stable for equal names.
void sortiereNachName(std::vector<CADBibliothekEintrag>& eintraege) {
    UErrorCode status = U_ZERO_ERROR;
    // A null locale selects ICU's default locale.
    UCollator* collator = ucol_open(nullptr, &status);
    if (U_FAILURE(status) || !collator) {
        // Without a collator the names are compared byte by byte. This order is case-sensitive:
        // "Zange" comes before "apfel".
        std::stable_sort(eintraege.begin(), eintraege.end(),
                         [](const auto& a, const auto& b) { return a.name < b.name; });
        return;
    }
    // Secondary strength ignores case but still tells accents apart: "Regal" and "regal" are equal
    // and keep their previous order, while "e" and "é" differ.
    ucol_setStrength(collator, UCOL_SECONDARY);
    std::stable_sort(eintraege.begin(), eintraege.end(), [&](const auto& a, const auto& b) {
        // Needs a fresh status for each comparison, because ICU functions do nothing when they are
        // handed a status that already holds a failure.
        UErrorCode s = U_ZERO_ERROR;
        return ucol_strcollUTF8(collator, a.name.data(), static_cast<int32_t>(a.name.size()), b.name.data(),
                                static_cast<int32_t>(b.name.size()), &s) == UCOL_LESS;
    });
    ucol_close(collator);
}

// An absent or empty reference passes and means that the entry has no such file. Callers that need
// a real name must test for empty themselves, as dateiAblegen does.
void pruefeReferenz(const std::optional<std::string>& referenz) {
    if (referenz && !referenz->empty() && !CADBibliothek::istEinfacherDateiname(*referenz))
        throw CADBibliothekError(CADBibliothekError::Kind::ungueltigeReferenz,
                                 "Bibliotheksdatei muss ein einfacher Dateiname sein: " + *referenz);
}

} // namespace

CADBibliothekEintrag::CADBibliothekEintrag(UUID id, std::string name, std::string symbolId,
                                           double drehungGrad, double skalierung,
                                           std::optional<std::string> darstellung3DReferenz,
                                           std::optional<std::string> wandAnsichtReferenz,
                                           std::vector<std::string> stichworte, std::string beschreibung,
                                           std::optional<double> materialKachelGroesseMm)
    : id(id)
    , name(std::move(name))
    , symbolId(std::move(symbolId))
    , drehungGrad(drehungGrad)
    , skalierung(skalierung)
    , darstellung3DReferenz(std::move(darstellung3DReferenz))
    , wandAnsichtReferenz(std::move(wandAnsichtReferenz))
    , stichworte(std::move(stichworte))
    , beschreibung(std::move(beschreibung))
    , materialKachelGroesseMm(materialKachelGroesseMm) {}

JSONValue CADBibliothekEintrag::toJSON() const {
    JSONObject o;
    o.set("beschreibung", JSONValue(beschreibung));
    // An absent reference is left out, not written as null. fromJSON returns nullopt for either
    // form, so the entry survives a round trip.
    if (darstellung3DReferenz) o.set("darstellung3DReferenz", JSONValue(*darstellung3DReferenz));
    o.set("drehungGrad", JSONValue::number(drehungGrad));
    o.set("id", JSONValue(id.uuidString()));
    if (materialKachelGroesseMm)
        o.set("materialKachelGroesseMm", JSONValue::number(*materialKachelGroesseMm));
    o.set("name", JSONValue(name));
    o.set("skalierung", JSONValue::number(skalierung));
    o.set("stichworte", coding::textsValue(stichworte));
    o.set("symbolId", JSONValue(symbolId));
    if (wandAnsichtReferenz) o.set("wandAnsichtReferenz", JSONValue(*wandAnsichtReferenz));
    return JSONValue(std::move(o));
}

CADBibliothekEintrag CADBibliothekEintrag::fromJSON(const JSONValue& value) {
    const auto* o = value.asObject();
    if (!o) fremd("(Wurzel)");
    // Sets the reader's defaults before any key is looked at. An empty object gives rotation 0,
    // scale 1 and a random id, so a payload without an id gets a different one each time it is
    // read.
    CADBibliothekEintrag e(UUID::generate(), "", "", 0, 1, std::nullopt, std::nullopt, {}, "", std::nullopt);
    if (const auto* v = member(*o, "id")) {
        const auto* s = v->asString();
        auto parsed = s ? UUID::parse(*s) : std::nullopt;
        if (!parsed) fremd("id");
        e.id = *parsed;
    }
    e.name = textAt(*o, "name", "");
    e.symbolId = textAt(*o, "symbolId", "");
    e.drehungGrad = optionalNumberAt(*o, "drehungGrad").value_or(0);
    // The default covers a missing scale only; a stored 0 remains 0.
    e.skalierung = optionalNumberAt(*o, "skalierung").value_or(1);
    e.darstellung3DReferenz = optionalTextAt(*o, "darstellung3DReferenz");
    e.wandAnsichtReferenz = optionalTextAt(*o, "wandAnsichtReferenz");
    if (const auto* v = member(*o, "stichworte")) {
        const auto* array = v->asArray();
        if (!array) fremd("stichworte");
        for (const auto& element : *array) {
            // Elements are checked strictly: a single null or number in the list rejects the whole
            // payload.
            const auto* s = element.asString();
            if (!s) fremd("stichworte");
            e.stichworte.push_back(*s);
        }
    }
    e.beschreibung = textAt(*o, "beschreibung", "");
    e.materialKachelGroesseMm = optionalNumberAt(*o, "materialKachelGroesseMm");
    return e;
}

CADBibliothek::CADBibliothek(std::shared_ptr<AssetStore> store, std::filesystem::path ablageOrdner)
    : store_(std::move(store))
    , ablageOrdner_(std::move(ablageOrdner)) {}

CADBibliothek CADBibliothek::bestandOeffnen(const std::filesystem::path& verzeichnis) {
    std::error_code ec;
    // An absolute path keeps the store and the payload locations, which are saved in asset rows,
    // independent of later changes to the working directory.
    auto folder = std::filesystem::absolute(verzeichnis, ec);
    if (ec) folder = verzeichnis;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        throw CADBibliothekError(CADBibliothekError::Kind::ordnerNichtAnlegbar,
                                 "Bibliotheksordner ließ sich nicht anlegen: " + folder.string());
    // The database and the files SQLite keeps beside it are written like the payloads; the folder
    // itself is the user's choice and may be a link.
    const std::string datenbank = AssetStore::databaseFileName;
    // The empty suffix stands for the database file itself. The loop must finish before AssetStore
    // is constructed, since opening the database may already create or write these files.
    for (const char* endung : {"", "-journal", "-wal", "-shm"})
        pruefeDateiImOrdner(folder, folder / (datenbank + endung));
    auto store = std::make_shared<AssetStore>(folder / datenbank);
    return CADBibliothek(std::move(store), folder / ablageOrdnerName);
}

bool CADBibliothek::istEinfacherDateiname(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is given explicitly because the set ends in a NUL, at which a plain string
    // literal would be cut off. "stuhl.obj" passes, "modelle/stuhl.obj" does not.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void CADBibliothek::speichern(const CADBibliothekEintrag& eintrag) const {
    pruefeReferenz(eintrag.darstellung3DReferenz);
    pruefeReferenz(eintrag.wandAnsichtReferenz);
    std::error_code ec;
    std::filesystem::create_directories(ablageOrdner_, ec);
    if (ec)
        throw CADBibliothekError(CADBibliothekError::Kind::ordnerNichtAnlegbar,
                                 "Bibliotheksordner ließ sich nicht anlegen: " + ablageOrdner_.string());
    // The file name comes from the id, so saving an entry again replaces its own payload, and
    // renaming the entry does not leave a second file behind.
    auto payload = ablageOrdner_ / (eintrag.id.uuidString() + ".json");
    // Still needed after create_directories, which accepts a link to an existing folder without an
    // error.
    pruefeAblageZiel(ablageOrdner_, payload);
    // The payload comes before the database, so a committed row has a file to point to. If the
    // transaction then fails, the new payload stays on disk: eintraegeSynchron sees it, while
    // eintraege depends on the row. The JSON is built before write is entered, so an entry that
    // cannot be serialized leaves an earlier payload intact.
    kelvo::platform::AtomicFile::write(payload, eintrag.toJSON().serialized(true) + "\n");

    auto now = assetNow();
    AssetMetadata metadata;
    // This format marks the row as a library entry. eintraege and eintrag ignore rows with any
    // other format.
    metadata.format = payloadFormat;
    Asset row(eintrag.id, eintrag.name, payload, AssetType::other, AssetSource::local, {std::string(tag)},
              std::move(metadata), now, now, AssetSyncStatus::local);

    // One transaction, so concurrent saves (threads or processes) never lose an id of the collection.
    store_->inTransaction([&] {
        // Only the creation time and the source are carried over from an earlier row; everything
        // else, the sync status included, is set anew.
        if (auto existing = store_->asset(eintrag.id)) {
            row.createdAt = existing->createdAt;
            row.source = existing->source;
        }
        store_->save(row);
        std::optional<AssetCollection> sammlung;
        // The collection is recognised by its name, and the first match is used. Reading it inside
        // the transaction is what keeps another writer's id from being overwritten by a stale
        // list.
        for (auto& c : store_->allCollections())
            if (c.name == kollektionsSchluessel) {
                sammlung = std::move(c);
                break;
            }
        if (!sammlung)
            sammlung = AssetCollection{UUID::generate(), kollektionsSchluessel, {}, std::nullopt, now, now};
        // Keeps each id in the collection once. Saving a known entry again changes neither the
        // list nor its modification time.
        if (std::find(sammlung->assetIDs.begin(), sammlung->assetIDs.end(), eintrag.id) ==
            sammlung->assetIDs.end()) {
            sammlung->assetIDs.push_back(eintrag.id);
            sammlung->modifiedAt = now;
        }
        store_->save(*sammlung);
    });
    assetLog(AssetLogLevel::action, "cad_bibliothek_gespeichert", {{"symbol", eintrag.symbolId}});
}

std::vector<CADBibliothekEintrag> CADBibliothek::eintraege() const {
    std::vector<CADBibliothekEintrag> out;
    // The store may hold assets of other kinds, so all rows are read and filtered by format. Each
    // payload is opened at the row's url, not at a path derived from the folder, and the name used
    // for sorting is the one inside the payload.
    for (const auto& row : store_->allAssets()) {
        if (row.metadata.format != payloadFormat) continue;
        auto content = readFile(row.url);
        if (!content) {
            assetLog(AssetLogLevel::error, "cad_bibliothek_payload_fehlt", {{"asset", row.id.uuidString()}});
            continue;
        }
        auto decoded = decode(*content);
        if (!decoded) {
            assetLog(AssetLogLevel::error, "cad_bibliothek_payload_fremd", {{"asset", row.id.uuidString()}});
            continue;
        }
        out.push_back(std::move(*decoded));
    }
    sortiereNachName(out);
    return out;
}

// Does not ask the database, so it also returns payloads that have no asset row. Unreadable files
// are passed over without a log message, unlike in eintraege.
std::vector<CADBibliothekEintrag> CADBibliothek::eintraegeSynchron() const {
    std::vector<CADBibliothekEintrag> out;
    std::error_code ec;
    std::filesystem::directory_iterator it(ablageOrdner_, ec);
    // The folder is made on the first save, so a library without entries ends here with an empty
    // list.
    if (ec) return out;
    // The error_code form of increment does not throw. If listing fails midway, the entries read
    // so far are still sorted and returned.
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const auto& path = it->path();
        // Copied models and images lie in the same folder and are sorted out here. The comparison
        // is case-sensitive, so a file ending in ".JSON" is skipped.
        if (path.extension() != ".json") continue;
        auto content = readFile(path);
        if (!content) continue;
        if (auto decoded = decode(*content)) out.push_back(std::move(*decoded));
    }
    sortiereNachName(out);
    return out;
}

// A row of another format counts as absent, so the file of an unrelated asset is not parsed as an
// entry. Unlike eintraege, a missing or undecodable payload is not logged.
std::optional<CADBibliothekEintrag> CADBibliothek::eintrag(const UUID& id) const {
    auto row = store_->asset(id);
    if (!row || row->metadata.format != payloadFormat) return std::nullopt;
    auto content = readFile(row->url);
    if (!content) return std::nullopt;
    return decode(*content);
}

std::string CADBibliothek::dateiAblegen(const std::filesystem::path& quelle,
                                        std::string_view dateiname) const {
    std::string name(dateiname);
    pruefeReferenz(name);
    // pruefeReferenz lets an empty name through because a reference may be empty; a file to be
    // written needs a name.
    if (name.empty())
        throw CADBibliothekError(CADBibliothekError::Kind::ungueltigeReferenz,
                                 "Bibliotheksdatei ohne Namen.");
    // The source is read completely before the target is touched, so an unreadable or oversized
    // source leaves an earlier copy under this name unchanged.
    auto content = readFile(quelle, maxDateiBytes);
    if (!content)
        throw CADBibliothekError(CADBibliothekError::Kind::dateiNichtLesbar,
                                 "Datei ließ sich nicht lesen: " + quelle.string());
    std::error_code ec;
    std::filesystem::create_directories(ablageOrdner_, ec);
    if (ec)
        throw CADBibliothekError(CADBibliothekError::Kind::ordnerNichtAnlegbar,
                                 "Bibliotheksordner ließ sich nicht anlegen: " + ablageOrdner_.string());
    pruefeAblageZiel(ablageOrdner_, ablageOrdner_ / name);
    kelvo::platform::AtomicFile::write(ablageOrdner_ / name, *content);
    return name;
}

std::optional<std::filesystem::path>
CADBibliothek::payloadDatei(const std::optional<std::string>& referenz) const {
    // Checks the name again because fromJSON accepts any text as a reference. A payload that names
    // "../plan.obj" gets no path here, so the lookup stays inside the payload folder.
    if (!referenz || !istEinfacherDateiname(*referenz)) return std::nullopt;
    auto file = ablageOrdner_ / *referenz;
    std::error_code ec;
    // Existence holds for the moment of this check only; callers must still expect opening the
    // file to fail.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    return file;
}

// An empty result can mean no reference, a name that is not plain, or a file that is not there;
// the caller cannot tell these apart.
std::optional<std::filesystem::path>
CADBibliothek::darstellung3DDatei(const CADBibliothekEintrag& eintrag) const {
    return payloadDatei(eintrag.darstellung3DReferenz);
}

std::optional<std::filesystem::path>
CADBibliothek::wandAnsichtDatei(const CADBibliothekEintrag& eintrag) const {
    return payloadDatei(eintrag.wandAnsichtReferenz);
}

} // namespace kelvo::assets

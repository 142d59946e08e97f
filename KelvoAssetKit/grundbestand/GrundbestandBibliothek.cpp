/*
 * Serves a read-only catalogue of stock elements from a resource bundle and keeps the user's
 * favourites and recently used ids in a small JSON state file. A catalogue is parsed and checked
 * before it replaces the published one, and readers work on the shared immutable snapshot they
 * picked up. Pictures go from id to catalogue entry, then through a renderer, a bundled preview or
 * the element's own tree, and can end as PNG files in a cache folder for the image cache. One
 * mutex guards the state. Observers and the log are called after it is released, so they may call
 * back in.
 */
#include "KelvoAssetKit/grundbestand/GrundbestandBibliothek.hpp"

#include "KelvoAssetKit/rendering/KelvoShowRenderer.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UnicodeNormalization.hpp"
#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/Locale.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

#include <openssl/evp.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

namespace kelvo::assets {

namespace fs = std::filesystem;

namespace {

using json::JSONValue;

const ui::DesignTokens::KelvoColor kWeiss{1, 1, 1, 1};
constexpr std::string_view kOrdner = "Grundbestand";

// The array's 32 bytes are exactly the length of a SHA-256 digest, so EVP_Digest fills it to the
// end; laenge only receives that length.
std::array<unsigned char, 32> sha256(std::string_view bytes) {
    std::array<unsigned char, 32> digest{};
    unsigned int laenge = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &laenge, EVP_sha256(), nullptr);
    return digest;
}

// Ids and favourites sort by the UTF-8 bytes of their NFC forms (code point order); ids that are only
// canonically equal fall back to their own bytes, so the order never depends on the file's.
bool textVor(const std::string& a, const std::string& b) {
    const std::string na = platform::UnicodeNormalization::nfc(a),
                      nb = platform::UnicodeNormalization::nfc(b);
    return na != nb ? na < nb : a < b;
}

// Gives the same order as textVor, but composes each text once instead of at every comparison: the
// pairs compare by NFC form first and by the original bytes second. The original spelling is
// returned, not the composed one.
std::vector<std::string> sortiert(std::vector<std::string> texte) {
    std::vector<std::pair<std::string, std::string>> schluessel;
    schluessel.reserve(texte.size());
    // std::move(t) is only a cast here; the text moves when the pair is built, after nfc(t) has
    // already read it.
    for (auto& t : texte)
        schluessel.emplace_back(platform::UnicodeNormalization::nfc(t), std::move(t));
    std::sort(schluessel.begin(), schluessel.end());
    std::vector<std::string> aus;
    aus.reserve(schluessel.size());
    for (auto& [nfc, t] : schluessel)
        aus.push_back(std::move(t));
    return aus;
}

// An id names files: anything that is no plain file name finds none, so no id reaches outside its folder.
bool dateiName(std::string_view name) {
    // "a.b" passes, while "a/b", ".." and a name with an embedded zero byte are refused. The zero
    // byte matters because the system's file calls would end the path there and open a different
    // name.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// The error_code overload turns a missing file or a denied folder into false instead of an
// exception. Symbolic links are followed, so a link to a regular file counts.
bool istDatei(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Throws std::filesystem::filesystem_error when the file cannot be read whole.
std::string leseDatei(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw fs::filesystem_error("cannot open", p, std::error_code(errno, std::generic_category()));
    // An empty file inserts no characters and sets failbit on the string stream only, so it
    // returns an empty text and not an error. That is why the check below asks the input stream.
    std::ostringstream inhalt;
    inhalt << in.rdbuf();
    if (in.bad()) throw fs::filesystem_error("cannot read", p, std::error_code(EIO, std::generic_category()));
    return std::move(inhalt).str();
}

// For callers to whom a missing and an unreadable file are the same. An empty file still gives an
// engaged, empty string.
std::optional<std::string> leseDateiOderNichts(const fs::path& p) {
    try {
        return leseDatei(p);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The component whose failure it is, for the log's "errorDomain".
std::string fehlerDomaene(const std::exception& fehler) {
    // filesystem_error derives from system_error, so it has to be asked first; further down it
    // would be reported under its error category's name.
    if (dynamic_cast<const fs::filesystem_error*>(&fehler)) return "std::filesystem";
    if (dynamic_cast<const JSONValue::ParseError*>(&fehler)) return "KelvoJSON";
    if (const auto* k = asKelvoError(fehler)) return std::string(k->component());
    if (const auto* s = dynamic_cast<const std::system_error*>(&fehler)) return s->code().category().name();
    return "unknown";
}

// Texts are compared by their composed forms: a name stored with a combining accent is found by the same
// letter typed as one character, and the other way round.
bool enthaelt(const std::string& text, const std::string& suchForm) {
    // Only the text is converted here. suchForm must arrive already lower-cased and in NFC, as
    // suche() prepares it, or equal words would not match.
    return platform::UnicodeNormalization::nfc(platform::UnicodeText::lowercased(text)).find(suchForm) !=
           std::string::npos;
}

// Tab and Unicode's space separators, among them the no-break space U+00A0. Line breaks are not
// included, so suchForm() leaves them in place.
bool horizontalerRaum(UChar32 c) {
    return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR;
}

// A log entry prepared under the lock and written by melde() once the lock is free.
struct LogZeile {
    std::string meldung;
    diagnostics::LogDetails details;
};

} // namespace

// The library's whole state. `lock` guards the index, favourites, recent list, error, parsed
// trees, generation and renderer. It is not recursive: a method that takes it, such as aktuell()
// or eintrag(), must not be called while it is held.
struct GrundbestandBibliothek::State {
    // Bundle and state path are set in the constructor and not changed afterwards, which is why
    // they are read without the lock.
    ui::BundlePtr bundle;
    fs::path zustandURL;

    mutable std::mutex lock;
    // Replaced as a whole, never edited in place. A reader copies the pointer under the lock and
    // can then walk the catalogue without it, even while lade() publishes another. Null until a
    // catalogue has been accepted.
    std::shared_ptr<const GrundbestandIndex> index;
    std::set<std::string> favoriten;
    // Newest first, each id once after merkeVerwendet() has moved it.
    std::vector<std::string> zuletzt;
    std::optional<GrundbestandFehler> fehler;
    // Element trees already parsed, by id, for the current catalogue. Misses and parse failures
    // are not remembered, so those are tried again on the next request. The transparent comparator
    // allows a lookup by string_view without building a string.
    std::map<std::string, KelvoShowElement, std::less<>> definitionen;
    // One higher with every accepted catalogue, so a tree read meanwhile is not kept for the new one.
    std::uint64_t generation = 0;
    Renderer renderer;

    // The observer list has a mutex of its own, and the two are never held together. It is shared
    // so that a subscription can hold it weakly: cancelling one after the library is gone finds
    // nothing and does nothing.
    struct Beobachter {
        std::mutex lock;
        std::vector<std::pair<std::uint64_t, std::function<void(const Aenderung&)>>> liste;
        std::uint64_t naechste = 1;
    };
    std::shared_ptr<Beobachter> beobachter = std::make_shared<Beobachter>();

    // A resource in the bundle's folder `ordner`, with or without the fallback to the bundle's top level.
    std::optional<fs::path> resource(std::string_view ordner, std::string_view name, std::string_view endung,
                                     bool auchOben) const {
        // The name is checked before it becomes part of a path. With ordner
        // "Grundbestand/thumbnails", name "x" and ending "png" the candidates are
        // Grundbestand/thumbnails/x.png and then, if auchOben is set, x.png at the top of the
        // bundle.
        if (!bundle || !dateiName(name)) return std::nullopt;
        const std::string datei = std::string(name) + "." + std::string(endung);
        if (fs::path p = bundle->path() / fs::path(std::string(ordner)) / datei; istDatei(p)) return p;
        if (auchOben)
            if (fs::path p = bundle->path() / datei; istDatei(p)) return p;
        return std::nullopt;
    }

    std::optional<fs::path> vorschauDatei(const GrundbestandElement& e) const {
        const bool vorlage = e.art() == GrundbestandArt::vorlage;
        return resource(vorlage ? "Grundbestand/vorschau" : "Grundbestand/thumbnails", e.kennung, "png",
                        true);
    }

    // With `lock` held.
    GrundbestandIndex ladeIndex() {
        std::optional<fs::path> datei = resource(kOrdner, "index", "json", true);
        if (!datei) throw GrundbestandFehler::katalogFehlt();
        // Read and decode failures pass on as they are.
        GrundbestandIndex neu = GrundbestandIndex::fromJSON(JSONValue::parse(leseDatei(*datei)));
        // Checked before the count and the checksum, so a catalogue of another version is reported
        // as such and not as a damaged one.
        if (neu.version != indexVersion) throw GrundbestandFehler::versionUnbekannt(neu.version);
        return neu;
    }

    // With `lock` held: what changed and what to log once the lock is released.
    std::pair<Aenderung, std::optional<LogZeile>> ladeGesperrt() {
        Aenderung a;
        try {
            // Everything that can reject the catalogue runs on the local copy. A failed load
            // therefore leaves the previous index, its parsed trees and the generation as they
            // were and changes only `fehler`.
            GrundbestandIndex neu = ladeIndex();
            pruefe(neu);
            fehler.reset();
            index = std::make_shared<const GrundbestandIndex>(std::move(neu));
            // The cached trees belong to the catalogue just replaced. Clearing them and raising
            // the generation must happen under the same lock as the swap, because definition()
            // compares the generation to decide whether its tree still belongs.
            definitionen.clear();
            ++generation;
            a.index = a.fehler = true;
            return {a, std::nullopt};
        } catch (const GrundbestandFehler& f) {
            fehler = f;
            a.fehler = true;
            return {a, LogZeile{"Grundbestand-Katalog nicht übernommen", {{"grund", f.description()}}}};
        } catch (const std::exception& f) {
            // Read, parse and decode failures all appear to callers as katalogFehlt; the component
            // that really failed is named only in the log.
            fehler = GrundbestandFehler::katalogFehlt();
            a.fehler = true;
            return {a, LogZeile{"Grundbestand-Katalog nicht lesbar", {{"errorDomain", fehlerDomaene(f)}}}};
        }
    }

    // Compares the number of entries with the number the catalogue itself states, then the
    // checksum over the ids. With 3 stated and 2 present it throws anzahlWeichtAb(3, 2) and does
    // not reach the checksum. Only ids are hashed, so changed names or keywords do not show here.
    static void pruefe(const GrundbestandIndex& i) {
        const auto gefunden = static_cast<std::int64_t>(i.elemente.size());
        if (gefunden != i.erwarteteAnzahl)
            throw GrundbestandFehler::anzahlWeichtAb(i.erwarteteAnzahl, gefunden);
        std::vector<std::string> kennungen;
        kennungen.reserve(i.elemente.size());
        for (const auto& e : i.elemente)
            kennungen.push_back(e.kennung);
        if (pruefsumme(kennungen) != i.gutKennungenSHA256) throw GrundbestandFehler::pruefsummeWeichtAb();
    }

    // With `lock` held. Failures leave the state changed in memory only, without a message.
    void speichereZustand() const {
        std::vector<std::string> fav(favoriten.begin(), favoriten.end());
        // The set is ordered by raw bytes; sorting by textVor writes the favourites in NFC order.
        // The recent list keeps its own order, since position is its meaning.
        std::sort(fav.begin(), fav.end(), textVor);
        json::JSONArray favJSON, zuletztJSON;
        for (const auto& f : fav)
            favJSON.push_back(JSONValue(f));
        for (const auto& z : zuletzt)
            zuletztJSON.push_back(JSONValue(z));
        std::string bytes;
        try {
            bytes = JSONValue(json::JSONObject{{"favoriten", std::move(favJSON)},
                                               {"zuletzt", std::move(zuletztJSON)}})
                        .serialized();
        } catch (const std::exception&) {
            return;
        }
        std::error_code ec;
        // The error is ignored on purpose: without the folder the write below fails too, and both
        // end in the same silent outcome.
        fs::create_directories(zustandURL.parent_path(), ec);
        try {
            platform::AtomicFile::write(zustandURL, bytes);
        } catch (const std::exception&) {
        }
    }

    // Called only from the constructor, before another thread can know the object, so it takes no
    // lock.
    void leseZustand() {
        const std::optional<std::string> text = leseDateiOderNichts(zustandURL);
        if (!text) return;
        try {
            const JSONValue wert = JSONValue::parse(*text);
            const json::JSONObject* o = wert.asObject();
            if (o == nullptr) return;
            // Gives nothing unless the value is an array made up of strings alone; one number
            // among them rejects the whole list.
            const auto texte = [](const JSONValue* v) -> std::optional<std::vector<std::string>> {
                if (v == nullptr || v->asArray() == nullptr) return std::nullopt;
                std::vector<std::string> aus;
                for (const JSONValue& t : *v->asArray()) {
                    if (t.asString() == nullptr) return std::nullopt;
                    aus.emplace_back(*t.asString());
                }
                return aus;
            };
            const auto fav = texte(o->get("favoriten"));
            const auto zul = texte(o->get("zuletzt"));
            // Both lists or neither: if one is missing or malformed, the library starts with both
            // empty. Ids are not compared with the catalogue, which is not loaded yet at this
            // point.
            if (!fav || !zul) return;
            favoriten = std::set<std::string>(fav->begin(), fav->end());
            zuletzt = *zul;
        } catch (const std::exception&) {
            // An unreadable state file is no state at all.
        }
    }

    // Must be called without `lock`. The log line is written even when nothing changed; observers
    // hear only of a change with at least one flag set.
    void melde(const Aenderung& a, const std::optional<LogZeile>& log = std::nullopt) const {
        if (log) diagnostics::KelvoLog::shared().error(log->meldung, log->details);
        if (!a.index && !a.favoriten && !a.zuletzt && !a.fehler) return;
        // The functions are copied so that they run without the list's mutex: an observer may
        // subscribe, cancel or query the library from inside its call. One that is cancelled
        // during the round can still receive this change.
        std::vector<std::function<void(const Aenderung&)>> aufrufe;
        {
            std::lock_guard g(beobachter->lock);
            for (const auto& [id, f] : beobachter->liste)
                aufrufe.push_back(f);
        }
        for (const auto& f : aufrufe)
            f(a);
    }

    std::shared_ptr<const GrundbestandIndex> aktuell() const {
        std::lock_guard g(lock);
        return index;
    }

    // Linear search through the current snapshot. The entry is returned as a copy, so it outlives
    // a catalogue change. Without a catalogue no id is known.
    std::optional<GrundbestandElement> eintrag(std::string_view kennung) const {
        const auto i = aktuell();
        if (!i) return std::nullopt;
        for (const auto& e : i->elemente)
            if (e.kennung == kennung) return e;
        return std::nullopt;
    }
};

// Reads the saved favourites and recent ids but not the catalogue; that comes with lade() or the
// first kennung() lookup. An empty renderer means einbettungsBild() draws by itself.
GrundbestandBibliothek::GrundbestandBibliothek(ui::BundlePtr bundle, fs::path zustandURL, Renderer renderer)
    : state_(std::make_unique<State>()) {
    state_->bundle = std::move(bundle);
    state_->zustandURL = std::move(zustandURL);
    state_->renderer = std::move(renderer);
    state_->leseZustand();
}

GrundbestandBibliothek::GrundbestandBibliothek()
    : GrundbestandBibliothek(standardZustandURL()) {}

GrundbestandBibliothek::GrundbestandBibliothek(fs::path zustandURL)
    : GrundbestandBibliothek(ui::L10n::registerRequiredModuleBundle(bundleName), std::move(zustandURL),
                             nullptr) {}

GrundbestandBibliothek::~GrundbestandBibliothek() = default;

GrundbestandBibliothek& GrundbestandBibliothek::shared() {
    // Never destroyed: the image cache's load threads may still ask it while static objects go at exit.
    static GrundbestandBibliothek* const instanz = new GrundbestandBibliothek();
    return *instanz;
}

fs::path GrundbestandBibliothek::standardZustandURL() {
    fs::path basis = platform::PlatformFolders::applicationSupport();
    // An empty answer means there is no such folder for this user; the state then goes below the
    // temporary folder instead of a relative path.
    if (basis.empty()) basis = fs::temp_directory_path();
    return basis / ui::SuiteNamespace::dataFolderName() / std::string(zustandDateiName);
}

fs::path GrundbestandBibliothek::einbettungsOrdner() {
    const fs::path caches = platform::PlatformFolders::caches();
    if (caches.empty()) return fs::temp_directory_path() / "grundbestand-bilder";
    return caches / std::string(bilderOrdnerName);
}

std::shared_ptr<const GrundbestandIndex> GrundbestandBibliothek::index() const {
    return state_->aktuell();
}

std::set<std::string> GrundbestandBibliothek::favoriten() const {
    std::lock_guard g(state_->lock);
    return state_->favoriten;
}

std::vector<std::string> GrundbestandBibliothek::zuletztVerwendet() const {
    std::lock_guard g(state_->lock);
    return state_->zuletzt;
}

std::optional<GrundbestandFehler> GrundbestandBibliothek::fehler() const {
    std::lock_guard g(state_->lock);
    return state_->fehler;
}

bool GrundbestandBibliothek::istGeladen() const {
    // Tells whether a catalogue is available, not whether the last load worked: after a failed
    // reload the earlier one stays, so this can be true while fehler() holds an error.
    return state_->aktuell() != nullptr;
}

std::vector<GrundbestandElement> GrundbestandBibliothek::elemente() const {
    const auto i = state_->aktuell();
    return i ? i->elemente : std::vector<GrundbestandElement>{};
}

std::vector<GrundbestandKategorie> GrundbestandBibliothek::kategorien() const {
    const auto i = state_->aktuell();
    return i ? i->kategorien : std::vector<GrundbestandKategorie>{};
}

const ui::BundlePtr& GrundbestandBibliothek::bundle() const {
    return state_->bundle;
}

const fs::path& GrundbestandBibliothek::zustandURL() const {
    return state_->zustandURL;
}

void GrundbestandBibliothek::setRenderer(Renderer renderer) {
    std::lock_guard g(state_->lock);
    state_->renderer = std::move(renderer);
}

reactive::Subscription GrundbestandBibliothek::beobachte(std::function<void(const Aenderung&)> observer) {
    auto& b = *state_->beobachter;
    std::lock_guard g(b.lock);
    const std::uint64_t id = b.naechste++;
    b.liste.emplace_back(id, std::move(observer));
    // The subscription keeps a weak reference and the number, not the function's position, because
    // positions shift when others cancel.
    std::weak_ptr<State::Beobachter> schwach = state_->beobachter;
    return reactive::Subscription([schwach, id] {
        if (auto liste = schwach.lock()) {
            std::lock_guard g(liste->lock);
            std::erase_if(liste->liste, [id](const auto& e) { return e.first == id; });
        }
    });
}

void GrundbestandBibliothek::lade() {
    // The lock is held through reading and checking, so two loads cannot interleave. It is
    // released before melde(), as observers usually query the library at once and would otherwise
    // block on it.
    std::unique_lock g(state_->lock);
    auto [aenderung, log] = state_->ladeGesperrt();
    g.unlock();
    state_->melde(aenderung, log);
}

void GrundbestandBibliothek::pruefeKonsistenz(const GrundbestandIndex* index) const {
    // Keeps the published catalogue alive for the length of the check, since `index` is only a raw
    // pointer into it. A null argument means the published one; if there is none, katalogFehlt is
    // thrown.
    std::shared_ptr<const GrundbestandIndex> veroeffentlicht;
    if (index == nullptr) {
        veroeffentlicht = state_->aktuell();
        index = veroeffentlicht.get();
    }
    if (index == nullptr) throw GrundbestandFehler::katalogFehlt();
    State::pruefe(*index);
}

// Independent of the order of the ids: {"b", "a"} and {"a", "b"} both hash the bytes "a\nb\n". The
// line feed after each id keeps {"ab", "c"} apart from {"a", "bc"}.
std::vector<std::string> GrundbestandBibliothek::pruefsumme(const std::vector<std::string>& kennungen) {
    std::string bytes;
    for (const auto& k : sortiert(kennungen)) {
        bytes += k;
        bytes += '\n';
    }
    static constexpr char ziffern[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char b : sha256(bytes)) {
        // High half first: the byte 0x5B becomes "5b".
        hex += ziffern[b >> 4];
        hex += ziffern[b & 0xF];
    }
    std::vector<std::string> stuecke;
    // The 32 digest bytes give 64 digits, so the loop runs once and the list has one entry; it is
    // a list because it is compared with the catalogue's own list.
    for (std::size_t i = 0; i < hex.size(); i += 64)
        stuecke.push_back(hex.substr(i, 64));
    return stuecke;
}

std::optional<GrundbestandElement> GrundbestandBibliothek::element(std::string_view kennung) const {
    return state_->eintrag(kennung);
}

std::vector<GrundbestandElement> GrundbestandBibliothek::elemente(std::string_view kategorie) const {
    std::vector<GrundbestandElement> aus;
    for (const auto& e : elemente())
        if (e.kategorie == kategorie) aus.push_back(e);
    return aus;
}

// Trims tabs and spaces from both ends and lower-cases the rest: "\t Blau Rot " becomes "blau
// rot". Inner spaces stay. The result is not yet composed; suche() does that.
std::string GrundbestandBibliothek::suchForm(std::string_view text) {
    // Made valid UTF-8 first, because the loops below step by whole characters and cut by byte
    // offset. A cut must fall between two characters.
    const std::string gueltig = platform::UnicodeText::validUTF8(text);
    const auto* s = reinterpret_cast<const uint8_t*>(gueltig.data());
    const auto laenge = static_cast<int32_t>(gueltig.size());
    int32_t anfang = 0;
    while (anfang < laenge) {
        int32_t i = anfang;
        UChar32 c;
        U8_NEXT(s, i, laenge, c);
        if (!horizontalerRaum(c)) break;
        anfang = i;
    }
    int32_t ende = laenge;
    while (ende > anfang) {
        int32_t i = ende;
        UChar32 c;
        // Moves i back to the start of the character before `ende`. `ende` follows only when that
        // character is a space, and it stops at `anfang`, so a text of spaces alone becomes empty
        // and not a negative length.
        U8_PREV(s, 0, i, c);
        if (!horizontalerRaum(c)) break;
        ende = i;
    }
    return platform::UnicodeText::lowercased(std::string_view(gueltig).substr(anfang, ende - anfang));
}

std::vector<GrundbestandElement> GrundbestandBibliothek::suche(std::string_view text) const {
    // Composed after lower-casing, in the same order as enthaelt() treats the stored texts, so
    // both sides have the same form.
    const std::string frage = platform::UnicodeNormalization::nfc(suchForm(text));
    std::vector<GrundbestandElement> alle = elemente();
    // An empty search filters nothing and returns the whole catalogue.
    if (frage.empty()) return alle;
    std::vector<GrundbestandElement> aus;
    for (auto& e : alle) {
        // Names and keywords of every language are searched, not only the current one. The keyword
        // loop ends at the first hit, and results keep the catalogue's order.
        bool treffer = std::any_of(e.namen.begin(), e.namen.end(),
                                   [&](const auto& n) { return enthaelt(n.second, frage); });
        for (auto it = e.schlagworte.begin(); !treffer && it != e.schlagworte.end(); ++it)
            treffer = std::any_of(it->second.begin(), it->second.end(),
                                  [&](const std::string& w) { return enthaelt(w, frage); });
        if (treffer) aus.push_back(std::move(e));
    }
    return aus;
}

std::string GrundbestandBibliothek::name(const GrundbestandElement& element, ui::AppLanguage sprache) {
    // A language without a code of its own takes the current locale's; if that is empty too,
    // German is used.
    std::string code = ui::AppLanguages::languageCode(sprache).value_or(ui::Locale::current().languageCode());
    if (code.empty()) code = "de";
    return element.name(code);
}

// Returns the parsed tree of an element, from the cache if possible. File access and parsing run
// without the lock, so two threads may read the same file at once; emplace then keeps the first
// tree and both callers get a valid one.
std::optional<KelvoShowElement> GrundbestandBibliothek::definition(std::string_view kennung) {
    std::shared_ptr<const GrundbestandIndex> i;
    std::uint64_t generation = 0;
    {
        std::lock_guard g(state_->lock);
        if (const auto it = state_->definitionen.find(kennung); it != state_->definitionen.end())
            return it->second;
        i = state_->index;
        generation = state_->generation;
    }
    // Ids beginning with "tpl-" have no tree here; einbettungsBild() uses the bundled preview for
    // templates. The id must also be in the snapshot, so a stray file in the folder is not served.
    if (!i || kennung.starts_with("tpl-")) return std::nullopt;
    if (std::none_of(i->elemente.begin(), i->elemente.end(),
                     [&](const auto& e) { return e.kennung == kennung; }))
        return std::nullopt;
    // No fallback to the top of the bundle, unlike previews and the catalogue: a JSON file of that
    // name there would not have to be an element.
    const std::optional<fs::path> datei = state_->resource("Grundbestand/elemente", kennung, "json", false);
    if (!datei) return std::nullopt;
    const std::optional<std::string> text = leseDateiOderNichts(*datei);
    if (!text) return std::nullopt;
    std::optional<KelvoShowElement> baum;
    try {
        baum = KelvoShowElement::parse(JSONValue::parse(*text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!baum) return std::nullopt;
    std::lock_guard g(state_->lock);
    // If a catalogue was accepted while the file was read, say generation 4 became 5, the tree is
    // returned to this caller but not cached for the new one.
    if (state_->generation == generation) state_->definitionen.emplace(std::string(kennung), *baum);
    return baum;
}

std::optional<platform::RGBAImage> GrundbestandBibliothek::vorschau(std::string_view kennung) const {
    const auto e = state_->eintrag(kennung);
    if (!e) return std::nullopt;
    const std::optional<fs::path> datei = state_->vorschauDatei(*e);
    if (!datei) return std::nullopt;
    try {
        return platform::ImageReader::decodeFile(*datei);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Picture bytes for an id, from the first source that applies: the renderer that was set, the
// preview file for a template, or the element's tree drawn here. An empty result from the set
// renderer is final and does not lead on to the others.
std::optional<std::string> GrundbestandBibliothek::einbettungsBild(std::string_view kennung, double groesse) {
    const auto e = state_->eintrag(kennung);
    if (!e) return std::nullopt;
    Renderer renderer;
    {
        // The function is copied and called without the lock. It may take long or ask the library
        // itself, and setRenderer() may replace it meanwhile.
        std::lock_guard g(state_->lock);
        renderer = state_->renderer;
    }
    try {
        if (renderer) return renderer(*e, groesse, kWeiss);
        if (e->art() == GrundbestandArt::vorlage) {
            const std::optional<fs::path> datei = state_->vorschauDatei(*e);
            // The preview file's bytes are passed on unchanged, so `groesse` has no effect on
            // templates.
            return datei ? leseDateiOderNichts(*datei) : std::nullopt;
        }
        const std::optional<KelvoShowElement> baum = definition(kennung);
        if (!baum) return std::nullopt;
        return KelvoShowRenderer::png(*baum,
                                      KelvoShowRenderOptionen{groesse, kWeiss, 1.0, bildLager(kennung)})
            .data;
    } catch (const std::exception&) {
        // An outside renderer that fails, or no memory for the picture: no picture.
        return std::nullopt;
    }
}

// Returns a function that finds an element's image bytes by reference. It owns its folder path and
// holds nothing of the library, so it may outlive it. Without a bundle or with an unusable id it
// finds nothing.
GrundbestandBibliothek::BildLager GrundbestandBibliothek::bildLager(std::string_view kennung) const {
    if (!state_->bundle || !dateiName(kennung))
        return [](const std::string&) { return std::optional<std::string>(); };
    const fs::path ordner = state_->bundle->path() / "Grundbestand" / "bilder" / std::string(kennung);
    return [ordner](const std::string& referenz) -> std::optional<std::string> {
        // Only the last path component counts: "a/b/bild.png/" is looked up as "bild.png". A lone
        // "/" is left as it is and yields an empty name, which dateiName() refuses.
        std::string_view rest = referenz;
        while (rest.size() > 1 && rest.back() == '/')
            rest.remove_suffix(1);
        const std::size_t schnitt = rest.rfind('/');
        const std::string_view name = schnitt == std::string_view::npos ? rest : rest.substr(schnitt + 1);
        if (dateiName(name) && istDatei(ordner / std::string(name)))
            if (auto bytes = leseDateiOderNichts(ordner / std::string(name))) return bytes;
        // If the named file is not there or cannot be read, the folder's only regular file stands
        // in for it. With two or more the choice would be a guess, so nothing is returned.
        // Subfolders are not counted, and a missing folder ends the loop before it starts.
        std::optional<fs::path> einzige;
        std::size_t dateien = 0;
        std::error_code ec;
        for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
            if (!istDatei(it->path())) continue;
            if (++dateien > 1) return std::nullopt;
            einzige = it->path();
        }
        return einzige ? leseDateiOderNichts(*einzige) : std::nullopt;
    };
}

// The same id gives the same UUID in every run and on every machine, so none has to be stored.
// Changing the prefix would change all of them.
UUID GrundbestandBibliothek::assetID(std::string_view kennung) {
    const auto digest = sha256("kelvo-grundbestand:" + std::string(kennung));
    UUID id;
    std::copy_n(digest.begin(), 16, id.bytes.begin());
    // Sets the UUID's version digit to 5 and its two variant bits to 10, leaving the other bits
    // from the hash: 0xAB becomes 0x5B in byte 6, and 0xFF becomes 0xBF in byte 8.
    id.bytes[6] = static_cast<std::uint8_t>((id.bytes[6] & 0x0F) | 0x50);
    id.bytes[8] = static_cast<std::uint8_t>((id.bytes[8] & 0x3F) | 0x80);
    return id;
}

// The hash cannot be reversed, so each catalogue id is hashed and compared until one matches.
// Loads the catalogue if there is none; as long as loading fails, every call tries again and
// reports the failure again.
std::optional<std::string> GrundbestandBibliothek::kennung(const UUID& assetID) {
    std::unique_lock g(state_->lock);
    std::pair<Aenderung, std::optional<LogZeile>> geladen;
    if (!state_->index) geladen = state_->ladeGesperrt();
    const auto i = state_->index;
    g.unlock();
    // When nothing was loaded, the change has no flag set and there is no log line, so this call
    // does nothing.
    state_->melde(geladen.first, geladen.second);
    if (!i) return std::nullopt;
    for (const auto& e : i->elemente)
        if (GrundbestandBibliothek::assetID(e.kennung) == assetID) return e.kennung;
    return std::nullopt;
}

std::optional<fs::path> GrundbestandBibliothek::einbettungsDatei(std::string_view kennung) {
    // The id becomes a file name below, hence the second test even for an id the catalogue knows.
    if (!state_->eintrag(kennung) || !dateiName(kennung)) return std::nullopt;
    const std::optional<std::string> bild = einbettungsBild(kennung, einbettungsGroesse);
    if (!bild || bild->empty()) return std::nullopt;
    const fs::path ordner = einbettungsOrdner();
    const fs::path datei = ordner / (std::string(kennung) + ".png");
    // The picture is made on each call and compared with the file. Equal bytes leave the file
    // untouched, different ones replace it, so a changed rendering does not keep serving the old
    // picture.
    if (istDatei(datei))
        if (leseDateiOderNichts(datei) == bild) return datei;
    try {
        fs::create_directories(ordner);
        platform::AtomicFile::write(datei, *bild);
        return datei;
    } catch (const std::exception& f) {
        diagnostics::KelvoLog::shared().error("Grundbestand-Bild nicht materialisierbar",
                                              {{"errorDomain", fehlerDomaene(f)}});
        return std::nullopt;
    }
}

AssetImageCache::StockLookup GrundbestandBibliothek::bildCacheLookup() {
    return [](const UUID& id) { return GrundbestandBibliothek::shared().bestandsDatei(id); };
}

namespace {

// The image cache lies below what draws and cannot ask the stock library itself; every program that
// carries the library hands it over before main, so the shared cache finds stock pictures without a
// caller having to remember it. Making the library is left to the first lookup.
const bool bildCacheKenntGrundbestand = [] {
    AssetImageCache::setStockLookup(GrundbestandBibliothek::bildCacheLookup());
    return true;
}();

} // namespace

std::optional<std::optional<fs::path>> GrundbestandBibliothek::bestandsDatei(const UUID& assetID) {
    const std::optional<std::string> k = kennung(assetID);
    // Two levels of "nothing": an empty outer value says the UUID is no stock element, while a
    // filled outer value with an empty inner one says it is one but has no picture file.
    if (!k) return std::nullopt;
    return einbettungsDatei(*k);
}

bool GrundbestandBibliothek::istFavorit(std::string_view kennung) const {
    std::lock_guard g(state_->lock);
    return state_->favoriten.contains(std::string(kennung));
}

void GrundbestandBibliothek::toggleFavorit(std::string_view kennung) {
    // Ignores ids the catalogue does not know, and so every id before a catalogue is loaded. This
    // check takes the lock itself and must stay outside the block below.
    if (!state_->eintrag(kennung)) return;
    {
        std::lock_guard g(state_->lock);
        const std::string k(kennung);
        // erase() returns 0 if the id was not there, and only then is it inserted. Saving under
        // the same lock keeps the file in step with the order of the changes.
        if (!state_->favoriten.erase(k)) state_->favoriten.insert(k);
        state_->speichereZustand();
    }
    Aenderung a;
    a.favoriten = true;
    state_->melde(a);
}

// In the catalogue's order, not the set's. Saved favourites that the catalogue does not contain
// are left out here but stay in the state.
std::vector<GrundbestandElement> GrundbestandBibliothek::favoritenElemente() const {
    const std::set<std::string> fav = favoriten();
    std::vector<GrundbestandElement> aus;
    for (auto& e : elemente())
        if (fav.contains(e.kennung)) aus.push_back(std::move(e));
    return aus;
}

void GrundbestandBibliothek::merkeVerwendet(std::string_view kennung) {
    if (!state_->eintrag(kennung)) return;
    {
        std::lock_guard g(state_->lock);
        auto& z = state_->zuletzt;
        // Removing before inserting moves a known id to the front instead of listing it twice:
        // using "b" turns a, b, c into b, a, c. What then exceeds zuletztGrenze falls off the end,
        // the longest unused first.
        std::erase(z, kennung);
        z.insert(z.begin(), std::string(kennung));
        if (z.size() > zuletztGrenze) z.resize(zuletztGrenze);
        state_->speichereZustand();
    }
    Aenderung a;
    a.zuletzt = true;
    state_->melde(a);
}

std::vector<GrundbestandElement> GrundbestandBibliothek::zuletztElemente() const {
    const auto i = state_->aktuell();
    if (!i) return {};
    std::vector<GrundbestandElement> aus;
    // Follows the recent list, so the newest comes first. Ids missing from the catalogue are
    // skipped, and the result can be shorter than zuletztVerwendet().
    for (const auto& k : zuletztVerwendet()) {
        const auto e = std::find_if(i->elemente.begin(), i->elemente.end(),
                                    [&](const auto& x) { return x.kennung == k; });
        if (e != i->elemente.end()) aus.push_back(*e);
    }
    return aus;
}

} // namespace kelvo::assets

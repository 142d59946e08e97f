// Lock file format, holder identity on Linux, and the liveness rules behind the write check.
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/RegularFile.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace kelvo::ui {

namespace fs = std::filesystem;
using json::JSONObject;
using json::JSONValue;

namespace {

// Fixed per application so the identifier says nothing about the machine id to other programs.
constexpr std::string_view geraeteSchluessel = "KelvoCREATE.KelvoDokumentSperre.geraet.v1";

// Computes an HMAC-SHA256 of the machine id and keeps the first 16 of its 32 bytes as a UUID. The
// same id gives the same result on each run, which lock files need for comparison. On failure the
// caller moves on to its next source.
std::optional<std::string> hashAlsUUID(std::string_view maschinenId) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), geraeteSchluessel.data(), static_cast<int>(geraeteSchluessel.size()),
              reinterpret_cast<const unsigned char*>(maschinenId.data()), maschinenId.size(), digest,
              &length) ||
        length < 16)
        return std::nullopt;
    UUID id;
    for (size_t i = 0; i < 16; ++i)
        id.bytes[i] = digest[i];
    // Keeps the low half of the byte and sets the high half to 4, so 0xAB becomes 0x4B.
    id.bytes[6] = static_cast<uint8_t>((id.bytes[6] & 0x0F) | 0x40); // version 4, like an app-specific id
    // The top two bits become 10, the variant mark of a standard UUID: 0xFF turns into 0xBF.
    id.bytes[8] = static_cast<uint8_t>((id.bytes[8] & 0x3F) | 0x80);
    return id.uuidString();
}

// Asks the user database first and the environment after that, for accounts without an entry
// there. An empty string is the last resort, so callers must cope with a nameless holder.
std::string anmeldename() {
    if (auto* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    for (const char* var : {"LOGNAME", "USER"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "";
}

// Reads s[at] and s[at + 1] without a length check, so the caller must make sure both exist. "07"
// gives 7; on failure out is left as it was.
bool zweiStellen(std::string_view s, size_t at, int& out) {
    if (s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9') return false;
    out = (s[at] - '0') * 10 + (s[at + 1] - '0');
    return true;
}

} // namespace

namespace {
// A lookup that returns the key itself counts as no translation, and then the built-in German
// sentence is used. Exceptions from the lookup end there too, so building an error text does not
// replace the real error with another. The other text helpers follow the same pattern.
std::string speicherSperreText(const std::string& dateiname) {
    const std::string key = "document.lock.saveBlocked";
    try {
        if (L10n::resolveMessage(key) != key) return L10n::message(key, dateiname);
    } catch (const std::exception&) {
    }
    return "„" + dateiname +
           "\" kann nicht gesichert werden: Das Dokument ist von einem anderen Programm geöffnet.";
}

std::string mehrereNamenText(const std::string& dateiname) {
    const std::string key = "document.lock.hardLinked";
    try {
        if (L10n::resolveMessage(key) != key) return L10n::message(key, dateiname);
    } catch (const std::exception&) {
    }
    return "„" + dateiname +
           "\" kann nicht gesichert werden: Die Datei hat mehrere Namen (harte Links), und Sichern trennte "
           "sie "
           "voneinander.";
}

// The translation receives the file name, the lock name and the reason in this order, so its
// placeholders depend on it.
std::string sperreFehltText(const std::string& dateiname, const std::string& sperrname,
                            const std::string& grund) {
    const std::string key = "document.lock.claimFailed";
    try {
        if (L10n::resolveMessage(key) != key) return L10n::message(key, dateiname, sperrname, grund);
    } catch (const std::exception&) {
    }
    return "„" + dateiname + "\" kann nicht gesichert werden: Die Sperrdatei „" + sperrname +
           "\" lässt sich nicht anlegen (" + grund + ").";
}

// A file of its own at the name and another writer's save are the same to see (a new inode at the
// name), so the text names both.
std::string umgelenktText(const std::string& dateiname, const std::string& geoeffnet) {
    // With equal names only the file behind the name has changed, and one name is enough. With
    // different names the text needs both, the one saved to and the one opened.
    if (dateiname == geoeffnet) {
        const std::string key = "document.lock.replaced";
        try {
            if (L10n::resolveMessage(key) != key) return L10n::message(key, dateiname);
        } catch (const std::exception&) {
        }
        return "„" + dateiname +
               "“ kann nicht gesichert werden: Die Datei wurde seit dem Öffnen durch eine andere ersetzt "
               "oder "
               "von einem anderen Programm gesichert. Es wurde nichts geschrieben.";
    }
    const std::string key = "document.lock.retargeted";
    try {
        if (L10n::resolveMessage(key) != key) return L10n::message(key, dateiname, geoeffnet);
    } catch (const std::exception&) {
    }
    return "„" + dateiname +
           "“ kann nicht gesichert werden: Der Name führt inzwischen zu einer anderen Datei als „" +
           geoeffnet + "“, aus der das Dokument geöffnet wurde, oder „" + geoeffnet +
           "“ wurde seit dem Öffnen ersetzt oder von einem anderen Programm gesichert. Es wurde nichts "
           "geschrieben.";
}

std::string verschobenText(const std::string& dateiname) {
    const std::string key = "document.lock.movedAway";
    try {
        if (L10n::resolveMessage(key) != key) return L10n::message(key, dateiname);
    } catch (const std::exception&) {
    }
    return "„" + dateiname +
           "“ kann nicht gesichert werden: Die Datei wurde seit dem Öffnen umbenannt oder verschoben (etwa "
           "in "
           "den Papierkorb); unter dem alten Namen entstünde ein zweites Dokument. Es wurde nichts "
           "geschrieben.";
}
} // namespace

// The base class is built before the members and still reads dateiname, so the moves may only
// happen in the member list. A kind other than mehrereNamen and verschoben gets the general text
// about another program.
KelvoDokumentSperre::Fehler::Fehler(Kind kind, std::string dateiname, std::optional<Inhaber> inhaber)
    : KelvoError(komponente, kind,
                 kind == Kind::mehrereNamen ? mehrereNamenText(dateiname)
                 : kind == Kind::verschoben ? verschobenText(dateiname)
                                            : speicherSperreText(dateiname),
                 dateiname)
    , kind(kind)
    , dateiname(std::move(dateiname))
    , inhaber(std::move(inhaber)) {
    // this-> is needed: the parameter of the same name hides the member and has already been moved
    // from.
    if (this->inhaber) setHolder(Holder{this->inhaber->benutzer, this->inhaber->rechner, this->inhaber->pid});
}

KelvoDokumentSperre::Fehler::Fehler(std::string dateiname, std::string sperrname, std::string grund)
    : KelvoError(komponente, Kind::nichtSperrbar, sperreFehltText(dateiname, sperrname, grund), dateiname)
    , kind(Kind::nichtSperrbar)
    , dateiname(std::move(dateiname))
    , sperrname(std::move(sperrname))
    , grund(std::move(grund)) {}

KelvoDokumentSperre::Fehler
KelvoDokumentSperre::Fehler::nichtSperrbar(std::string dateiname, std::string sperrname, std::string grund) {
    // Three strings select the constructor for nichtSperrbar and two the one for umgelenkt, so the
    // number of arguments decides the kind.
    return Fehler(std::move(dateiname), std::move(sperrname), std::move(grund));
}

KelvoDokumentSperre::Fehler::Fehler(std::string dateiname, std::string geoeffnet)
    : KelvoError(komponente, Kind::umgelenkt, umgelenktText(dateiname, geoeffnet), dateiname)
    , kind(Kind::umgelenkt)
    , dateiname(std::move(dateiname))
    , geoeffnet(std::move(geoeffnet)) {}

KelvoDokumentSperre::Fehler KelvoDokumentSperre::Fehler::umgelenkt(std::string dateiname,
                                                                   std::string geoeffnet) {
    return Fehler(std::move(dateiname), std::move(geoeffnet));
}

// Builds the text again from the stored parts, so it follows the language set at the time of the
// call and not at the time of the throw. The choice of helper per kind must stay in step with the
// constructors.
std::string KelvoDokumentSperre::Fehler::localizedDescription() const {
    if (kind == Kind::nichtSperrbar) return sperreFehltText(dateiname, sperrname, grund);
    if (kind == Kind::umgelenkt) return umgelenktText(dateiname, geoeffnet);
    if (kind == Kind::mehrereNamen) return mehrereNamenText(dateiname);
    if (kind == Kind::verschoben) return verschobenText(dateiname);
    return speicherSperreText(dateiname);
}

// Built on first use, and only once even if several threads arrive together. The two empty options
// make the constructor look up the real host name and device id.
KelvoDokumentSperre& KelvoDokumentSperre::shared() {
    // Leaked on purpose: exit handlers and background work may still ask it during shutdown.
    static KelvoDokumentSperre* manager =
        new KelvoDokumentSperre(std::nullopt, std::nullopt, static_cast<int32_t>(getpid()), anmeldename());
    return *manager;
}

// The buffer is zeroed and its last byte withheld, so a name that had to be cut is still
// terminated. Gives an empty string if the host name cannot be read.
std::string KelvoDokumentSperre::rechnername() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

const std::string& KelvoDokumentSperre::geraetekennung() {
    // Leaked like the shared manager: an exit handler may make that manager after the statics went.
    static const std::string& kennung = *new std::string([] {
        // The first file that holds more than white space and can be hashed wins. If neither does,
        // the plain host name serves as the device id.
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            auto text = platform::RegularFile::readText(path, 256);
            if (!text) continue;
            const std::string id(ohneLeerraum(*text, " \t\r\n"));
            if (id.empty()) continue;
            if (auto hashed = hashAlsUUID(id)) return *hashed;
        }
        return rechnername();
    }());
    return kennung;
}

// sperrdateiFuer and standardisiert both resolve through here, so names that lead to the same
// target share one lock file and one key.
fs::path KelvoDokumentSperre::dokumentDatei(const fs::path& url) {
    return platform::AtomicFile::target(url);
}

// Returns the file to write as long as url still leads to the pinned one. Otherwise it throws and
// never returns a substitute path.
fs::path KelvoDokumentSperre::dateiZumSichern(const fs::path& url, const platform::AtomicFile::Pinned& ziel) {
    if (auto datei = platform::AtomicFile::pinnedTarget(url, ziel)) return *datei;
    // A rename is asked about first because it has a message of its own. What remains is a name
    // that leads elsewhere or a replaced file, and umgelenktText tells those apart by comparing
    // the names.
    if (platform::AtomicFile::renamedAway(ziel))
        throw Fehler(Fehler::Kind::verschoben, ziel.file.filename().string());
    throw Fehler::umgelenkt(url.filename().string(), ziel.file.filename().string());
}

fs::path
KelvoDokumentSperre::sichernAlsGeoeffnet(const fs::path& url, platform::AtomicFile::Pinned& ziel,
                                         const std::function<void(const fs::path& datei)>& schreiben) {
    const fs::path datei = dateiZumSichern(url, ziel);
    // The write works with a copy of the pin. ziel takes it over only after schreiben has returned
    // normally, so an exception leaves the caller's pin as it was.
    platform::AtomicFile::Pinned geschrieben = ziel;
    try {
        // The guard needs a name: an unnamed temporary would be destroyed at the end of this line,
        // before schreiben runs.
        const platform::AtomicFile::PinnedWrite haltAn(geschrieben);
        schreiben(datei);
    } catch (const platform::AtomicFileError& e) {
        using Kind = platform::AtomicFileError::Kind;
        // The file can still change between the check above and the write. AtomicFile then reports
        // it, and the caller gets the same Fehler kinds as from dateiZumSichern.
        if (e.kind == Kind::renamedAway)
            throw Fehler(Fehler::Kind::verschoben, ziel.file.filename().string());
        // Other write failures, which say nothing about the identity of the file, pass through
        // unchanged.
        if (e.kind != Kind::replaced) throw;
        throw Fehler::umgelenkt(url.filename().string(), ziel.file.filename().string());
    }
    ziel = geschrieben;
    return datei;
}

fs::path KelvoDokumentSperre::sperrdatei(const fs::path& url) {
    // "." and "~lock~", then the claim's ".<pid>.<8 characters>~tmp~" with room for any process id.
    constexpr std::size_t raum = 1 + 6 + 1 + 10 + 1 + 8 + 5;
    // The reserve is 1 + 6 + 1 + 10 + 1 + 8 + 5 = 32 characters; ten digits hold the largest
    // int32, 2147483647. The lock lies next to the document, so a short name such as plan.x gives
    // .plan.x~lock~. A longer ending needs a larger raum and a matching entry in istSperrartefakt.
    return url.parent_path() /
           ("." + platform::AtomicFile::fittedName(url.filename().string(), raum) + "~lock~");
}

// For a name that may still need resolving. sperrdatei itself takes its path as it is and expects
// the resolved file.
fs::path KelvoDokumentSperre::sperrdateiFuer(const fs::path& url) {
    return sperrdatei(dokumentDatei(url));
}

// Adds the process's start ticks to the boot time of the machine. Process ids are reused, so the
// start time is what tells a lock's holder from a later process with the same id. Anything
// unreadable gives no value, which startPasst treats as a match.
std::optional<KelvoDokumentSperre::Zeit> KelvoDokumentSperre::prozessStart(int32_t pid) {
    if (pid <= 0) return std::nullopt;
    auto stat = platform::RegularFile::readText("/proc/" + std::to_string(pid) + "/stat", 4096);
    if (!stat) return std::nullopt;
    // The command name may hold spaces and parentheses: fields count from the last ")".
    const auto close = stat->rfind(')');
    // Searching from the back matters for a command named "a) b": the first ")" would shift the
    // count of fields.
    if (close == std::string::npos) return std::nullopt;
    std::string_view rest(*stat);
    rest.remove_prefix(close + 1);
    // Field 3 (state) is the first after ")"; the start time is field 22.
    int field = 2;
    size_t i = 0;
    std::string_view startField;
    // Each pass skips spaces and takes one word. field rises before the comparison, so the first
    // word counts as 3 and the twentieth as 22.
    while (i < rest.size()) {
        while (i < rest.size() && rest[i] == ' ')
            ++i;
        size_t j = i;
        while (j < rest.size() && rest[j] != ' ')
            ++j;
        // Only spaces were left. startField stays empty and the function returns no value.
        if (j == i) break;
        if (++field == 22) {
            startField = rest.substr(i, j - i);
            break;
        }
        i = j;
    }
    unsigned long long ticks = 0;
    if (startField.empty() ||
        std::from_chars(startField.data(), startField.data() + startField.size(), ticks).ec != std::errc())
        return std::nullopt;
    auto procStat = platform::RegularFile::readText("/proc/stat", 1 << 20);
    if (!procStat) return std::nullopt;
    // The leading line break ties the match to the start of a line. The 7 added below is the
    // length of the search text, which puts b on the first digit.
    const auto at = procStat->find("\nbtime ");
    if (at == std::string::npos) return std::nullopt;
    long long btime = 0;
    const char* b = procStat->data() + at + 7;
    if (std::from_chars(b, procStat->data() + procStat->size(), btime).ec != std::errc() || btime <= 0)
        return std::nullopt;
    const long hz = sysconf(_SC_CLK_TCK);
    if (hz <= 0) return std::nullopt;
    // With a boot time of 1700000000 and 12345 ticks at 100 per second the result is
    // 1700000123.45. Dividing as doubles keeps the fraction.
    const auto seconds = static_cast<double>(btime) + static_cast<double>(ticks) / static_cast<double>(hz);
    return Zeit(std::chrono::duration_cast<Zeit::duration>(std::chrono::duration<double>(seconds)));
}

bool KelvoDokumentSperre::prozessLebt(int32_t pid) {
    // To kill, 0 and negative numbers mean process groups or many processes at once, so they must
    // not reach it.
    if (pid <= 0) return false;
    // Signal 0 sends nothing and only asks whether the process exists. EPERM means that it does
    // but belongs to another user, so it counts as alive.
    return kill(pid, 0) == 0 || errno == EPERM;
}

// True for a path that does not exist yet and whose name is a default title, with or without a
// number. A file already on disk is never unnamed, whatever it is called.
bool KelvoDokumentSperre::istUnbenannt(const fs::path& url) {
    std::error_code ec;
    if (fs::exists(url, ec)) return false;
    const auto stem = url.stem().string();
    // Root rules: the process locale must not decide (Turkish would turn "UNTITLED" into "untıtled").
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(stem);
    text.toLower(icu::Locale::getRoot());
    // Strips spaces and numerals from the end, so "Untitled 12" becomes "untitled". Another
    // character stops it: "untitled-3" keeps the hyphen and does not match.
    while (text.length() > 0) {
        const UChar32 last = text.char32At(text.length() - 1);
        if (last != 0x20 && u_getNumericValue(last) == U_NO_NUMERIC_VALUE) break;
        // Steps back by a whole code point, so a numeral made of two UTF-16 units is not cut in
        // half.
        text.truncate(text.moveIndex32(text.length(), -1));
    }
    std::string rest;
    text.toUTF8String(rest);
    for (const char* name : {"unbenannt", "untitled", "sin título", "sans titre", "senza titolo"})
        if (rest == name) return true;
    try {
        const std::string key = "document.title.untitled";
        // The title in the current language is lowered by the same rules before comparing. An
        // unresolved key is skipped, and an exception means no match.
        const auto localised = L10n::resolve(key);
        if (localised != key) {
            icu::UnicodeString l = icu::UnicodeString::fromUTF8(localised);
            l.toLower(icu::Locale::getRoot());
            std::string lower;
            l.toUTF8String(lower);
            if (rest == lower) return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

// Compares the ending only, so it holds for whatever document name stands in front, as in
// .plan.x~lock~.
bool KelvoDokumentSperre::istSperrartefakt(std::string_view name) {
    return name.ends_with("~lock~") || name.ends_with("~backup~") || name.ends_with("~tmp~");
}

std::string KelvoDokumentSperre::datumText(Zeit zeit) {
    using namespace std::chrono;
    // Rounds down, also before 1970, so the time of day never becomes negative. The fraction of a
    // second is lost, which startPasst has to allow for.
    const auto sekunden = floor<seconds>(zeit);
    const auto tage = floor<days>(sekunden);
    const year_month_day ymd(tage);
    const hh_mm_ss<seconds> hms(sekunden - tage);
    char buf[32];
    // Writes the digits from the right and pads with zeros: 7 at width 2 becomes "07".
    auto put = [&](char* at, long value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            at[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    const int y = static_cast<int>(ymd.year());
    // The format has room for four year digits and no sign, so other years get a fixed text.
    if (y < 0 || y > 9999) return "0000-01-01T00:00:00Z";
    put(buf, y, 4);
    buf[4] = '-';
    put(buf + 5, static_cast<unsigned>(ymd.month()), 2);
    buf[7] = '-';
    put(buf + 8, static_cast<unsigned>(ymd.day()), 2);
    buf[10] = 'T';
    put(buf + 11, hms.hours().count(), 2);
    buf[13] = ':';
    put(buf + 14, hms.minutes().count(), 2);
    buf[16] = ':';
    put(buf + 17, static_cast<long>(hms.seconds().count()), 2);
    buf[19] = 'Z';
    // The buffer has no terminating zero, so the length is passed along.
    return std::string(buf, 20);
}

// The strict counterpart of datumText: exactly 20 characters, in UTC, with no fraction or other
// offset accepted.
std::optional<KelvoDokumentSperre::Zeit> KelvoDokumentSperre::datumAusText(std::string_view s) {
    using namespace std::chrono;
    // The length is tested first, which keeps the index accesses here and in zweiStellen inside
    // the text.
    if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' ||
        s[19] != 'Z')
        return std::nullopt;
    int y1, y2, mo, d, h, mi, se;
    if (!zweiStellen(s, 0, y1) || !zweiStellen(s, 2, y2) || !zweiStellen(s, 5, mo) || !zweiStellen(s, 8, d) ||
        !zweiStellen(s, 11, h) || !zweiStellen(s, 14, mi) || !zweiStellen(s, 17, se))
        return std::nullopt;
    // The year is read as two pairs: "2024" gives 20 * 100 + 24.
    const year_month_day ymd{year(y1 * 100 + y2), month(static_cast<unsigned>(mo)),
                             day(static_cast<unsigned>(d))};
    // ok() rejects dates that do not exist, such as 30 February. A second of 60 is refused as
    // well.
    if (!ymd.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    return Zeit(sys_days(ymd) + hours(h) + minutes(mi) + seconds(se));
}

// Meant for display only: it follows the user's locale and time zone, so datumAusText cannot read
// it back. Without a formatter the UTC text is shown.
std::string KelvoDokumentSperre::seitAnzeige(Zeit zeit) {
    const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kShort, icu::Locale::getDefault()));
    if (!format) return datumText(zeit);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(zeit.time_since_epoch()).count();
    icu::UnicodeString text;
    format->format(static_cast<UDate>(ms), text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

// Missing geraet and start values are left out altogether, and dekodiere accepts their absence.
// The order is kept by hand, so a new key belongs at its alphabetical place.
std::string KelvoDokumentSperre::kodiere(const Inhaber& inhaber) {
    JSONObject o; // keys in ascending order
    o.set("benutzer", inhaber.benutzer);
    if (inhaber.geraet) o.set("geraet", *inhaber.geraet);
    o.set("lebenszeichen", datumText(inhaber.lebenszeichen));
    o.set("pid", JSONValue::integer(inhaber.pid));
    o.set("rechner", inhaber.rechner);
    o.set("seit", datumText(inhaber.seit));
    if (inhaber.start) o.set("start", datumText(*inhaber.start));
    return JSONValue(std::move(o)).serialized(true);
}

// Takes the lock as a whole or not at all: one missing or malformed required field gives no value,
// and fremderInhaber then reports no holder.
std::optional<KelvoDokumentSperre::Inhaber> KelvoDokumentSperre::dekodiere(std::string_view text) {
    JSONValue root;
    try {
        root = JSONValue::parse(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const auto* o = root.asObject();
    if (!o) return std::nullopt;
    // An absent key and a value of the wrong type look the same to the caller.
    auto text_ = [&](const char* key) -> std::optional<std::string> {
        const auto* v = o->get(key);
        if (!v || !v->asString()) return std::nullopt;
        return *v->asString();
    };
    auto datum = [&](const char* key) -> std::optional<Zeit> {
        auto t = text_(key);
        return t ? datumAusText(*t) : std::nullopt;
    };
    auto rechner = text_("rechner");
    auto benutzer = text_("benutzer");
    auto seit = datum("seit");
    auto lebenszeichen = datum("lebenszeichen");
    const auto* pidValue = o->get("pid");
    const auto pid = pidValue && pidValue->asNumber() ? pidValue->asNumber()->intValue() : std::nullopt;
    // The range is checked here because the cast to int32_t below would otherwise turn a large
    // number into some other process id.
    if (!rechner || !benutzer || !seit || !lebenszeichen || !pid || *pid < INT32_MIN || *pid > INT32_MAX)
        return std::nullopt;
    std::optional<std::string> geraet;
    // Absent and null both mean that no device id was given. A value of another type makes the
    // whole lock invalid, and start below is handled the same way.
    if (const auto* g = o->get("geraet"); g && !g->isNull()) {
        if (!g->asString()) return std::nullopt;
        geraet = *g->asString();
    }
    std::optional<Zeit> start;
    if (const auto* s = o->get("start"); s && !s->isNull()) {
        auto zeit = s->asString() ? datumAusText(*s->asString()) : std::nullopt;
        if (!zeit) return std::nullopt;
        start = zeit;
    }
    return Inhaber(*rechner, static_cast<int32_t>(*pid), *benutzer, *seit, *lebenszeichen, std::move(geraet),
                   start);
}

// Arguments left empty fall back to the real system, so tests can replace host, clock and process
// lookup. A given rechner without geraet also serves as the device id, which keeps an invented
// host from being taken for this machine. start calls startVon with pid, so the class must declare
// both before it.
KelvoDokumentSperre::KelvoDokumentSperre(std::optional<std::string> rechner_,
                                         std::optional<std::string> geraet_, int32_t pid_,
                                         std::string benutzer_, std::function<Zeit()> jetzt_,
                                         std::function<bool(int32_t)> pidLebt_,
                                         std::function<std::optional<Zeit>(int32_t)> startVon_)
    : rechner(rechner_ ? *rechner_ : rechnername())
    , geraet(geraet_ ? *geraet_ : (rechner_ ? *rechner_ : geraetekennung()))
    , pid(pid_)
    , benutzer(std::move(benutzer_))
    , jetzt(jetzt_ ? std::move(jetzt_) : [] { return std::chrono::system_clock::now(); })
    , pidLebt(pidLebt_ ? std::move(pidLebt_) : prozessLebt)
    , startVon(startVon_ ? std::move(startVon_) : prozessStart)
    , start(startVon(pid))
    , wache_(std::make_shared<Wache>()) {
    // Background work reaches the manager through this shared object, which can outlive the
    // manager itself.
    wache_->sperre = this;
}

KelvoDokumentSperre::~KelvoDokumentSperre() {
    {
        // Waits for a background job of this manager that is running now.
        std::lock_guard guard(wache_->lock);
        // A job that runs later finds no manager here. This lock is released before lock_ is
        // taken, so a job that holds the first and waits for the second can still finish.
        wache_->sperre = nullptr;
    }
    std::lock_guard guard(lock_);
    if (zeitgeber_ && timer_) timer_->cancel(*zeitgeber_);
    // The manager owns these directory descriptors, and this is where the remaining ones are
    // closed.
    for (const auto& [p, fd] : ordner_)
        ::close(fd);
}

std::string KelvoDokumentSperre::standardisiert(const fs::path& url) {
    return dokumentDatei(url).string();
}

// Stores the resolved path, the same key blockade looks up, so the mark also holds when the file
// is reached by another name.
void KelvoDokumentSperre::schreibgeschuetztMerken(const fs::path& url) {
    std::lock_guard guard(lock_);
    schreibgeschuetzt_.insert(standardisiert(url));
}

// Write protection is checked before a foreign holder and carries no holder details. While aktiv
// is off, nothing blocks.
std::optional<KelvoDokumentSperre::Blockade> KelvoDokumentSperre::blockade(const fs::path& url) const {
    if (!aktiv.load()) return std::nullopt;
    {
        // The inner block releases lock_ before the lock file is read from disk, so other threads
        // do not wait for that.
        std::lock_guard guard(lock_);
        if (schreibgeschuetzt_.contains(standardisiert(url)))
            return Blockade{Blockade::Art::schreibgeschuetzt, {}};
    }
    if (auto holder = fremderInhaber(url)) return Blockade{Blockade::Art::gesperrt, std::move(holder)};
    return std::nullopt;
}

std::optional<KelvoDokumentSperre::Inhaber> KelvoDokumentSperre::liesSperre(const fs::path& url) const {
    // Lock files are a few hundred bytes; anything large is not one.
    auto text = platform::RegularFile::readText(sperrdateiFuer(url), 64 * 1024);
    // A lock file that is missing, unreadable or invalid gives the same answer: no holder.
    if (!text) return std::nullopt;
    return dekodiere(*text);
}

// Turns exceptions into false, so the caller decides whether a failed write matters.
bool KelvoDokumentSperre::schreibe(const Inhaber& inhaber, const fs::path& url) const {
    try {
        platform::AtomicFile::write(sperrdateiFuer(url), kodiere(inhaber));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool KelvoDokumentSperre::aufDiesemRechner(const Inhaber& inhaber) const {
    // The device id decides if the lock names one, even when the host name has changed since. The
    // host name is compared only for locks without it.
    return inhaber.geraet ? *inhaber.geraet == geraet : inhaber.rechner == rechner;
}

bool KelvoDokumentSperre::startPasst(const Inhaber& inhaber, std::optional<Zeit> ist) {
    // Where either start time is unknown, the process id alone has to be enough.
    if (!inhaber.start || !ist) return true;
    const auto abstand = std::chrono::duration<double>(*inhaber.start - *ist).count();
    // Stored times are cut to whole seconds, so 1700000123.45 comes back as 1700000123 and still
    // matches. The limits are exclusive: 1.9 seconds apart passes, 2.0 does not. A process that
    // got the same id minutes later is told apart.
    return abstand > -2.0 && abstand < 2.0;
}

// All three parts are needed: another machine can use the same process id, and on this one an
// earlier process may have had it.
bool KelvoDokumentSperre::istEigen(const Inhaber& inhaber) const {
    return aufDiesemRechner(inhaber) && inhaber.pid == pid && startPasst(inhaber, start);
}

// Returns the holder only if it still counts as alive, so the lock of a crashed program does not
// block a save.
std::optional<KelvoDokumentSperre::Inhaber> KelvoDokumentSperre::fremderInhaber(const fs::path& url) const {
    auto inhaber = liesSperre(url);
    if (!inhaber || !lebtFremd(*inhaber)) return std::nullopt;
    return inhaber;
}

bool KelvoDokumentSperre::lebtFremd(const Inhaber& inhaber) const {
    // Tested before the age, so this process is not kept out by its own lock, however old its
    // heartbeat is.
    if (istEigen(inhaber)) return false;
    // Only an old heartbeat is stale. One ahead of this clock still counts: another machine's clock may
    // run ahead, and taking its live lock for stale would let both write.
    if (jetzt() - inhaber.lebenszeichen > verwaistNach) return false;
    // The process table of another machine cannot be asked, so there a fresh heartbeat is enough.
    if (!aufDiesemRechner(inhaber)) return true;
    if (inhaber.pid <= 0) return false;
    // On this machine a dead process frees the lock at once, without waiting for the heartbeat to
    // age. The start time is looked up only if the id is in use, and it rules out a newer process
    // that inherited the number.
    return pidLebt(inhaber.pid) && startPasst(inhaber, startVon(inhaber.pid));
}

} // namespace kelvo::ui

// The hand-over of an accepted update: the installed hub, or the hub's signed archive fetched,
// checked against its digest, unpacked and started.
#include "KelvoUpdaterKit/KelvoAppUpdate.hpp"

#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoPlatform/ChildProcess.hpp"
#include "KelvoPlatform/DetachedProcess.hpp"
#include "KelvoUpdaterKit/PlanBFehler.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace kelvo::update::KelvoAppUpdate {

namespace fs = std::filesystem;

namespace {

// The path of an address: after scheme and authority, before query and fragment.
std::string_view adressPfad(std::string_view adresse) {
    const size_t schema = adresse.find("://");
    if (schema != std::string_view::npos) {
        adresse.remove_prefix(schema + 3);
        const size_t pfad = adresse.find_first_of("/?#");
        adresse = pfad == std::string_view::npos ? std::string_view() : adresse.substr(pfad);
    }
    return adresse.substr(0, adresse.find_first_of("?#"));
}

// Only the ending of the path counts, in any case of ASCII letters; these are the two compressions
// entpacke enables for reading.
bool istArchivAdresse(std::string_view adresse) {
    const std::string pfad = asciiKlein(adressPfad(adresse));
    return pfad.ends_with(".tar.xz") || pfad.ends_with(".tar.gz");
}

// A new folder only this user can enter, made in one step (nothing to swap between check and use).
fs::path neuerPrivaterOrdner(const fs::path& basis, std::string_view praefix) {
    // mkdtemp overwrites the six X in place, so the template must be a writable string, and
    // afterwards that same string holds the real folder name. The base folder has to exist
    // already.
    std::string vorlage = (basis / (std::string(praefix) + "XXXXXX")).string();
    if (::mkdtemp(vorlage.data()) == nullptr)
        throw fs::filesystem_error("cannot create a private folder", basis,
                                   std::error_code(errno, std::generic_category()));
    return vorlage;
}

// Owns the download folder: the destructor removes it with its content on a normal return and when
// an exception passes through.
struct OrdnerWeg {
    fs::path ordner;
    ~OrdnerWeg() {
        // The error_code overload reports failure instead of throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(ordner, ec);
    }
};

// The download into a file of the folder: 30 s to connect, then at least 1 KiB/s over any minute.
fs::path ladeDatei(const std::string& adresse, const fs::path& ordner, const UpdateUmgebung& u) {
    platform::HttpRequestOptions optionen;
    optionen.connectTimeout = std::chrono::seconds(30);
    optionen.lowSpeedBytesPerSecond = 1024;
    optionen.lowSpeedTime = std::chrono::seconds(60);
    const fs::path datei = ordner / "download";
    const long status = u.client->download(adresse, datei, optionen);
    // Any answer outside 200 to 299 counts as a failed download, so the body of an error page
    // never gets as far as the digest check.
    if (status < 200 || status > 299) throw PlanBFehler(PlanBFehler::Kind::downloadFehlgeschlagen, adresse);
    return datei;
}

bool istHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "KelvoHub.app" becomes "KelvoHub"; a name without the suffix stays as it is, and ".app" alone
// becomes empty, which ladeUndStarteArchiv refuses.
std::string programmName(std::string_view bundleName) {
    std::string name(bundleName);
    if (name.ends_with(".app")) name.resize(name.size() - 4);
    return name;
}

bool oeffneMitDesktop(const std::string& adresse) {
    // Fixed folders are searched, not PATH. The first executable found decides the result; a
    // failed start does not move on to the next folder.
    for (const fs::path& ordner : {fs::path("/usr/bin"), fs::path("/bin"), fs::path("/usr/local/bin")}) {
        const fs::path programm = ordner / "xdg-open";
        if (platform::isExecutableFile(programm)) return platform::startDetached(programm, {adresse});
    }
    return false;
}

} // namespace

std::optional<KelvoUpdater::Fallback>
oeffneInstallationsweg(const std::vector<fs::path>& hubPfade,
                       const std::function<bool(const fs::path&)>& oeffnen) {
    for (const fs::path& pfad : hubPfade) {
        std::error_code ec;
        // A path whose check fails with an error counts as absent, because exists then returns
        // false instead of throwing.
        if (!fs::exists(pfad, ec)) continue;
        oeffnen(pfad);
        return std::nullopt;
    }
    return KelvoUpdater::Fallback::hub;
}

std::vector<fs::path> installierteHubPfade() {
    std::vector<fs::path> pfade;
    std::error_code ec;
    // On Linux this link names the running program. If it cannot be read, only PATH is searched.
    const fs::path programm = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && platform::isExecutableFile(programm.parent_path() / "kelvohub"))
        pfade.push_back(programm.parent_path() / "kelvohub");
    // The program's own folder comes first and PATH order follows, which matters because
    // oeffneInstallationsweg takes the first path that exists.
    if (const char* pfad = std::getenv("PATH")) {
        std::string_view rest(pfad);
        while (!rest.empty()) {
            const size_t doppelpunkt = rest.find(':');
            const std::string_view ordner = rest.substr(0, doppelpunkt);
            // An empty or relative entry would name the current folder: not a place to start from.
            if (!ordner.empty() && ordner.front() == '/') {
                const fs::path kandidat = fs::path(ordner) / "kelvohub";
                // The comparison is by path, without resolving links, so a folder listed twice in
                // PATH yields one entry.
                if (platform::isExecutableFile(kandidat) &&
                    std::find(pfade.begin(), pfade.end(), kandidat) == pfade.end())
                    pfade.push_back(kandidat);
            }
            // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would remove nothing
            // and the last folder would be examined forever.
            if (doppelpunkt == std::string_view::npos) break;
            rest.remove_prefix(doppelpunkt + 1);
        }
    }
    return pfade;
}

void oeffneDownloadSeite(const std::function<bool(const std::string&)>& oeffnen) {
    oeffneDownloadSeite(oeffnen, UpdateUmgebung::standard());
}

void oeffneDownloadSeite(const std::function<bool(const std::string&)>& oeffnen, const UpdateUmgebung& u) {
    const std::string seite = downloadSeite(u);
    if (oeffnen)
        oeffnen(seite);
    else
        oeffneMitDesktop(seite);
}

// An app has its own archive exactly when feedKennung maps its identifier to a different one.
bool hatEigenesArchiv(std::string_view appKennung) {
    return KelvoUpdater::feedKennung(appKennung) != appKennung;
}

// With its own archive, an app is looked up under the mapped identifier but unpacked under its own
// name, such as "KelvoOfficeLight.app". Otherwise both values come from the hub: "KelvoHub" gives
// "KelvoHub" and "KelvoHub.app".
PlanBZiel planBZiel(std::string_view appKennung, std::string_view hubKennung) {
    if (hatEigenesArchiv(appKennung))
        return {KelvoUpdater::feedKennung(appKennung), std::string(appKennung) + ".app"};
    return {std::string(hubKennung), std::string(hubKennung) + ".app"};
}

void installiereAlsPlanB(std::string_view appKennung, std::string_view hubKennung, const Abrufen& abrufen) {
    installiereAlsPlanB(appKennung, hubKennung, abrufen, UpdateUmgebung::standard());
}

void installiereAlsPlanB(std::string_view appKennung, std::string_view hubKennung, const Abrufen& abrufen,
                         const UpdateUmgebung& u) {
    const PlanBZiel ziel = planBZiel(appKennung, hubKennung);
    // Errors of the query pass straight to the caller, before anything is downloaded.
    const UpdateFeedEintrag eintrag = ladeHubEintrag(ziel.feedKennung, abrufen, u);
    ladeUndStarteArchiv(eintrag, ziel.feedKennung, ziel.bundleName, u);
}

void ladeUndStarteHubArchiv(const UpdateFeedEintrag& eintrag, std::string_view hubKennung) {
    ladeUndStarteHubArchiv(eintrag, hubKennung, UpdateUmgebung::standard());
}

void ladeUndStarteHubArchiv(const UpdateFeedEintrag& eintrag, std::string_view hubKennung,
                            const UpdateUmgebung& u) {
    ladeUndStarteArchiv(eintrag, hubKennung, std::string(hubKennung) + ".app", u);
}

void ladeUndStarteArchiv(const UpdateFeedEintrag& eintrag, std::string_view kennung,
                         std::string_view bundleName) {
    ladeUndStarteArchiv(eintrag, kennung, bundleName, UpdateUmgebung::standard());
}

// The order matters: the entry is tested before any network access, and the digest before
// libarchive reads a byte of the file. Every failure leaves as an exception; a normal return means
// starte reported success.
void ladeUndStarteArchiv(const UpdateFeedEintrag& eintrag, std::string_view kennung,
                         std::string_view bundleName, const UpdateUmgebung& u) {
    if (eintrag.app != kennung) throw PlanBFehler(PlanBFehler::Kind::ungueltigesHubArtefakt, eintrag.app);
    if (!istArchivAdresse(eintrag.url))
        throw PlanBFehler(PlanBFehler::Kind::ungueltigesHubArtefakt, eintrag.url);

    fs::create_directories(u.downloads());
    // The guard exists before the download begins, so a partial file is removed as well.
    const OrdnerWeg download{neuerPrivaterOrdner(u.downloads(), "kelvo-update-")};
    const fs::path datei = ladeDatei(eintrag.url, download.ordner, u);
    pruefeSHA256(datei, eintrag.sha256);
    // The unpacked folder lies outside the guard on purpose of use: the started program runs from
    // it after this call has returned.
    const fs::path volume = entpackeArchiv(datei, u);

    const std::string name = programmName(bundleName);
    std::error_code ec;
    // The test for an empty name is needed because volume / "" still names the unpacked folder
    // itself, which would pass as a directory.
    if (name.empty() || !fs::is_directory(volume / name, ec))
        throw PlanBFehler(PlanBFehler::Kind::mountFehlgeschlagen, (volume / name).string());
    // For "KelvoHub.app" this is "KelvoHub/bin/kelvohub" below the unpacked folder.
    const fs::path programm = volume / name / "bin" / asciiKlein(name);
    // Evaluated left to right: an empty starte is caught before the call, which would otherwise
    // throw std::bad_function_call.
    if (!platform::isExecutableFile(programm) || !u.starte || !u.starte(programm))
        throw PlanBFehler(PlanBFehler::Kind::hubStartFehlgeschlagen, programm.string());
}

void pruefeSHA256(const fs::path& datei, std::string_view erwartet) {
    if (erwartet.size() != 64 || !std::all_of(erwartet.begin(), erwartet.end(), istHex))
        throw PlanBFehler(PlanBFehler::Kind::ungueltigerHash, std::string(erwartet));
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw fs::filesystem_error("cannot open", datei, std::error_code(errno, std::generic_category()));
    // Closes the descriptor on every way out, including the exceptions below.
    struct Schliesser {
        int fd;
        ~Schliesser() { ::close(fd); }
    } schliesser{fd};

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) throw std::bad_alloc();
    constexpr size_t stueck = 1'048'576;
    // The file is read in pieces of 1 MiB, so memory use does not grow with the archive; the
    // buffer is on the heap to spare the stack.
    const auto puffer = std::make_unique<unsigned char[]>(stueck);
    while (true) {
        const ssize_t n = ::read(fd, puffer.get(), stueck);
        // A read interrupted by a signal has delivered nothing and is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw fs::filesystem_error("cannot read", datei, std::error_code(errno, std::generic_category()));
        if (n == 0) break;
        EVP_DigestUpdate(ctx.get(), puffer.get(), static_cast<size_t>(n));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int laenge = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &laenge);
    static const char* hex = "0123456789abcdef";
    std::string text;
    // High half first: the byte 0xA7 gives 10 and 7, hence "a7". The 32 bytes of SHA-256 become 64
    // characters.
    for (unsigned int i = 0; i < laenge; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0x0F];
    }
    // The computed text is in lower case, so the expected digest is lowered too and may be written
    // in either case.
    if (text != asciiKlein(erwartet)) throw PlanBFehler(PlanBFehler::Kind::hashStimmtNicht, datei.string());
}

} // namespace kelvo::update::KelvoAppUpdate

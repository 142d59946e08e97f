// The test's own cupsd: configuration written into the folder, started in the foreground as a child,
// stopped with SIGTERM.
#include "testsupport/KelvoTestCupsd.hpp"

#include "testsupport/KelvoTestTools.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kelvo::testwerkzeuge {

namespace {

namespace fs = std::filesystem;

constexpr const char* cupsdProgramm = "/usr/sbin/cupsd";
// cups-filters' description of a printer that takes PDF: jobs pass CUPS's PDF filters unchanged in form.
constexpr const char* pdfDrucker = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

void schreibe(const fs::path& pfad, const std::string& text) {
    std::ofstream aus(pfad, std::ios::binary);
    aus << text;
    if (!aus) throw std::runtime_error("cannot write " + pfad.string());
}

std::string lies(const fs::path& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    std::ostringstream text;
    text << ein.rdbuf();
    return text.str();
}

std::string inHochkommas(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// libcups keeps the server it found first; where Qt's print support loaded it already, it is told.
void setzeCupsServer(const char* server) {
    void* bibliothek = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!bibliothek) return;
    if (auto* setzen = reinterpret_cast<void (*)(const char*)>(::dlsym(bibliothek, "cupsSetServer")))
        setzen(server);
    ::dlclose(bibliothek);
}

} // namespace

std::string TestCupsd::fehlendeTeile() {
    std::string fehlt;
    if (::access(cupsdProgramm, X_OK) != 0) fehlt += " cupsd (package cups-daemon)";
    if (!programmVorhanden("lpstat")) fehlt += " lpstat (package cups-client)";
    if (::access(pdfDrucker, R_OK) != 0) fehlt += " the PDF printer description (package cups-filters)";
    return fehlt.empty() ? fehlt : "missing:" + fehlt;
}

TestCupsd::TestCupsd(std::string warteschlange)
    : warteschlange_(std::move(warteschlange))
    , ordner_("kelvo-cupsd") {
    const fs::path& o = ordner_;
    for (const char* teil : {"etc/ppd", "spool/tmp", "cache", "state", "log"})
        fs::create_directories(o / teil);
    fs::copy_file(pdfDrucker, o / "etc/ppd" / (warteschlange_ + ".ppd"));
    // The socket alone: no Port and no host in a Listen line, so nothing listens on the network.
    schreibe(o / "etc/cupsd.conf",
             "Listen " + socket().string() +
                 "\n"
                 "LogLevel warn\n"
                 "Browsing No\n"
                 "WebInterface No\n"
                 "DefaultAuthType None\n"
                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                 "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                 "  </Limit>\n</Policy>\n");
    schreibe(o / "etc/cups-files.conf",
             "ServerRoot " + (o / "etc").string() + "\nRequestRoot " + (o / "spool").string() + "\nTempDir " +
                 (o / "spool/tmp").string() + "\nCacheDir " + (o / "cache").string() + "\nStateDir " +
                 (o / "state").string() + "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nAccessLog " +
                 (o / "log/access_log").string() + "\nErrorLog " + (o / "log/error_log").string() +
                 "\nPageLog " + (o / "log/page_log").string() + "\nPrintcap " + (o / "printcap").string() +
                 "\nFileDevice Yes\n");
    schreibe(o / "etc/printers.conf",
             "<DefaultPrinter " + warteschlange_ + ">\nInfo KelvoCAD test queue\nDeviceURI file://" +
                 ausgabe().string() + "\nState Idle\nAccepting Yes\nShared No\n</DefaultPrinter>\n");

    // Run as root, the server would switch its filters to another user; as nobody it needs nothing.
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    const bool alsRoot = ::geteuid() == 0;
    if (alsRoot) {
        const passwd* niemand = ::getpwnam("nobody");
        if (!niemand) throw std::runtime_error("no user nobody to run cupsd as");
        uid = niemand->pw_uid;
        gid = niemand->pw_gid;
        for (const auto& e : fs::recursive_directory_iterator(o))
            if (::lchown(e.path().c_str(), uid, gid) != 0)
                throw std::runtime_error("cannot hand over " + o.string());
        if (::chown(o.c_str(), uid, gid) != 0) throw std::runtime_error("cannot hand over " + o.string());
    }

    const std::string konfiguration = (o / "etc/cupsd.conf").string();
    const std::string dateien = (o / "etc/cups-files.conf").string();
    const std::string ausgaben = (o / "log/cupsd.out").string();
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        const int fd = ::open(ausgaben.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        if (alsRoot && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(126);
        ::execl(cupsdProgramm, "cupsd", "-f", "-c", konfiguration.c_str(), "-s", dateien.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }

    const std::string frage = "lpstat -h " + inHochkommas(socket().string()) + " -r 2>&1";
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (true) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("cupsd ended at its start: " + lies(ausgaben) + protokoll());
        }
        if (fs::exists(socket()) && befehlsAusgabe(frage).find("is running") != std::string::npos) break;
        if (std::chrono::steady_clock::now() > bis) {
            stoppe();
            throw std::runtime_error("cupsd did not answer: " + protokoll());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TestCupsd::~TestCupsd() {
    stoppe();
    if (gesetzt_) {
        if (frueherServer_) {
            ::setenv("CUPS_SERVER", frueherServer_->c_str(), 1);
            setzeCupsServer(frueherServer_->c_str());
        } else {
            ::unsetenv("CUPS_SERVER");
            setzeCupsServer(nullptr);
        }
    }
}

void TestCupsd::stoppe() noexcept {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void TestCupsd::fuerDiesenProzess() {
    if (!gesetzt_) {
        if (const char* vorher = std::getenv("CUPS_SERVER")) frueherServer_ = vorher;
        gesetzt_ = true;
    }
    ::setenv("CUPS_SERVER", socket().c_str(), 1);
    setzeCupsServer(socket().c_str());
}

bool TestCupsd::warteAufAuftraege(std::size_t anzahl, std::chrono::seconds frist) const {
    const std::string server = "lpstat -h " + inHochkommas(socket().string());
    const std::string fertig = server + " -W completed -o " + inHochkommas(warteschlange_) + " 2>/dev/null";
    const std::string offen = server + " -o " + inHochkommas(warteschlange_) + " 2>/dev/null";
    const auto bis = std::chrono::steady_clock::now() + frist;
    while (std::chrono::steady_clock::now() < bis) {
        std::size_t zeilen = 0;
        std::istringstream liste(befehlsAusgabe(fertig));
        for (std::string zeile; std::getline(liste, zeile);)
            zeilen += !zeile.empty();
        if (zeilen >= anzahl && befehlsAusgabe(offen).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::string TestCupsd::protokoll() const {
    return lies(static_cast<const fs::path&>(ordner_) / "log/error_log");
}

} // namespace kelvo::testwerkzeuge

// A local HTTPS update server for the tests: its own certificate authority and signing key made with
// openssl, files served from a folder, every request logged.
#pragma once

#include "KelvoPlatform/HttpClient.hpp"
#include "KelvoUpdaterKit/UpdateUmgebung.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The server's script lies beside the updater's own tests; other test programs name that folder.
#ifndef KELVO_UPDATER_FIXTURES_DIR
#define KELVO_UPDATER_FIXTURES_DIR KELVO_FIXTURES_DIR
#endif

namespace kelvo::update::testserver {

namespace fs = std::filesystem;

// Runs a throwaway HTTPS server in a child process, so that updater tests talk to a real endpoint.
// The constructor makes keys and a certificate, starts the script and waits for its port file;
// until that succeeds bereit() is false, and tests check it first through KELVO_BRAUCHT_SERVER.
// Tests then place files with datei(), sign payloads with signiere(), take their settings from
// umgebung() and read the request log with anfragen(). Both sides share one folder on disk, and
// since lies() gives an empty string for a file it cannot open, a missing log reads as no
// requests.
inline std::string lies(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

inline void schreibe(const fs::path& datei, std::string_view inhalt) {
    fs::create_directories(datei.parent_path());
    std::ofstream(datei, std::ios::binary | std::ios::trunc) << inhalt;
}

inline std::string sh(const std::string& befehl) {
    return testwerkzeuge::befehlsAusgabe(befehl);
}

// Single quotes keep spaces and shell characters in a path literal; the path itself must not
// contain a single quote, which would end the quoting.
inline std::string q(const fs::path& p) {
    return "'" + p.string() + "'";
}

class Server {
public:
    // Nothing runs when openssl or python is missing; bereit() says so.
    Server() {
        if (!testwerkzeuge::programmVorhanden("openssl") || !testwerkzeuge::programmVorhanden(KELVO_PYTHON))
            return;
        halter_.emplace("kelvo-updater-server");
        ordner_ = halter_->path;
        // -nodes leaves the TLS key without a passphrase, so nothing prompts. The address is a
        // bare IP, so the certificate names it as an IP entry in subjectAltName. The second key
        // pair is separate and only signs payloads.
        sh("cd " + q(ordner_) +
           " && openssl req -x509 -newkey rsa:2048 -nodes -keyout tls-key.pem -out tls-cert.pem " +
           "-days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 2>/dev/null && " +
           "openssl genrsa -out sign.pem 2048 2>/dev/null && openssl rsa -in sign.pem -pubout -out "
           "sign-pub.pem 2>/dev/null");
        fs::create_directories(wurzel());
        const fs::path portDatei = ordner_ / "port";
        const std::string start =
            std::string(KELVO_PYTHON) + " " + q(fs::path(KELVO_UPDATER_FIXTURES_DIR) / "https-server.py") +
            " " + q(ordner_ / "tls-cert.pem") + " " + q(ordner_ / "tls-key.pem") + " " + q(wurzel()) + " " +
            q(portDatei) + " " + q(ordner_ / "log") + " >/dev/null 2>&1 & echo $!";
        // The server runs in the background with its output dropped, so the shell's echoed $! is
        // the only text that comes back: the server's process id.
        pid_ = std::atoi(sh(start).c_str());
        // The server needs a moment to start; wait generously for its port.
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(portDatei) && std::chrono::steady_clock::now() < bis)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The loop also ends at the deadline, so the file is checked again. On this return port_
        // stays 0 and client_ null, while pid_ is kept for the destructor.
        if (!fs::exists(portDatei)) return;
        port_ = std::atoi(lies(portDatei).c_str());
        client_ = std::make_unique<platform::HttpClient>(
            platform::HttpClient::Configuration{ordner_ / "tls-cert.pem"});
    }
    ~Server() {
        // The test for a positive id matters: kill() with 0 signals the whole process group and
        // with -1 every process it may reach.
        if (pid_ > 0) ::kill(pid_, SIGTERM);
    }

    bool bereit() const { return port_ > 0; }
    std::string adresse() const { return "https://127.0.0.1:" + std::to_string(port_); }
    fs::path wurzel() const { return ordner_ / "www"; }
    const fs::path& ordner() const { return ordner_; }
    // Only after bereit() is true; before that client_ is null.
    const platform::HttpClient& client() const { return *client_; }

    // A fresh environment for one test: this server, its key, private folders below `basis`.
    UpdateUmgebung umgebung(const fs::path& basis) const {
        UpdateUmgebung u;
        u.server = adresse();
        // Borrowed: the environment must not outlive this Server.
        u.client = client_.get();
        u.schluesselDatei = ordner_ / "sign-pub.pem";
        u.downloadBasis = basis / "downloads";
        u.entpackBasis = basis / "cache" / "kelvocreate" / "updates";
        // Reports a successful start without launching anything.
        u.starte = [](const fs::path&) { return true; };
        return u;
    }

    // pfad is relative to wurzel(); with a leading slash, operator/ would drop wurzel() and write
    // elsewhere. A status other than 200 goes into a file beside it: datei("a.json", "", 503)
    // writes "503" to a.json.status, and a later call with 200 removes that again.
    void datei(const std::string& pfad, std::string_view inhalt, int status = 200) const {
        schreibe(wurzel() / pfad, inhalt);
        const fs::path statusDatei = wurzel() / (pfad + ".status");
        std::error_code ec;
        if (status == 200)
            fs::remove(statusDatei, ec);
        else
            schreibe(statusDatei, std::to_string(status));
    }

    // The request targets so far, in order.
    std::vector<std::string> anfragen() const {
        std::vector<std::string> zeilen;
        std::istringstream ein(lies(ordner_ / "log"));
        for (std::string z; std::getline(ein, z);)
            zeilen.push_back(z);
        return zeilen;
    }

    std::string signiere(const std::string& nutzlast) const {
        schreibe(ordner_ / "nutzlast", nutzlast);
        // -w0 keeps the base64 text on one line. The signature verifies against sign-pub.pem,
        // which umgebung() hands out.
        return sh("openssl dgst -sha256 -sign " + q(ordner_ / "sign.pem") + " " + q(ordner_ / "nutzlast") +
                  " | base64 -w0");
    }

private:
    std::optional<testwerkzeuge::TempOrdner> halter_;
    fs::path ordner_;
    int pid_ = -1;
    int port_ = 0;
    std::unique_ptr<platform::HttpClient> client_;
};

// One server for the whole test program; started on first use.
inline Server& server() {
    static Server s;
    return s;
}

} // namespace kelvo::update::testserver

#define KELVO_BRAUCHT_SERVER()                                                                               \
    do {                                                                                                     \
        if (!::kelvo::update::testserver::server().bereit())                                                 \
            KELVO_WERKZEUG_FEHLT("openssl or python3 is missing");                                           \
    } while (false)

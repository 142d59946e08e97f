// A private session bus of a test's own, with a stand-in file manager (fake-file-manager.py) once
// started; every ShowItems call it receives lands as one line in a file.
#pragma once

#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kelvo::testwerkzeuge {

class DateimanagerBus {
public:
    // What is missing of dbus-daemon and the Python D-Bus modules; none when all are there.
    static std::optional<std::string> fehlendesWerkzeug() {
        for (const char* programm : {"dbus-daemon", "/usr/bin/python3"})
            if (!programmVorhanden(programm)) return std::string(programm) + " is missing";
        if (std::system("/usr/bin/python3 -c 'import dbus, gi' 2>/dev/null") != 0)
            return std::string("python3-dbus and python3-gi are missing");
        return std::nullopt;
    }

    DateimanagerBus() {
        const std::string aus =
            befehlsAusgabe("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null");
        const size_t zeile = aus.find('\n');
        if (zeile == std::string::npos) return;
        adresse = aus.substr(0, zeile);
        busPid_ = std::stoi(aus.substr(zeile + 1));
    }
    ~DateimanagerBus() {
        if (managerPid_ > 0) ::kill(managerPid_, SIGTERM);
        if (busPid_ > 0) ::kill(busPid_, SIGTERM);
    }
    DateimanagerBus(const DateimanagerBus&) = delete;
    DateimanagerBus& operator=(const DateimanagerBus&) = delete;

    // Starts the stand-in; true once it owns its name.
    bool starte() {
        std::filesystem::remove(protokoll_);
        managerPid_ = std::stoi(befehlsAusgabe("DBUS_SESSION_BUS_ADDRESS='" + adresse +
                                               "' /usr/bin/python3 " KELVO_FAKE_FILE_MANAGER " > '" +
                                               protokoll_.string() + "' 2>&1 & echo $!"));
        for (int i = 0; i < 2400; ++i) {
            if (zeilen().size() >= 1 && zeilen()[0] == "ready") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }
    // "ready", then one line per call: the URIs separated by spaces, "|", the startup id.
    std::vector<std::string> zeilen() const {
        std::vector<std::string> alle;
        std::ifstream in(protokoll_);
        for (std::string z; std::getline(in, z);)
            alle.push_back(z);
        return alle;
    }

    std::string adresse;

private:
    int busPid_ = 0;
    int managerPid_ = 0;
    TempOrdner ordner_{"kelvo-file-manager"};
    std::filesystem::path protokoll_ = ordner_ / "protokoll";
};

} // namespace kelvo::testwerkzeuge

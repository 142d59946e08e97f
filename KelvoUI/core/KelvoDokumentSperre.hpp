// Document lock files beside documents: who holds a document, whether that holder still lives, and
// the write check every writer of suite files asks first.
#pragma once

#include "KelvoError.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kelvo::ui {

class KelvoDokumentSperre {
public:
    using Zeit = std::chrono::system_clock::time_point;

    // The content of one lock file.
    struct Inhaber {
        std::string rechner;
        int32_t pid = 0;
        std::string benutzer;
        Zeit seit;
        Zeit lebenszeichen;
        std::optional<std::string> geraet;
        std::optional<Zeit> start;
        bool operator==(const Inhaber&) const = default;
    };

    // Why this process may not write a document.
    struct Blockade {
        enum class Art { gesperrt, schreibgeschuetzt };
        Art art = Art::gesperrt;
        std::optional<Inhaber> inhaber; // for gesperrt
        bool operator==(const Blockade&) const = default;
    };

    // Thrown when writing a document is refused; carries the file name only, never the folder.
    class Fehler : public KelvoError {
    public:
        enum class Kind { gesperrt };
        Fehler(Kind kind, std::string dateiname);
        Kind kind;
        std::string dateiname;
        // Key "document.lock.saveBlocked" with the file name.
        std::string localizedDescription() const;
        std::string userText() const override { return localizedDescription(); }
    };

    static constexpr std::chrono::seconds verwaistNach{7200};

    // The process-wide manager: this process's identity, locking active. Never destroyed, so an exit
    // handler can still reach it.
    static KelvoDokumentSperre& shared();

    // Keyed hash of /etc/machine-id in UUID form (the raw id is confidential and never written);
    // the host name when there is no machine id. Computed once.
    static const std::string& geraetekennung();
    // The host name (the computer name on this platform).
    static std::string rechnername();
    // "." + file name + "~lock~" in the document's folder, built from the path as given.
    static std::filesystem::path sperrdatei(const std::filesystem::path& url);
    // Start of a process from /proc; none when unknown.
    static std::optional<Zeit> prozessStart(int32_t pid);
    // kill(pid, 0) succeeds or fails with EPERM. A pid of 0 or below is never a live process: such a
    // probe would answer for a whole process group.
    static bool prozessLebt(int32_t pid);
    static bool istUnbenannt(const std::filesystem::path& url);
    static bool istSperrartefakt(std::string_view name);

    // Pretty JSON, keys in ascending order, dates in whole UTC seconds with "Z".
    static std::string kodiere(const Inhaber& inhaber);
    // None for anything not exactly in the lock file format.
    static std::optional<Inhaber> dekodiere(std::string_view text);
    // "2025-03-04T08:15:00Z"; fractions are truncated.
    static std::string datumText(Zeit zeit);
    static std::optional<Zeit> datumAusText(std::string_view text);

    // Without a computer name, the host name and the machine's identifier are looked up; with one,
    // the identifier defaults to that same text.
    KelvoDokumentSperre(std::optional<std::string> rechner, std::optional<std::string> geraet, int32_t pid,
                        std::string benutzer, std::function<Zeit()> jetzt = nullptr,
                        std::function<bool(int32_t)> pidLebt = nullptr,
                        std::function<std::optional<Zeit>(int32_t)> startVon = nullptr);

    std::atomic<bool> aktiv{true};

    const std::string rechner;
    const std::string geraet;
    const int32_t pid;
    const std::string benutzer;
    const std::function<Zeit()> jetzt;
    const std::function<bool(int32_t)> pidLebt;
    const std::function<std::optional<Zeit>(int32_t)> startVon;
    const std::optional<Zeit> start;

    // Marks a document as opened read-only in this process.
    void schreibgeschuetztMerken(const std::filesystem::path& url);
    // None when writing is allowed; reads the lock file afresh every time.
    std::optional<Blockade> blockade(const std::filesystem::path& url) const;
    bool darfSchreiben(const std::filesystem::path& url) const { return !blockade(url); }
    // Throws Fehler(gesperrt, file name) when darfSchreiben is false.
    void pruefeSchreiben(const std::filesystem::path& url) const;

    // The live foreign holder named by the document's lock file, if any.
    std::optional<Inhaber> fremderInhaber(const std::filesystem::path& url) const;
    // The lock file of the document, when it is readable.
    std::optional<Inhaber> liesSperre(const std::filesystem::path& url) const;
    // Writes the lock file atomically; false on any failure.
    bool schreibe(const Inhaber& inhaber, const std::filesystem::path& url) const;

    bool aufDiesemRechner(const Inhaber& inhaber) const;
    bool istEigen(const Inhaber& inhaber) const;
    // Fits when either start is absent or they differ by less than 2 seconds.
    static bool startPasst(const Inhaber& inhaber, std::optional<Zeit> ist);

private:
    static std::string standardisiert(const std::filesystem::path& url);

    mutable std::mutex lock_;
    std::set<std::string> schreibgeschuetzt_;
};

} // namespace kelvo::ui

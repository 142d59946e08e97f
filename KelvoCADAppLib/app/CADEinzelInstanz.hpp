// One running program per user and data folder, because the recovery folder of a data folder must have
// one owner. The first start holds a lock file and listens on a local socket, both named after a hash
// of the data folder; a later start hands its files to the first over that socket and ends. Main
// thread only.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelvo::app {

class CADEinzelInstanz : public QObject {
    Q_OBJECT
public:
    enum class Rolle {
        // This process holds the lock and listens.
        erste,
        // The running one took the files; this process ends with 0.
        uebergeben,
        // Another process holds the lock but took nothing in time; this process ends with 1.
        keineAntwort,
        // No private folder for lock and socket; the program must not run unguarded.
        keinOrdner
    };

    // `ordner`: where lock and socket go (normally laufzeitOrdner()).
    CADEinzelInstanz(std::filesystem::path datenOrdner, std::filesystem::path ordner,
                     QObject* parent = nullptr);
    ~CADEinzelInstanz() override;
    // Stops listening and gives the lock and the socket up, as the destructor does; for a process that
    // leaves without destroying it. Idempotent.
    void gibAuf();

    // $XDG_RUNTIME_DIR when set and absolute, else $XDG_CACHE_HOME (or ~/.cache)/kelvocreate.
    static std::filesystem::path laufzeitOrdner();
    // "kelvocad-" + the first 16 hex digits of the SHA-256 of the data folder's path.
    static std::string name(const std::filesystem::path& datenOrdner);

    // Takes the lock (a dead process's lock is taken over) or hands the absolute paths of `dateien`
    // over, waiting at most `wartezeitMs` for the answer.
    Rolle starte(const std::vector<std::filesystem::path>& dateien, int wartezeitMs = 5000);

    std::filesystem::path sperrDatei() const;
    // In the run folder, or in /tmp/kelvocad-<uid> when the name there would be too long for a socket.
    std::filesystem::path socketPfad() const;
    static constexpr std::size_t hoechstSocketPfad = 107;
    const std::string& fehler() const { return fehler_; }

    // The message of a hand-over: every path followed by NUL, then one more NUL.
    static QByteArray nachricht(const std::vector<std::filesystem::path>& dateien);
    // None until the closing NUL arrived; relative paths are dropped.
    static std::optional<std::vector<std::filesystem::path>> lies(const QByteArray& daten);
    // Larger hand-overs are cut off.
    static constexpr qsizetype hoechstGroesse = 4 * 1024 * 1024;

signals:
    // A later start handed these files over (possibly none: it only wants the window raised).
    void dateienEmpfangen(std::vector<std::filesystem::path> dateien);

private:
    void verbindung();

    std::filesystem::path datenOrdner_;
    std::filesystem::path ordner_;
    std::unique_ptr<QLockFile> sperre_;
    QLocalServer server_;
    std::string fehler_;
};

} // namespace kelvo::app

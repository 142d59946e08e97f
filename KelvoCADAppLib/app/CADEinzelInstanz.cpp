/*
 * Decides at start whether this process becomes the listening instance or passes its files to the
 * one already running. starte() secures the folders, then tries the lock: the winner listens on
 * the socket, a loser packs its paths with nachricht() and waits for "ok". On the listening side
 * verbindung() collects the bytes until lies() finds a complete message, answers, and emits the
 * paths. Both sides derive lock and socket names from the same two folders, so they meet only if
 * both folders match.
 */
#include "KelvoCADAppLib/app/CADEinzelInstanz.hpp"

#include "KelvoUI/suite/templates/Template.hpp"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace kelvo::app {

namespace fs = std::filesystem;

namespace {

QString qpfad(const fs::path& p) {
    return QString::fromStdString(p.string());
}

} // namespace

CADEinzelInstanz::CADEinzelInstanz(fs::path datenOrdner, fs::path ordner, QObject* parent)
    : QObject(parent)
    , datenOrdner_(std::move(datenOrdner))
    , ordner_(std::move(ordner)) {
    // Access options take effect when the socket is created, so they must be set before listen().
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &CADEinzelInstanz::verbindung);
}

CADEinzelInstanz::~CADEinzelInstanz() {
    gibAuf();
}

void CADEinzelInstanz::gibAuf() {
    server_.close();
    // Only the lock's holder may delete the socket file. It goes before the unlock, because a
    // successor could listen on the same path as soon as the lock is free and would lose its
    // socket.
    if (sperre_ && sperre_->isLocked()) {
        std::error_code ec;
        fs::remove(socketPfad(), ec);
        sperre_->unlock();
    }
}

fs::path CADEinzelInstanz::laufzeitOrdner() {
    // An empty or relative value counts as unset. With neither XDG variable usable and
    // HOME=/home/u, the result is /home/u/.cache/kelvocreate.
    if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); rt && *rt && fs::path(rt).is_absolute())
        return fs::path(rt);
    fs::path cache;
    if (const char* c = std::getenv("XDG_CACHE_HOME"); c && *c && fs::path(c).is_absolute())
        cache = c;
    else if (const char* home = std::getenv("HOME"); home && *home)
        cache = fs::path(home) / ".cache";
    else
        cache = fs::temp_directory_path();
    return cache / "kelvocreate";
}

std::string CADEinzelInstanz::name(const fs::path& datenOrdner) {
    // Normalising is purely textual: /d/./x and /d/x share one name, but symbolic links are not
    // resolved.
    const QByteArray text = QByteArray::fromStdString(datenOrdner.lexically_normal().string());
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
    return "kelvocad-" + hash.left(16).toStdString();
}

fs::path CADEinzelInstanz::sperrDatei() const {
    return ordner_ / (name(datenOrdner_) + ".lock");
}

fs::path CADEinzelInstanz::socketPfad() const {
    fs::path pfad = ordner_ / (name(datenOrdner_) + ".sock");
    // The file name takes 30 bytes and the separator one, so a run folder of up to 76 bytes stays
    // in use: 76 + 31 = 107.
    if (pfad.native().size() <= hoechstSocketPfad) return pfad;
    // A Unix socket's name holds at most 107 bytes: a longer one could never be listened on, so it moves
    // to a short private folder, named for the run folder and the data folder together.
    const QByteArray text = QByteArray::fromStdString(ordner_.lexically_normal().string() + '\0' +
                                                      datenOrdner_.lexically_normal().string());
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
    return fs::path("/tmp") / ("kelvocad-" + std::to_string(::geteuid())) /
           ("kelvocad-" + hash.left(16).toStdString() + ".sock");
}

QByteArray CADEinzelInstanz::nachricht(const std::vector<fs::path>& dateien) {
    QByteArray daten;
    for (const auto& d : dateien) {
        // An empty path would end the message early.
        if (d.empty()) continue;
        daten.append(QByteArray::fromStdString(d.string()));
        daten.append('\0');
    }
    daten.append('\0');
    return daten;
}

// The bytes "/a", NUL, "/b", NUL, NUL give two paths: the scan stops where a NUL stands at the
// start of an entry. A lone NUL is a complete message with no files, while running out of bytes
// first means more must arrive.
std::optional<std::vector<fs::path>> CADEinzelInstanz::lies(const QByteArray& daten) {
    std::vector<fs::path> dateien;
    qsizetype anfang = 0;
    while (anfang < daten.size()) {
        const qsizetype ende = daten.indexOf('\0', anfang);
        if (ende < 0) return std::nullopt;
        if (ende == anfang) return dateien;
        fs::path p(daten.mid(anfang, ende - anfang).toStdString());
        // The sender resolves relative paths against its own folder; anything else is not ours.
        if (p.is_absolute()) dateien.push_back(std::move(p));
        anfang = ende + 1;
    }
    return std::nullopt;
}

CADEinzelInstanz::Rolle CADEinzelInstanz::starte(const std::vector<fs::path>& dateien, int wartezeitMs) {
    try {
        // $XDG_RUNTIME_DIR is the user's own 0700 folder; the fallback is made so and checked alike.
        ui::TemplateFiles::ensurePrivateFolder(ordner_);
        if (const fs::path socketOrdner = socketPfad().parent_path(); socketOrdner != ordner_)
            ui::TemplateFiles::ensurePrivateFolder(socketOrdner);
    } catch (const std::exception& e) {
        fehler_ = e.what();
        return Rolle::keinOrdner;
    }
    sperre_ = std::make_unique<QLockFile>(qpfad(sperrDatei()));
    // Only a dead owner makes the lock stale, never its age.
    sperre_->setStaleLockTime(0);
    if (sperre_->tryLock(0)) {
        // A socket left by a killed predecessor would refuse the new listener.
        QLocalServer::removeServer(qpfad(socketPfad()));
        // A failed listen still returns erste, since the lock is held; the caller learns of it
        // only through a non-empty fehler().
        if (!server_.listen(qpfad(socketPfad()))) fehler_ = server_.errorString().toStdString();
        return Rolle::erste;
    }
    sperre_.reset();

    std::vector<fs::path> absolut;
    for (const auto& d : dateien) {
        std::error_code ec;
        auto a = fs::absolute(d, ec);
        // If resolving fails, the path goes out unchanged, and the receiver drops it should it be
        // relative.
        absolut.push_back(ec ? d : a.lexically_normal());
    }
    const QByteArray daten = nachricht(absolut);
    const QDeadlineTimer frist(wartezeitMs);
    // The first process may hold the lock before it listens: try again until the time is up.
    while (!frist.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(qpfad(socketPfad()));
        // One attempt waits at most 250 ms, so a stuck connection leaves time for others within
        // the shared deadline.
        if (!socket.waitForConnected(static_cast<int>(std::min<qint64>(frist.remainingTime(), 250)))) {
            QThread::msleep(50);
            continue;
        }
        socket.write(daten);
        if (!socket.waitForBytesWritten(static_cast<int>(frist.remainingTime()))) break;
        QByteArray antwort;
        while (!antwort.contains('\n') && !frist.hasExpired()) {
            if (!socket.waitForReadyRead(static_cast<int>(frist.remainingTime()))) break;
            antwort += socket.readAll();
        }
        if (antwort.startsWith("ok\n")) return Rolle::uebergeben;
        // Once data has been sent there is no second attempt: the files may have been taken
        // although the answer was lost, and resending could open them twice.
        break;
    }
    fehler_ = "no answer from the running program";
    return Rolle::keineAntwort;
}

void CADEinzelInstanz::verbindung() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // A message can arrive in several pieces, so each connection keeps its own buffer, which
        // lives as long as the handler.
        auto puffer = std::make_shared<QByteArray>();
        QPointer<QLocalSocket> s(socket);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, s, puffer] {
            if (!s) return;
            puffer->append(s->readAll());
            // Exactly 4 MiB still passes. Beyond that the connection drops without an "ok", and
            // the sender ends with keineAntwort.
            if (puffer->size() > hoechstGroesse) {
                s->abort();
                return;
            }
            auto dateien = lies(*puffer);
            if (!dateien) return;
            s->write("ok\n");
            s->flush();
            s->disconnectFromServer();
            // Emitted after the answer, so the sender's deadline does not depend on how long the
            // receivers take with the files.
            emit dateienEmpfangen(std::move(*dateien));
        });
    }
}

} // namespace kelvo::app

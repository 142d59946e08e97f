/*
 * Asks the desktop's file manager over D-Bus to select files, and opens a folder instead when that
 * fails. The short overload supplies the session bus and the desktop's opener to the long one. A
 * missing connection or application object leads to the fallback at once, an error reply later
 * from the event loop.
 */
#include "KelvoUI/qt/FileManagerReveal.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

namespace kelvo::ui {

namespace fs = std::filesystem;

namespace {

QString qtPfad(const fs::path& pfad) {
    return QString::fromStdString(pfad.string());
}

void oeffneOrdner(const fs::path& ordner) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(qtPfad(ordner)));
}

} // namespace

void revealInFileManager(const std::vector<fs::path>& files) {
    revealInFileManager(files, std::nullopt, oeffneOrdner);
}

void revealInFileManager(const std::vector<fs::path>& files, const std::optional<QString>& busAddress,
                         FolderOpener openFolder) {
    if (files.empty()) return;
    const fs::path ordner = files.front().parent_path();
    // Captures by value, because it may run long after this function has returned.
    auto ersatz = [ordner, openFolder] {
        if (openFolder) openFolder(ordner);
    };
    // The address is part of the connection's name, since Qt hands back an existing connection
    // when a name is reused.
    QDBusConnection bus = busAddress
                              ? QDBusConnection::connectToBus(*busAddress, "kelvo.reveal." + *busAddress)
                              : QDBusConnection::sessionBus();
    if (!bus.isConnected() || !QCoreApplication::instance()) return ersatz();

    QStringList uris;
    for (const auto& datei : files)
        uris << QUrl::fromLocalFile(qtPfad(datei)).toString(QUrl::FullyEncoded);
    QDBusMessage aufruf =
        QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", "ShowItems");
    aufruf << uris << QString();
    // A file manager that is started on demand may take a while; the user is not kept waiting.
    auto* wache = new QDBusPendingCallWatcher(bus.asyncCall(aufruf, 15000), QCoreApplication::instance());
    QObject::connect(wache, &QDBusPendingCallWatcher::finished, wache, [wache, ersatz] {
        if (wache->isError()) ersatz();
        wache->deleteLater();
    });
}

} // namespace kelvo::ui

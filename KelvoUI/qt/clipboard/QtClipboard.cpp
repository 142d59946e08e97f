/*
 * Translates between the pasteboard's entries of format and bytes and Qt's QMimeData. Writing
 * gathers all entries in one object before handing it over, so they reach the clipboard together;
 * reading asks the system clipboard each time and keeps no copy.
 */
#include "KelvoUI/qt/clipboard/QtClipboard.hpp"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QUrl>

namespace kelvo::ui {

void QtClipboard::replaceContents(const std::vector<Entry>& entries) {
    auto* mime = new QMimeData;
    // Of two entries with the same format the later one wins, as each setter replaces what was
    // there.
    for (const auto& e : entries) {
        const QByteArray bytes(e.bytes.data(), static_cast<qsizetype>(e.bytes.size()));
        if (e.format == KelvoPasteboard::textType) {
            mime->setText(QString::fromUtf8(bytes));
        } else if (e.format == KelvoPasteboard::fileURLType) {
            QList<QUrl> urls;
            for (const QByteArray& line : bytes.split('\n')) {
                const QByteArray trimmed = line.trimmed();
                if (!trimmed.isEmpty()) urls.push_back(QUrl::fromEncoded(trimmed, QUrl::StrictMode));
            }
            mime->setUrls(urls);
        } else {
            mime->setData(QString::fromStdString(e.format), bytes);
        }
    }
    // The clipboard owns the data from here on.
    QGuiApplication::clipboard()->setMimeData(mime);
}

std::optional<std::string> QtClipboard::data(std::string_view format) const {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const QString name = QString::fromUtf8(format.data(), static_cast<qsizetype>(format.size()));
    // A format that is absent gives nullopt, one that is present without bytes an empty string.
    if (!mime || !mime->hasFormat(name)) return std::nullopt;
    const QByteArray bytes = mime->data(name);
    // The explicit length keeps zero bytes inside binary data.
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::vector<std::string> QtClipboard::formats() const {
    std::vector<std::string> out;
    if (const QMimeData* mime = QGuiApplication::clipboard()->mimeData())
        for (const QString& f : mime->formats())
            out.push_back(f.toStdString());
    return out;
}

KelvoPasteboard& sharedPasteboard() {
    // Declared before the pasteboard built on it, so it is also destroyed after it.
    static QtClipboard clipboard;
    static KelvoPasteboard pasteboard(clipboard);
    return pasteboard;
}

} // namespace kelvo::ui

/*
 * Turns drags over a widget into callbacks with a file URL, an asset id or both. The event filter
 * asks nimmtAn() while the drag hovers and hands the dropped payload to drop(), which decides at
 * once whether it is taken and leaves the library lookup to a serial queue. A lookup opens the
 * store through a copy of the opener and posts its answer to the main executor, where the
 * callbacks run. Posted blocks hold the target by QPointer, so a target deleted in the meantime is
 * not called.
 */
#include "KelvoAssetKit/qt/AssetDropTarget.hpp"

#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoReactiveKit/SerialQueue.hpp"

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QStringDecoder>
#include <QWidget>

namespace kelvo::assets {

namespace asset_drop_target {

// Lookups run one at a time off the main thread; the answers come back through the main executor.
reactive::SerialQueue& abfragen() {
    // Created on first use and shared by all targets, so lookups started from different widgets
    // also wait for one another.
    static reactive::SerialQueue queue("kelvo.assets.dropTarget");
    return queue;
}

// Looks at the first URL alone: of three dropped files the first is reported, and a payload that
// starts with a web link counts as no file even when a local file follows.
std::optional<QUrl> ersteDatei(const QMimeData& daten) {
    if (!daten.hasUrls()) return std::nullopt;
    const QList<QUrl> urls = daten.urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return std::nullopt;
    return urls.front();
}

std::filesystem::path pfad(const QUrl& url) {
    return std::filesystem::path(url.toLocalFile().toStdString());
}

} // namespace asset_drop_target

AssetDropTarget::AssetDropTarget(bool enabled, URLEmpfaenger onDropURL, IDEmpfaenger onDropAssetID,
                                 QObject* parent)
    : QObject(parent)
    , enabled_(enabled)
    , onDropURL_(std::move(onDropURL))
    , onDropAssetID_(std::move(onDropAssetID))
    , storeOeffner_([] { return std::make_shared<AssetStore>(std::nullopt); }) {}

AssetDropTarget* AssetDropTarget::anbringen(QWidget* widget, bool enabled, URLEmpfaenger onDropURL,
                                            IDEmpfaenger onDropAssetID) {
    // The widget becomes the parent and deletes the target with itself; installing the filter
    // alone would not transfer ownership.
    auto* ziel = new AssetDropTarget(enabled, std::move(onDropURL), std::move(onDropAssetID), widget);
    widget->setAcceptDrops(true);
    widget->installEventFilter(ziel);
    return ziel;
}

AssetDropTarget* AssetDropTarget::assetDropTarget(QWidget* widget, bool enabled, URLEmpfaenger onDrop) {
    return anbringen(widget, enabled, std::move(onDrop), {});
}

AssetDropTarget* AssetDropTarget::assetIDDropTarget(QWidget* widget, bool enabled,
                                                    IDEmpfaenger onDropAssetID) {
    return anbringen(widget, enabled, {}, std::move(onDropAssetID));
}

bool AssetDropTarget::nimmtAn(const QMimeData& daten) const {
    if (!enabled_) return false;
    // Tests the format, not the content, so a malformed reference is accepted while hovering and
    // sorted out in drop().
    return asset_drop_target::ersteDatei(daten).has_value() || daten.hasFormat(referenzTyp);
}

bool AssetDropTarget::drop(const QMimeData& daten) {
    if (!enabled_) return false;
    // A payload with both a local file and a reference is handled as a file.
    if (const auto datei = asset_drop_target::ersteDatei(daten)) {
        QPointer<AssetDropTarget> selbst(this);
        reactive::MainExecutor::main().post([selbst, url = *datei] {
            if (!selbst) return;
            if (selbst->onDropURL_) selbst->onDropURL_(url);
            selbst->liefereAssetID(url);
        });
        return true;
    }
    if (!daten.hasFormat(referenzTyp)) return false;
    // Taken from here on; a payload that is no UTF-8 UUID text ends without a callback.
    const QByteArray bytes = daten.data(referenzTyp);
    // decode() is lazy and the conversion to QString does the work, so hasError() must be asked
    // after it.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return true;
    const auto id = UUID::parse(text.toStdString());
    if (!id) return true;
    liefereReferenz(*id);
    return true;
}

// The block takes copies of the opener and the path, so the worker reads no member of the target;
// the QPointer is tested on the main thread.
void AssetDropTarget::liefereAssetID(const QUrl& datei) {
    QPointer<AssetDropTarget> selbst(this);
    asset_drop_target::abfragen().post(
        [selbst, oeffner = storeOeffner_, datei = asset_drop_target::pfad(datei)] {
            std::optional<UUID> gefunden;
            try {
                if (const auto asset = oeffner()->asset(datei)) gefunden = asset->id;
            } catch (const std::exception&) {
            }
            if (!gefunden) return;
            reactive::MainExecutor::main().post([selbst, id = *gefunden] {
                if (selbst && selbst->onDropAssetID_) selbst->onDropAssetID_(id);
            });
        });
}

void AssetDropTarget::liefereReferenz(const UUID& id) {
    QPointer<AssetDropTarget> selbst(this);
    asset_drop_target::abfragen().post([selbst, oeffner = storeOeffner_, id] {
        // Stays empty when the asset is unknown or the lookup throws; the id is then delivered
        // without a URL.
        std::optional<std::filesystem::path> datei;
        try {
            if (const auto asset = oeffner()->asset(id)) datei = asset->url;
        } catch (const std::exception&) {
            // The id still reaches the caller.
        }
        reactive::MainExecutor::main().post([selbst, id, datei] {
            if (!selbst) return;
            if (datei && selbst->onDropURL_)
                selbst->onDropURL_(QUrl::fromLocalFile(QString::fromStdString(datei->string())));
            if (selbst->onDropAssetID_) selbst->onDropAssetID_(id);
        });
    });
}

bool AssetDropTarget::eventFilter(QObject* objekt, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Holds for both cases, because QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (nimmtAn(*drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // True keeps the event from the widget's own drag handlers, for refused payloads too.
        return true;
    }
    case QEvent::Drop: {
        auto* dropEvent = static_cast<QDropEvent*>(event);
        if (drop(*dropEvent->mimeData()))
            dropEvent->acceptProposedAction();
        else
            dropEvent->ignore();
        return true;
    }
    default:
        return QObject::eventFilter(objekt, event);
    }
}

} // namespace kelvo::assets

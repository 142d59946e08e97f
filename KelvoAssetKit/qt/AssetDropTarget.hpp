// Makes any widget accept dropped files and dragged library assets. A dropped file is reported by its
// URL at once and, when the library holds it, by the asset's id afterwards; a dragged asset reference by
// the asset's stored file first (when the asset still exists) and then by its id. Draws nothing.
#pragma once

#include "KelvoAssetKit/AssetLibrary/AssetLibraryBefehl.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <functional>
#include <memory>

#include <QObject>
#include <QUrl>

class QMimeData;
class QWidget;

namespace kelvo::assets {

class AssetStore;

class AssetDropTarget : public QObject {
public:
    static constexpr const char* referenzTyp = kelvoAssetReference;
    using URLEmpfaenger = std::function<void(const QUrl&)>;
    using IDEmpfaenger = std::function<void(const UUID&)>;
    // Opens the library for one lookup; throws when it cannot be opened. By default the store at its
    // default location.
    using StoreOeffner = std::function<std::shared_ptr<AssetStore>()>;

    AssetDropTarget(bool enabled, URLEmpfaenger onDropURL, IDEmpfaenger onDropAssetID,
                    QObject* parent = nullptr);

    // Installs the target on the widget (which then accepts drops); owned by it.
    static AssetDropTarget* assetDropTarget(QWidget* widget, bool enabled, URLEmpfaenger onDrop);
    static AssetDropTarget* assetIDDropTarget(QWidget* widget, bool enabled, IDEmpfaenger onDropAssetID);
    static AssetDropTarget* anbringen(QWidget* widget, bool enabled, URLEmpfaenger onDropURL,
                                      IDEmpfaenger onDropAssetID);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void setStoreOeffner(StoreOeffner oeffner) { storeOeffner_ = std::move(oeffner); }

    // Whether a drop of this payload would be taken.
    bool nimmtAn(const QMimeData& daten) const;
    // Handles a drop: false when refused; true when taken, the callbacks following on the main thread.
    bool drop(const QMimeData& daten);

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void liefereAssetID(const QUrl& datei);
    void liefereReferenz(const UUID& id);

    bool enabled_;
    URLEmpfaenger onDropURL_;
    IDEmpfaenger onDropAssetID_;
    StoreOeffner storeOeffner_;
};

} // namespace kelvo::assets

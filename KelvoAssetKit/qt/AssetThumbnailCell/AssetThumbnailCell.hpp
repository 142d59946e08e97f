// One tile of the asset grid: a square preview of one asset with its name below, a selection frame,
// clicks, and dragging the asset out as an asset reference. While there is no preview it shows what
// the stored status says: generating (a progress indicator), the type icon (ready, yet no image for
// this size), failed or unsupported. Status and preview are looked up for the same rendered size (see
// AssetThumbnailImage); an image once shown stays when a later lookup finds nothing. The asset, and
// with it status and preview, load when the cell is shown; while shown, a ready notification for this
// asset (handled on the main executor) loads preview and status again.
#pragma once

#include "KelvoAssetKit/Asset.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryBefehl.hpp"
#include "KelvoAssetKit/ThumbnailRecord.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailRepository.hpp"
#include "KelvoReactiveKit/LinkedObjectNotificationCenter.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QMimeData;
class QTimer;

namespace kelvo::assets {

class AssetThumbnailCell : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* assetReferenceType = kelvoAssetReference;
    static constexpr double cornerRadius = 4;
    static constexpr int nameSpacing = 4;

    enum class Shows { image, generating, typeIcon, failed, unsupported };

    // Where lookups go; absent parts are the process's own: one shared store on the default database
    // for every cell, the shared repository and the default centre.
    struct Services {
        std::shared_ptr<AssetStore> store;
        std::shared_ptr<ThumbnailRepository> repository;
        std::shared_ptr<reactive::LinkedObjectNotificationCenter> center;
    };

    AssetThumbnailCell(const UUID& assetID, double size, bool showsName, bool isDraggable, bool isSelected,
                       std::function<void()> onTap, std::function<void()> onDoubleTap, Services services = {},
                       QWidget* parent = nullptr);
    ~AssetThumbnailCell() override;

    static ui::KelvoGlyph glyph(std::optional<AssetType> type);

    const UUID& assetID() const { return assetID_; }
    double edge() const { return size_; }
    void setEdge(double size);
    bool showsName() const { return showsName_; }
    void setShowsName(bool shows);
    bool isDraggable() const { return draggable_; }
    void setDraggable(bool draggable) { draggable_ = draggable; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    void setOnTap(std::function<void()> action) { onTap_ = std::move(action); }
    void setOnDoubleTap(std::function<void()> action) { onDoubleTap_ = std::move(action); }

    const std::optional<Asset>& asset() const { return asset_; }
    const std::optional<ThumbnailStatus>& status() const { return status_; }
    bool showsImage() const { return !image_.isNull(); }
    Shows shows() const;
    // The asset's name, or while none is loaded the id's first 8 characters and "…".
    QString nameLine() const;
    // The name, or the bare 8 characters.
    QString tileLabel() const;
    // The repository's key of the lookup: "<ID>|<W>x<H>|2.0".
    std::string lookupKey() const;
    double spinnerScale() const;
    // Pixel size of the failed and unsupported texts: max(size × 0.14, 8).
    double placeholderTextSize() const;
    // What a drag hands out: only the asset reference, the upper-case id; none without a loaded asset
    // or when not draggable.
    std::unique_ptr<QMimeData> dragData() const;
    // Previews asked of the repository so far.
    int previewLookups() const { return previewLookups_; }

    void loadAsset();
    void loadThumbnail();
    void loadStatus();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The placeholder's tooltip follows a new interface language (the drawn texts are looked up as
    // they paint).
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void updateTexts();
    void updateSpinner();
    int tileEdge() const;
    void placePlaceholder();

    const UUID assetID_;
    double size_;
    bool showsName_;
    bool draggable_;
    bool selected_;
    std::function<void()> onTap_;
    std::function<void()> onDoubleTap_;
    Services services_;
    std::optional<Asset> asset_;
    QImage image_;
    std::optional<ThumbnailStatus> status_;
    std::optional<reactive::LinkedObjectNotificationCenter::Token> token_;
    QTimer* spin_;
    // Paint nothing: the placeholder as an accessibility element of its own over the tile, the
    // progress indicator or the failed and unsupported stack.
    QWidget* generating_;
    QWidget* placeholder_;
    int phase_ = 0;
    int previewLookups_ = 0;
    std::optional<QPoint> pressedAt_;
};

} // namespace kelvo::assets

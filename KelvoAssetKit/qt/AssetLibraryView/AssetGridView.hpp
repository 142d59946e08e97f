// The browser's scrolling grid of tiles, one per filtered asset: columns from the width, the empty-state
// text, marks for colour label and rating, click and Ctrl-click selection, a double click to edit, the
// tile menu and file drops. Each tile in view is a thumbnail cell (preview and name) under its marks;
// cells are made as their rows scroll into view and dropped when they leave it, so a large library
// costs nothing more than its visible rows. Clicks, drags and menus go to the grid, not the cells.
#pragma once

#include "KelvoAssetKit/Asset.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryBefehl.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetKachelMenue.hpp"
#include "KelvoAssetKit/qt/AssetThumbnailCell/AssetThumbnailCell.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractScrollArea>

class QMenu;
class QMimeData;
class QPainter;

namespace kelvo::assets {

class AssetLibraryViewModel;

class AssetGridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int minimaleHoehe = 176;
    static constexpr int namensHoehe = 16;
    static constexpr const char* referenzTyp = kelvoAssetReference;

    AssetGridView(std::shared_ptr<AssetLibraryViewModel> viewModel, AssetKachelMenueAktionen menueAktionen,
                  QWidget* parent = nullptr);
    ~AssetGridView() override;

    // Where the cells look their asset, status and preview up; the browser's store when not set.
    void setZellDienste(AssetThumbnailCell::Services dienste);
    // The cell of a listed asset while its tile is in view, else null.
    AssetThumbnailCell* zelle(const UUID& id) const;

    int spalten() const;
    // The tile of an asset in viewport coordinates (none when it is not listed).
    std::optional<QRect> kachelRahmen(size_t index) const;
    std::optional<size_t> kachelBei(const QPoint& punkt) const;
    // The tiles in view, each a cell.
    size_t gezeichneteKacheln() const { return zellen_.size(); }
    bool istAusgewaehlt(const Asset& asset) const;
    QString leerText() const;

    // The context menu of the tile at `index`, as a right click opens it.
    QMenu* menueFuer(size_t index);
    // The drag payload of one asset: its id as UTF-8 text under the asset reference type.
    static QMimeData* ziehDaten(const Asset& asset);
    // The file URLs of a drop that the grid imports, in order (other URLs left out).
    static std::vector<std::filesystem::path> dateienAus(const QMimeData& daten);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The fixed sRGB colour of a label's dot.
    static QColor markenFarbe(AssetColorLabel marke);
    // Draws the label dot and the stars at the tile's top-leading corner.
    static void zeichneMarken(QPainter& painter, const QPoint& ecke, const Asset& asset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int kopfHoehe() const;
    int zeilenHoehe() const;
    int inhaltsHoehe() const;
    void aktualisiere();
    // Makes the cells of the tiles in view, places them, and drops the others.
    void ordneZellen();

    std::shared_ptr<AssetLibraryViewModel> viewModel_;
    AssetKachelMenueAktionen menueAktionen_;
    AssetThumbnailCell::Services dienste_;
    std::map<UUID, AssetThumbnailCell*> zellen_;
    std::vector<reactive::Subscription> beobachter_;
    std::optional<QPoint> druckPunkt_;
    std::optional<size_t> gedrueckt_;
};

} // namespace kelvo::assets

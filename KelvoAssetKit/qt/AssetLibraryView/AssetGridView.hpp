// The browser's scrolling grid of tiles, one per filtered asset: columns from the width, the empty-state
// text, marks for colour label and rating, click and Ctrl-click selection, a double click to edit, the
// tile menu and file drops. Only the tiles in view are drawn, so a large library costs nothing more
// than its visible rows.
#pragma once

#include "KelvoAssetKit/Asset.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetKachelMenue.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <functional>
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
    static constexpr const char* referenzTyp = "com.kelvo.asset-reference";

    // Draws one tile (thumbnail and name) into `rahmen`; the stand-in until the thumbnail cell draws it.
    using KachelZeichner =
        std::function<void(QPainter&, const QRect& rahmen, const Asset& asset, bool ausgewaehlt)>;

    AssetGridView(std::shared_ptr<AssetLibraryViewModel> viewModel, AssetKachelMenueAktionen menueAktionen,
                  QWidget* parent = nullptr);
    ~AssetGridView() override;

    void setKachelZeichner(KachelZeichner zeichner);

    int spalten() const;
    // The tile of an asset in viewport coordinates (none when it is not listed).
    std::optional<QRect> kachelRahmen(size_t index) const;
    std::optional<size_t> kachelBei(const QPoint& punkt) const;
    // The tiles drawn by the last paint.
    size_t gezeichneteKacheln() const { return gezeichnet_; }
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

    std::shared_ptr<AssetLibraryViewModel> viewModel_;
    AssetKachelMenueAktionen menueAktionen_;
    KachelZeichner zeichner_;
    std::vector<reactive::Subscription> beobachter_;
    std::optional<QPoint> druckPunkt_;
    std::optional<size_t> gedrueckt_;
    size_t gezeichnet_ = 0;
};

} // namespace kelvo::assets

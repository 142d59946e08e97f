#include "KelvoAssetKit/qt/AssetLibraryView/AssetGridView.hpp"

#include "KelvoAssetKit/AssetLibrary/AssetLibraryViewModel.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetLibraryAnzeige.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>

namespace kelvo::assets {

namespace asset_grid_view {

namespace anzeige = asset_library_anzeige;
constexpr int textRand = 9;

// The label dot and stars over a cell's top-leading corner, hidden from accessibility; clicks pass
// through to the grid.
class KachelMarken : public QWidget {
public:
    explicit KachelMarken(QWidget* zelle)
        : QWidget(zelle) {
        setObjectName("assetBrowser.kachelMarken");
        ui::KelvoZugangsMarken::verbergen(this);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, anzeige::kachelGroesse, 14);
    }
    void setAsset(const Asset& asset) {
        if (asset_ && asset_->metadata.colorLabel == asset.metadata.colorLabel &&
            asset_->metadata.rating == asset.metadata.rating)
            return;
        asset_ = asset;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!asset_) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        AssetGridView::zeichneMarken(painter, QPoint(0, 0), *asset_);
    }

private:
    std::optional<Asset> asset_;
};

} // namespace asset_grid_view

AssetGridView::AssetGridView(std::shared_ptr<AssetLibraryViewModel> viewModel,
                             AssetKachelMenueAktionen menueAktionen, QWidget* parent)
    : QAbstractScrollArea(parent)
    , viewModel_(std::move(viewModel))
    , menueAktionen_(std::move(menueAktionen)) {
    setObjectName("assetBrowser.grid");
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMinimumHeight(minimaleHoehe);
    const auto neu = [this](const auto&) { aktualisiere(); };
    beobachter_.push_back(viewModel_->filteredAssets.subscribe(neu));
    beobachter_.push_back(viewModel_->assets.subscribe(neu));
    beobachter_.push_back(viewModel_->selectedIDs.subscribe(neu));
    beobachter_.push_back(viewModel_->selectedAsset.subscribe(neu));
    aktualisiere();
}

AssetGridView::~AssetGridView() = default;

void AssetGridView::setZellDienste(AssetThumbnailCell::Services dienste) {
    dienste_ = std::move(dienste);
    // Cells keep the services they were made with: make them anew.
    for (auto& [id, zelle] : zellen_)
        zelle->deleteLater();
    zellen_.clear();
    ordneZellen();
}

AssetThumbnailCell* AssetGridView::zelle(const UUID& id) const {
    const auto it = zellen_.find(id);
    return it == zellen_.end() ? nullptr : it->second;
}

void AssetGridView::ordneZellen() {
    const auto& assets = viewModel_->filteredAssets.value();
    std::map<UUID, AssetThumbnailCell*> behalten;
    if (!assets.empty()) {
        const int n = spalten();
        const int zeile = zeilenHoehe() + asset_library_anzeige::kachelAbstand;
        const int oben = std::max(0, (verticalScrollBar()->value() - kopfHoehe()) / zeile);
        const int unten = (verticalScrollBar()->value() + viewport()->height() - kopfHoehe()) / zeile;
        const size_t erste = static_cast<size_t>(oben * n);
        const size_t letzte = std::min(assets.size(), static_cast<size_t>((unten + 1) * n));
        AssetThumbnailCell::Services dienste = dienste_;
        if (!dienste.store) dienste.store = viewModel_->store();
        for (size_t i = erste; i < letzte; ++i) {
            const Asset& asset = assets[i];
            AssetThumbnailCell* zelle = nullptr;
            if (const auto alt = zellen_.find(asset.id); alt != zellen_.end()) {
                zelle = alt->second;
                zellen_.erase(alt);
            } else {
                zelle = new AssetThumbnailCell(asset.id, asset_library_anzeige::kachelGroesse, true, false,
                                               false, {}, {}, dienste, viewport());
                zelle->setAttribute(Qt::WA_TransparentForMouseEvents);
                new asset_grid_view::KachelMarken(zelle);
            }
            const QRect rahmen = *kachelRahmen(i);
            zelle->setGeometry(QRect(rahmen.topLeft(), zelle->sizeHint()));
            zelle->setSelected(istAusgewaehlt(asset));
            // By name: the marks have no meta-object of their own, so a cast by type would take any child.
            if (auto* marken = dynamic_cast<asset_grid_view::KachelMarken*>(
                    zelle->findChild<QWidget*>("assetBrowser.kachelMarken", Qt::FindDirectChildrenOnly))) {
                marken->setAsset(asset);
                marken->raise();
            }
            zelle->show();
            behalten.emplace(asset.id, zelle);
        }
    }
    for (auto& [id, zelle] : zellen_)
        zelle->deleteLater();
    zellen_ = std::move(behalten);
}

QSize AssetGridView::sizeHint() const {
    return {asset_library_anzeige::kachelGroesse * 3 + asset_library_anzeige::kachelAbstand * 2,
            minimaleHoehe};
}

QSize AssetGridView::minimumSizeHint() const {
    return {asset_library_anzeige::kachelGroesse, minimaleHoehe};
}

// Counted from the viewport: Qt's scroll bar takes its width from the grid instead of lying over it, so
// the tiles must fit in what is left beside it.
int AssetGridView::spalten() const {
    return asset_library_anzeige::spaltenZahl(viewport()->width());
}

QString AssetGridView::leerText() const {
    return QString::fromStdString(asset_library_anzeige::leerzustandText(
        static_cast<int64_t>(viewModel_->assets.value().size()),
        static_cast<int64_t>(viewModel_->filteredAssets.value().size())));
}

int AssetGridView::kopfHoehe() const {
    const QString text = leerText();
    if (text.isEmpty()) return 0;
    const QFontMetrics masse(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    const int breite = std::max(1, viewport()->width() - 2 * asset_grid_view::textRand);
    const QRect noetig =
        masse.boundingRect(QRect(0, 0, breite, 10000), Qt::AlignHCenter | Qt::TextWordWrap, text);
    return noetig.height() + 2 * asset_grid_view::textRand;
}

int AssetGridView::zeilenHoehe() const {
    return asset_library_anzeige::kachelGroesse + namensHoehe;
}

int AssetGridView::inhaltsHoehe() const {
    const auto anzahl = static_cast<int>(viewModel_->filteredAssets.value().size());
    const int zeilen = (anzahl + spalten() - 1) / spalten();
    return kopfHoehe() + zeilen * zeilenHoehe() +
           std::max(0, zeilen - 1) * asset_library_anzeige::kachelAbstand;
}

std::optional<QRect> AssetGridView::kachelRahmen(size_t index) const {
    if (index >= viewModel_->filteredAssets.value().size()) return std::nullopt;
    const int n = spalten();
    const int abstand = asset_library_anzeige::kachelAbstand;
    const double zellBreite =
        std::max(10.0, (viewport()->width() - (n - 1) * abstand) / static_cast<double>(n));
    const int spalte = static_cast<int>(index) % n;
    const int zeile = static_cast<int>(index) / n;
    const double zellX = spalte * (zellBreite + abstand);
    const int breite = asset_library_anzeige::kachelGroesse;
    const int x = static_cast<int>(zellX + (zellBreite - breite) / 2);
    const int y = kopfHoehe() + zeile * (zeilenHoehe() + abstand) - verticalScrollBar()->value();
    return QRect(x, y, breite, zeilenHoehe());
}

std::optional<size_t> AssetGridView::kachelBei(const QPoint& punkt) const {
    const size_t anzahl = viewModel_->filteredAssets.value().size();
    const int n = spalten();
    const int y = punkt.y() + verticalScrollBar()->value() - kopfHoehe();
    if (y < 0) return std::nullopt;
    const int zeile = y / (zeilenHoehe() + asset_library_anzeige::kachelAbstand);
    for (int spalte = 0; spalte < n; ++spalte) {
        const size_t index = static_cast<size_t>(zeile * n + spalte);
        if (index >= anzahl) break;
        if (kachelRahmen(index)->contains(punkt)) return index;
    }
    return std::nullopt;
}

bool AssetGridView::istAusgewaehlt(const Asset& asset) const {
    if (viewModel_->selectedIDs.value().contains(asset.id)) return true;
    const auto& fokus = viewModel_->selectedAsset.value();
    return fokus && fokus->id == asset.id;
}

QColor AssetGridView::markenFarbe(AssetColorLabel marke) {
    switch (marke) {
    case AssetColorLabel::red:
        return QColor(0xFF, 0x3B, 0x30);
    case AssetColorLabel::yellow:
        return QColor(0xFF, 0xCC, 0x00);
    case AssetColorLabel::green:
        return QColor(0x34, 0xC7, 0x59);
    case AssetColorLabel::blue:
        return QColor(0x00, 0x7A, 0xFF);
    case AssetColorLabel::purple:
        return QColor(0xAF, 0x52, 0xDE);
    }
    return {};
}

void AssetGridView::zeichneMarken(QPainter& painter, const QPoint& ecke, const Asset& asset) {
    int x = ecke.x() + 2;
    const int mitte = ecke.y() + 2 + 5;
    if (const auto& marke = asset.metadata.colorLabel) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(markenFarbe(*marke));
        painter.drawEllipse(QRectF(x, mitte - 4, 8, 8));
        x += 8 + 2;
    }
    if (asset.metadata.rating && *asset.metadata.rating > 0) {
        QFont schrift;
        schrift.setPixelSize(8);
        painter.setFont(schrift);
        painter.setPen(markenFarbe(AssetColorLabel::yellow));
        const QString sterne = QString::fromStdString(asset_library_anzeige::sterne(*asset.metadata.rating));
        painter.drawText(QRect(x, mitte - 5, 2000, 10), Qt::AlignLeft | Qt::AlignVCenter, sterne);
    }
}

void AssetGridView::paintEvent(QPaintEvent*) {
    const auto theme = ui::kelvoTheme(this);
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), ui::qColor(theme.backgroundSecondary));
    const QString text = leerText();
    if (!text.isEmpty()) {
        painter.setPen(ui::qColor(theme.textSecondary));
        painter.setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
        const int rand = asset_grid_view::textRand;
        painter.drawText(QRect(rand, rand - verticalScrollBar()->value(), viewport()->width() - 2 * rand,
                               kopfHoehe() - 2 * rand),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    }
}

void AssetGridView::aktualisiere() {
    const int hoehe = inhaltsHoehe();
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, hoehe - viewport()->height()));
    ordneZellen();
    viewport()->update();
}

void AssetGridView::scrollContentsBy(int, int) {
    ordneZellen();
    viewport()->update();
}

void AssetGridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    aktualisiere();
}

void AssetGridView::mousePressEvent(QMouseEvent* event) {
    druckPunkt_.reset();
    gedrueckt_.reset();
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const auto index = kachelBei(event->position().toPoint());
    if (!index) return;
    druckPunkt_ = event->position().toPoint();
    gedrueckt_ = index;
    // Only Ctrl extends; Shift, Alt and Meta clicks are plain ones.
    const bool erweitern = event->modifiers().testFlag(Qt::ControlModifier);
    const Asset asset = viewModel_->filteredAssets.value()[*index];
    viewModel_->waehle(asset, erweitern);
}

void AssetGridView::mouseMoveEvent(QMouseEvent* event) {
    if (!druckPunkt_ || !gedrueckt_ || !(event->buttons() & Qt::LeftButton)) return;
    if ((event->position().toPoint() - *druckPunkt_).manhattanLength() < QApplication::startDragDistance())
        return;
    const auto& assets = viewModel_->filteredAssets.value();
    if (*gedrueckt_ >= assets.size()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(ziehDaten(assets[*gedrueckt_]));
    druckPunkt_.reset();
    drag->exec(Qt::CopyAction);
}

void AssetGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const auto index = kachelBei(event->position().toPoint());
    if (!index) return;
    viewModel_->editingAsset.set(viewModel_->filteredAssets.value()[*index]);
}

QMenu* AssetGridView::menueFuer(size_t index) {
    const auto& assets = viewModel_->filteredAssets.value();
    if (index >= assets.size()) return nullptr;
    return AssetKachelMenue::baue(this, viewModel_, assets[index], menueAktionen_);
}

void AssetGridView::contextMenuEvent(QContextMenuEvent* event) {
    const auto index = kachelBei(viewport()->mapFrom(this, event->pos()));
    if (!index) return;
    QMenu* menue = menueFuer(*index);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    menue->popup(event->globalPos());
}

QMimeData* AssetGridView::ziehDaten(const Asset& asset) {
    auto* daten = new QMimeData;
    daten->setData(referenzTyp, QByteArray::fromStdString(asset.id.uuidString()));
    return daten;
}

std::vector<std::filesystem::path> AssetGridView::dateienAus(const QMimeData& daten) {
    if (!daten.hasFormat("text/uri-list")) return {};
    std::vector<std::string> uris;
    for (const QUrl& url : daten.urls())
        uris.push_back(url.toString(QUrl::FullyEncoded).toStdString());
    return AssetLibraryViewModel::lokaleDateien(uris);
}

// One URL list carries web links and files alike; a drag without a file is not taken.
void AssetGridView::dragEnterEvent(QDragEnterEvent* event) {
    if (!dateienAus(*event->mimeData()).empty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void AssetGridView::dragMoveEvent(QDragMoveEvent* event) {
    if (!dateienAus(*event->mimeData()).empty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void AssetGridView::dropEvent(QDropEvent* event) {
    auto dateien = dateienAus(*event->mimeData());
    if (dateien.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    std::weak_ptr<AssetLibraryViewModel> schwach = viewModel_;
    reactive::MainExecutor::main().post([schwach, dateien = std::move(dateien)] {
        if (auto vm = schwach.lock()) vm->importURLs(dateien);
    });
}

} // namespace kelvo::assets

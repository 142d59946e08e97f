#include "KelvoUI/qt/palettes/ToolPalette.hpp"

#include <algorithm>

#include <QContextMenuEvent>
#include <QMenu>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassenView.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassung.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteButton.hpp"
#include "KelvoUI/qt/palettes/ToolSelection.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

constexpr int raster = ToolPalette::buttonSize + ToolPalette::abstand;
// Far more than a screen holds; keeps the grid's extent within int.
constexpr std::int64_t hoechstensSpalten = 256;

QString text(const char* key) {
    return QString::fromStdString(L10n::string(key));
}

} // namespace

ToolPalette::ToolPalette(std::vector<ToolPaletteItem> items, ToolSelection& selection,
                         ToolPaletteAnpassung* anpassung, QWidget* parent)
    : QWidget(parent)
    , items_(std::move(items))
    , selection_(selection)
    , anpassung_(anpassung ? anpassung : &ToolPaletteAnpassung::shared()) {
    setObjectName(QStringLiteral("werkzeugpalette"));
    QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
    connect(&selection_, &ToolSelection::geschrieben, this, &ToolPalette::aktualisieren);
    connect(anpassung_, &ToolPaletteAnpassung::geaendert, this, &ToolPalette::aktualisieren);
    aktualisieren();
}

void ToolPalette::setItems(std::vector<ToolPaletteItem> items) {
    items_ = std::move(items);
    aktualisieren();
}

const ToolPaletteItem& ToolPalette::face(const ToolPaletteItem& item) const {
    if (!item.istGruppe()) return item;
    const auto mitId = [&](const std::string& id) {
        return std::find_if(item.subItems.begin(), item.subItems.end(),
                            [&](const ToolPaletteItem& sub) { return sub.id == id; });
    };
    if (const auto gewaehlt = mitId(selection_.id()); gewaehlt != item.subItems.end()) return *gewaehlt;
    if (const auto gemerkt = groupFaces_.find(item.id); gemerkt != groupFaces_.end())
        if (const auto sub = mitId(gemerkt->second); sub != item.subItems.end()) return *sub;
    return item.subItems.front();
}

bool ToolPalette::isSelected(const ToolPaletteItem& item) const {
    if (!item.istGruppe()) return item.id == selection_.id();
    return std::any_of(item.subItems.begin(), item.subItems.end(),
                       [&](const ToolPaletteItem& sub) { return sub.id == selection_.id(); });
}

void ToolPalette::select(const std::string& id, const ToolPaletteItem& item) {
    if (item.istGruppe()) groupFaces_[item.id] = id;
    selection_.setId(id);
}

void ToolPalette::setLeistenSpalten(std::optional<std::int64_t> spalten) {
    leistenSpalten_ = spalten;
    aktualisieren();
}

void ToolPalette::setRasterMelder(std::function<void(int)> melder) {
    rasterMelder_ = std::move(melder);
    gemeldet_.reset();
    anordnen();
}

std::int64_t ToolPalette::spalten() const {
    return leistenSpalten_ ? *leistenSpalten_ : anpassung_->spalten();
}

int ToolPalette::spaltenFuer(int breite) const {
    const std::int64_t n = spalten();
    if (n > 0) return static_cast<int>(std::min(n, hoechstensSpalten));
    // As many columns of one tile's width as the width holds, at least one.
    return std::max(1, (breite + abstand) / raster);
}

int ToolPalette::spaltenImRaster() const {
    return spaltenFuer(width());
}

int ToolPalette::hoeheFuer(int spalten) const {
    const int anzahl = static_cast<int>(tiles_.size());
    const int zeilen = (anzahl + spalten - 1) / spalten;
    return zeilen > 0 ? zeilen * raster - abstand : 0;
}

int ToolPalette::rasterHoehe() const {
    return hoeheFuer(spaltenImRaster());
}

int ToolPalette::heightForWidth(int width) const {
    return hoeheFuer(spaltenFuer(width));
}

QSize ToolPalette::sizeHint() const {
    const int n = spalten() > 0 ? spaltenFuer(0) : 1;
    return {n * raster - abstand, hoeheFuer(n)};
}

QSize ToolPalette::minimumSizeHint() const {
    return {buttonSize, 0};
}

ToolPaletteButton* ToolPalette::tile(const std::string& itemId) const {
    const auto it = std::find_if(tiles_.begin(), tiles_.end(),
                                 [&](const ToolPaletteButton* t) { return t->item().id == itemId; });
    return it != tiles_.end() ? *it : nullptr;
}

void ToolPalette::aktualisieren() {
    const auto sichtbar = anpassung_->sichtbare(items_);
    const bool gleich = std::equal(
        sichtbar.begin(), sichtbar.end(), tiles_.begin(), tiles_.end(),
        [](const ToolPaletteItem& item, const ToolPaletteButton* t) { return item.id == t->item().id; });
    const int vorher = static_cast<int>(tiles_.size());
    if (gleich) {
        for (std::size_t i = 0; i < sichtbar.size(); ++i)
            tiles_[i]->setzen(sichtbar[i], face(sichtbar[i]), isSelected(sichtbar[i]));
    } else {
        // Later: the tile whose click led here may still be on the stack.
        for (auto* alt : tiles_) {
            alt->hide();
            alt->deleteLater();
        }
        tiles_.clear();
        for (const auto& item : sichtbar) {
            auto* t = new ToolPaletteButton(
                item, face(item), isSelected(item),
                [this, gruppe = item.id](const std::string& id) {
                    const auto it = std::find_if(items_.begin(), items_.end(),
                                                 [&](const ToolPaletteItem& i) { return i.id == gruppe; });
                    if (it != items_.end()) select(id, *it);
                },
                this);
            t->show();
            tiles_.push_back(t);
        }
    }
    updateGeometry();
    anordnen();
    if (!gleich || vorher != anzahl()) emit anzahlGeaendert(anzahl());
}

void ToolPalette::anordnen() {
    const int n = spaltenImRaster();
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const int spalte = static_cast<int>(i) % n;
        const int zeile = static_cast<int>(i) / n;
        const int x =
            layoutDirection() == Qt::RightToLeft ? width() - buttonSize - spalte * raster : spalte * raster;
        tiles_[i]->move(x, zeile * raster);
    }
    if (!rasterMelder_ || !isVisible()) return;
    const int hoehe = rasterHoehe();
    if (gemeldet_ == hoehe) return;
    gemeldet_ = hoehe;
    rasterMelder_(hoehe);
}

void ToolPalette::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    anordnen();
}

void ToolPalette::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    anordnen();
}

QMenu* ToolPalette::kontextMenue(QWidget* parent) {
    auto* menue = new QMenu(parent);
    menue->setObjectName(QStringLiteral("werkzeugpalette.menue"));
    const auto eintrag = [&](const char* key, auto wirkung) {
        QAction* a = menue->addAction(text(key));
        a->setObjectName(QString::fromLatin1(key));
        connect(a, &QAction::triggered, this, wirkung);
    };
    eintrag("toolpalette.spalten.eins", [this] { anpassung_->setSpalten(1); });
    eintrag("toolpalette.spalten.zwei", [this] { anpassung_->setSpalten(2); });
    eintrag("toolpalette.spalten.auto", [this] { anpassung_->setSpalten(0); });
    menue->addSeparator();
    eintrag("toolpalette.anpassen.menue", [this] { anpassenOeffnen(); });
    return menue;
}

void ToolPalette::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menue = kontextMenue(this);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    menue->popup(event->globalPos());
    event->accept();
}

void ToolPalette::anpassenOeffnen() {
    if (anpassenView_) {
        anpassenView_->raise();
        return;
    }
    auto* sheet = new ToolPaletteAnpassenView(items_, *anpassung_, kelvoTheme(this), window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    anpassenView_ = sheet;
    sheet->open();
}

} // namespace kelvo::ui

#include "KelvoUI/qt/panels/KelvoDockHost.hpp"

#include <algorithm>

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/DetachablePanelSection.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

namespace kelvo::ui {

namespace {

// A tool button ignores its contents margins when it measures itself; the padding is added to its size
// here, and the button centres its label in the larger rectangle.
class DockPlusKnopf final : public QToolButton {
public:
    using QToolButton::QToolButton;
    // The tool button's minimum size asks this one.
    QSize sizeHint() const override { return QToolButton::sizeHint() + polster; }

private:
    static constexpr QSize polster{2 * 6, 2 * 4};
};

} // namespace

KelvoDockHost::KelvoDockHost(KelvoDockSeite seite, std::vector<KelvoDockPanel> panels,
                             KelvoPanelDetachState& zustand, PanelLayoutStore* layout, QWidget* parent)
    : QWidget(parent)
    , seite_(seite)
    , panels_(std::move(panels))
    , zustand_(zustand)
    , layout_(layout ? *layout : PanelLayoutStore::shared()) {
    assertMainThread();
    setzeKelvoDockSeite(this, seite_);
    setObjectName(QString::fromStdString("dock." + std::string(rawValue(seite_))));
    setAcceptDrops(true);
    spalte_ = new QVBoxLayout(this);
    spalte_->setContentsMargins(0, 0, 0, 0);
    spalte_->setSpacing(0);
    hinzufuegen_ = new DockPlusKnopf(this);
    hinzufuegen_->setObjectName(QString::fromStdString("dock." + std::string(rawValue(seite_)) + ".add"));
    hinzufuegen_->setText("+ " + QString::fromStdString(L10n::resolve("panel.add")));
    hinzufuegen_->setFont(kelvoFont(DesignTokens::Typography::caption));
    hinzufuegen_->setAutoRaise(true);
    hinzufuegen_->setPopupMode(QToolButton::InstantPopup);
    hinzufuegen_->setFocusPolicy(Qt::StrongFocus);
    hinzufuegen_->setMenu(new QMenu(hinzufuegen_));
    spalte_->addWidget(hinzufuegen_, 0, Qt::AlignLeft);
    // The end of the dock stays a drop area, also in an empty dock.
    spalte_->addStretch(1);
    spalte_->addSpacing(24);

    connect(&zustand_, &KelvoPanelDetachState::dockGeaendert, this, &KelvoDockHost::aktualisiere);
    connect(&layout_, &PanelLayoutStore::geaendert, this, &KelvoDockHost::aktualisiere);
    registriere();
    aktualisiere();
    zustand_.meldeDock(seite_, this, bekannt());
}

void KelvoDockHost::setPanels(std::vector<KelvoDockPanel> panels) {
    panels_ = std::move(panels);
    // Rows of panels that changed are built anew.
    for (auto& [id, zeile] : zeilen_) {
        zeile->hide();
        zeile->deleteLater();
    }
    zeilen_.clear();
    reihenfolge_.clear();
    registriere();
    aktualisiere();
}

std::vector<BekannterPanel> KelvoDockHost::bekannt() const {
    std::vector<BekannterPanel> liste;
    for (const auto& p : panels_)
        liste.push_back({p.id, p.standardSeite});
    return liste;
}

const KelvoDockPanel* KelvoDockHost::panel(const std::string& id) const {
    const auto p =
        std::find_if(panels_.begin(), panels_.end(), [&](const KelvoDockPanel& k) { return k.id == id; });
    return p == panels_.end() ? nullptr : &*p;
}

void KelvoDockHost::registriere() {
    for (const auto& p : panels_) {
        layout_.registriere(p.id, p.titel.toStdString());
        if (!p.titelSchluessel.empty()) zustand_.setzeTitelSchluessel(p.id, p.titelSchluessel);
    }
}

std::vector<std::string> KelvoDockHost::sichtbare() const {
    std::vector<std::string> ids;
    for (const auto& id : zustand_.ids(seite_, bekannt()))
        if (panel(id)) ids.push_back(id);
    return ids;
}

std::vector<std::string> KelvoDockHost::verborgene() const {
    std::vector<std::string> ids;
    for (const auto& id : sichtbare())
        if (!layout_.istSichtbar(id)) ids.push_back(id);
    return ids;
}

DetachablePanelSection* KelvoDockHost::zeile(const std::string& id) const {
    const auto z = zeilen_.find(id);
    return z == zeilen_.end() ? nullptr : z->second;
}

void KelvoDockHost::aktualisiere() {
    // Building a row can make the layout store announce its first load; that change is taken after.
    neuaufbau_.laufe([this] { baue(); });
}

void KelvoDockHost::baue() {
    auto ids = sichtbare();
    // A duplicate in the stored list is shown once.
    std::vector<std::string> einmal;
    for (const auto& id : ids)
        if (std::find(einmal.begin(), einmal.end(), id) == einmal.end()) einmal.push_back(id);
    if (einmal != reihenfolge_) {
        for (auto it = zeilen_.begin(); it != zeilen_.end();) {
            if (std::find(einmal.begin(), einmal.end(), it->first) == einmal.end()) {
                // Later: the row may be the sender of the change.
                it->second->hide();
                it->second->deleteLater();
                it = zeilen_.erase(it);
            } else {
                spalte_->removeWidget(it->second);
                ++it;
            }
        }
        int stelle = 0;
        for (const auto& id : einmal) {
            DetachablePanelSection*& zeile = zeilen_[id];
            if (!zeile) {
                const KelvoDockPanel& p = *panel(id);
                zeile = new DetachablePanelSection(p.id, p.titel, p.initiallyExpanded, {}, {}, {}, {},
                                                   zustand_, p.inhalt, &layout_, this);
            }
            spalte_->insertWidget(stelle++, zeile);
            zeile->show();
        }
        reihenfolge_ = einmal;
    }

    QMenu* menue = hinzufuegen_->menu();
    menue->clear();
    const auto versteckt = verborgene();
    for (const auto& id : versteckt) {
        const std::string kopie = id;
        connect(menue->addAction(panel(id)->titel), &QAction::triggered, this,
                [this, kopie] { layout_.setzeSichtbar(kopie, true); });
    }
    hinzufuegen_->setVisible(!versteckt.empty());
}

std::optional<std::string> KelvoDockHost::zeileBei(const QPoint& punkt) const {
    for (const auto& [id, zeile] : zeilen_)
        if (zeile->isVisible() && zeile->geometry().contains(punkt)) return id;
    return std::nullopt;
}

bool KelvoDockHost::nimmAb(const QStringList& texte, const std::optional<std::string>& vor) {
    if (texte.isEmpty()) return false;
    const std::string id = texte.front().toStdString();
    if (vor && *vor == id) return false;
    if (!panel(id)) return false;
    zustand_.verschiebe(id, seite_, vor, bekannt());
    return true;
}

void KelvoDockHost::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void KelvoDockHost::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void KelvoDockHost::dropEvent(QDropEvent* event) {
    const QString text = event->mimeData()->text();
    // One panel id per line; the first counts.
    const QStringList texte = text.isEmpty() ? QStringList() : text.split('\n');
    if (nimmAb(texte, zeileBei(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KelvoDockHost::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) betiteln();
}

void KelvoDockHost::betiteln() {
    hinzufuegen_->setText("+ " + QString::fromStdString(L10n::resolve("panel.add")));
    for (auto& p : panels_) {
        if (p.titelSchluessel.empty()) continue;
        p.titel = QString::fromStdString(L10n::resolve(p.titelSchluessel));
        if (auto* z = zeile(p.id)) z->setTitel(p.titel);
    }
    registriere();
    baue();
}

void KelvoDockHost::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    zustand_.meldeDock(seite_, this, bekannt());
}

} // namespace kelvo::ui

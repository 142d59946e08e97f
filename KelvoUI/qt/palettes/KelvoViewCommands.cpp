#include "KelvoUI/qt/palettes/KelvoViewCommands.hpp"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteMenuButton.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/panels/KelvoPanelTaste.hpp"

namespace kelvo::ui {

namespace {

enum Platz { sidebar, inspector, toolPalette, measurementPalette };

const std::array<const char*, 4> aktionIds{"view.toggleSidebar", "view.toggleInspector",
                                           "view.toggleToolPalette", "view.toggleMeasurementPalette"};
const std::array<const char*, 4> textKeys{"shell.panel.sidebar", "shell.panel.inspector",
                                          "shell.panel.toolPalette", "shell.panel.measurementPalette"};

QString text(std::string_view key) {
    return QString::fromStdString(L10n::resolve(key));
}

} // namespace

std::vector<QAction*> KelvoBedienfeldEintraege::anhaengen(QMenu& menu, QObject& besitzer) const {
    assertMainThread();
    std::vector<QAction*> neu;
    const auto panels = layout_.registrierte();
    if (panels.empty()) return neu;
    neu.push_back(menu.addSeparator());
    for (const auto& panel : panels) {
        auto* toggle = new QAction(QString::fromStdString(panel.titel), &besitzer);
        toggle->setCheckable(true);
        toggle->setChecked(layout_.istSichtbar(panel.id));
        PanelLayoutStore* layout = &layout_;
        QObject::connect(toggle, &QAction::triggered, toggle,
                         [layout, id = panel.id](bool sichtbar) { layout->setzeSichtbar(id, sichtbar); });
        menu.addAction(toggle);
        neu.push_back(toggle);
    }
    neu.push_back(menu.addSeparator());
    auto* reset = new QAction(text("panel.reset"), &besitzer);
    const KelvoBedienfeldEintraege eintraege = *this;
    QObject::connect(reset, &QAction::triggered, reset, [eintraege] { eintraege.zuruecksetzen(); });
    menu.addAction(reset);
    neu.push_back(reset);
    return neu;
}

void KelvoBedienfeldEintraege::zuruecksetzen() const {
    layout_.zuruecksetzen();
    dock_.zuruecksetzen();
}

KelvoViewCommands::KelvoViewCommands(KelvoPanelState& state, Optionen optionen, QObject* parent)
    : QObject(parent)
    , state_(state)
    , optionen_(std::move(optionen))
    , menu_(new QMenu()) {
    assertMainThread();
    // The panel keys are decided by the key watch below, never by Qt's shortcut map: the menu items
    // carry no shortcut, only its text. A holder action, in no widget and so never fired, keeps each
    // binding's sequence in the one owner of all sequences so no other action takes it.
    for (size_t i = 0; i < aktionen_.size(); ++i) {
        aktionen_[i] = new QAction(this);
        aktionen_[i]->setObjectName(aktionIds[i]);
        halter_[i] = new QAction(this);
        KelvoKuerzelVergabe::shared().registriere(*halter_[i], aktionIds[i], optionen_.keymap);
        QObject::connect(halter_[i], &QAction::changed, this, [this, i] { setzeText(i); });
    }
    if (optionen_.fenster) qApp->installEventFilter(this);
    if (optionen_.befehlspalette) {
        befehlspalette_ = KelvoBefehlsPaletteMenuButton::erstelle(this, optionen_.keymap);
        if (optionen_.fenster) optionen_.fenster->addAction(befehlspalette_);
    }
    QObject::connect(aktionen_[sidebar], &QAction::triggered, this,
                     [this] { state_.setSidebarVisible(!state_.isSidebarVisible()); });
    QObject::connect(aktionen_[inspector], &QAction::triggered, this,
                     [this] { state_.setInspectorVisible(!state_.isInspectorVisible()); });
    QObject::connect(aktionen_[toolPalette], &QAction::triggered, this,
                     [this] { state_.setToolPaletteVisible(!state_.isToolPaletteVisible()); });
    QObject::connect(aktionen_[measurementPalette], &QAction::triggered, this, [this] {
        if (optionen_.massPaletteAktion)
            optionen_.massPaletteAktion();
        else
            state_.setMeasurementPaletteVisible(!state_.isMeasurementPaletteVisible());
    });

    // Check marks follow at once; the rest waits for the event loop, so that a menu action never
    // rebuilds the menu it was chosen from while it still runs.
    QObject::connect(&state_, &KelvoPanelState::sidebarVisibleChanged, aktionen_[sidebar],
                     &QAction::setChecked);
    QObject::connect(&state_, &KelvoPanelState::inspectorVisibleChanged, aktionen_[inspector],
                     &QAction::setChecked);
    QObject::connect(&state_, &KelvoPanelState::toolPaletteVisibleChanged, aktionen_[toolPalette],
                     &QAction::setChecked);
    QObject::connect(&state_, &KelvoPanelState::measurementPaletteVisibleChanged, this,
                     [this](bool sichtbar) {
                         if (!optionen_.massPaletteAktion)
                             aktionen_[measurementPalette]->setChecked(sichtbar);
                     });
    const auto spaeter = [this] { aktualisieren(); };
    QObject::connect(&state_, &KelvoPanelState::hatToolPaletteChanged, this, spaeter, Qt::QueuedConnection);
    QObject::connect(&state_, &KelvoPanelState::hatMassPaletteChanged, this, spaeter, Qt::QueuedConnection);
    QObject::connect(optionen_.layout ? optionen_.layout : &PanelLayoutStore::shared(),
                     &PanelLayoutStore::geaendert, this, spaeter, Qt::QueuedConnection);
    if (optionen_.keymap)
        QObject::connect(optionen_.keymap, &KeymapManager::keymapGeaendert, this, spaeter,
                         Qt::QueuedConnection);
    QObject::connect(menu_, &QMenu::aboutToShow, this, spaeter);
    aktualisieren();
}

KelvoViewCommands::~KelvoViewCommands() {
    delete menu_;
}

bool KelvoViewCommands::eventFilter(QObject* ziel, QEvent* event) {
    const auto art = event->type();
    if (art != QEvent::ShortcutOverride && art != QEvent::KeyPress) return false;
    if (!imFenster(ziel)) return false;
    const auto id = KelvoPanelTaste::aktion(static_cast<const QKeyEvent&>(*event), keymap());
    if (!id) return false;
    // Claimed at the override already, so no shortcut of another action fires; toggled on the press.
    event->accept();
    if (art == QEvent::KeyPress) aktion(*id)->trigger();
    return true;
}

bool KelvoViewCommands::imFenster(QObject* ziel) const {
    const auto* widget = qobject_cast<QWidget*>(ziel);
    if (!widget || !optionen_.fenster) return false;
    // A floating dock still belongs to the window it was undocked from.
    const QWidget* top = widget->window();
    while (qobject_cast<const QDockWidget*>(top) && top->parentWidget())
        top = top->parentWidget()->window();
    return top == optionen_.fenster->window();
}

KeymapManager* KelvoViewCommands::keymap() const {
    return optionen_.keymap ? optionen_.keymap : KeymapManager::aktiv();
}

void KelvoViewCommands::setzeText(size_t i) {
    // The sequence is shown only where pressing it toggles the panel (a key name never does).
    QString titel = text(textKeys[i]);
    const QKeySequence sequenz = halter_[i]->shortcut();
    if (!sequenz.isEmpty()) {
        const QKeyEvent druck(QEvent::KeyPress, sequenz[0].key(), sequenz[0].keyboardModifiers());
        if (KelvoPanelTaste::aktion(druck, keymap()) == aktionIds[i])
            titel += QStringLiteral("\t") + sequenz.toString(QKeySequence::NativeText);
    }
    if (aktionen_[i]->text() != titel) aktionen_[i]->setText(titel);
}

QAction* KelvoViewCommands::aktion(const std::string& aktionId) const {
    for (size_t i = 0; i < aktionIds.size(); ++i)
        if (aktionId == aktionIds[i]) return aktionen_[i];
    return nullptr;
}

void KelvoViewCommands::aktualisieren() {
    assertMainThread();
    menu_->setTitle(text("shell.menu.panels"));
    if (befehlspalette_) befehlspalette_->setText(text("palette.menu"));
    for (QAction* a : menu_->actions())
        menu_->removeAction(a);
    for (const auto& eintrag : eintraege_)
        if (eintrag) eintrag->deleteLater();
    eintraege_.clear();

    const bool massBefehl = static_cast<bool>(optionen_.massPaletteAktion);
    const std::array<bool, 4> gezeigt{true, true, state_.hatToolPalette(),
                                      massBefehl || state_.hatMassPalette()};
    const std::array<bool, 4> an{state_.isSidebarVisible(), state_.isInspectorVisible(),
                                 state_.isToolPaletteVisible(), state_.isMeasurementPaletteVisible()};
    for (size_t i = 0; i < aktionen_.size(); ++i) {
        QAction* a = aktionen_[i];
        setzeText(i);
        const bool toggle = !(i == measurementPalette && massBefehl);
        a->setCheckable(toggle);
        a->setChecked(toggle && an[i]);
        if (gezeigt[i]) menu_->addAction(a);
    }
    PanelLayoutStore& layout = optionen_.layout ? *optionen_.layout : PanelLayoutStore::shared();
    KelvoPanelDetachState& dock = optionen_.dock ? *optionen_.dock : KelvoPanelDetachState::shared();
    for (QAction* neu : KelvoBedienfeldEintraege(layout, dock).anhaengen(*menu_, *this))
        eintraege_.emplace_back(neu);
}

} // namespace kelvo::ui

/*
 * Fills a menu from the manager's current workspaces and carries out what its items trigger. Every
 * filling throws the old items away and asks the manager again, so no item outlives a change of
 * the list by more than one opening. The handlers work on the shared manager and hand it the panel
 * state where a command needs it. Export and import go through the file dialogs, and a failure
 * ends in an alert instead of an exception. The handlers hold a bare pointer to this object, which
 * therefore has to outlive the menus it fills.
 */
#include "KelvoUI/qt/shell/WorkspaceMenu.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceDatei.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceDialoge.hpp"
#include "KelvoUI/qt/shell/WorkspaceManager.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace kelvo::ui {

namespace {

// None when the file cannot be read or is larger than an exchange file may be.
std::optional<std::string> gelesen(const std::filesystem::path& pfad) {
    std::error_code fehler;
    // The error_code overloads report through `fehler` instead of throwing, so a missing path or a
    // folder simply yields nullopt.
    if (!std::filesystem::is_regular_file(pfad, fehler)) return std::nullopt;
    const auto groesse = std::filesystem::file_size(pfad, fehler);
    // Checked before reading, so an oversized file is never loaded into memory. A file of exactly
    // hoechstGroesse bytes still passes.
    if (fehler || groesse > KelvoWorkspaceDatei::hoechstGroesse) return std::nullopt;
    std::ifstream ein(pfad, std::ios::binary);
    if (!ein) return std::nullopt;
    std::ostringstream inhalt;
    // An empty file inserts nothing and sets the fail bit on `inhalt` only, so the result is an
    // empty string, not nullopt, and the importer has to judge it.
    inhalt << ein.rdbuf();
    if (ein.bad()) return std::nullopt;
    return std::move(inhalt).str();
}

} // namespace

WorkspaceMenu::WorkspaceMenu(WorkspaceManager& manager, KelvoPanelState& panelState)
    : WorkspaceMenu(manager, panelState, WorkspaceDateiDialoge::standard(),
                    KelvoWorkspaceDialoge::standard()) {}

// Takes ownership of the file dialogs, but keeps only the addresses of the manager, the panel
// state and the name prompt: these three must outlive this object.
WorkspaceMenu::WorkspaceMenu(WorkspaceManager& manager, KelvoPanelState& panelState,
                             std::unique_ptr<WorkspaceDateiDialoge> dialoge, KelvoWorkspaceDialoge& namen)
    : manager_(manager)
    , state_(&panelState)
    , dialoge_(std::move(dialoge))
    , namen_(&namen) {}

QMenu* WorkspaceMenu::menu(QWidget* parent) {
    auto* menu = new QMenu(QString::fromStdString(L10n::resolve("workspace.menu")), parent);
    // With the menu as context object the connection ends when the menu is destroyed.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] { fuellen(*menu); });
    // Filled once right away, so the menu has its items even before it is first opened.
    fuellen(*menu);
    return menu;
}

void WorkspaceMenu::fuellen(QMenu& menu) {
    const auto text = [](const char* key) { return QString::fromStdString(L10n::resolve(key)); };
    // clear() deletes the actions the menu owns and their connections with them, so repeated
    // filling does not pile up handlers.
    menu.clear();
    menu.setTitle(text("workspace.menu"));
    const auto aktiveId = manager_.activeWorkspace().id;
    for (const Workspace& eintrag : manager_.workspaces()) {
        auto* item = menu.addAction(QString::fromStdString(eintrag.anzeigeName()));
        // The mark follows the id: equal names show it only at the active one.
        if (eintrag.id == aktiveId) {
            QPixmap haken(12, 12);
            haken.fill(Qt::transparent);
            QPainter maler(&haken);
            KelvoGlyphView::zeichne(maler, KelvoGlyph::check, false, 12, menu.palette().color(QPalette::Text),
                                    kelvoTheme(&menu));
            item->setIcon(QIcon(haken));
        }
        // `eintrag` is captured by copy: the loop's reference points into the manager's list,
        // which may have changed by the time the item is clicked.
        QObject::connect(item, &QAction::triggered, &menu,
                         [this, eintrag] { manager_.activate(eintrag, state_); });
    }
    menu.addSeparator();
    QObject::connect(menu.addAction(text("workspace.saveCurrent")), &QAction::triggered, &menu,
                     [this] { manager_.captureActive(state_); });
    QObject::connect(menu.addAction(text("workspace.new")), &QAction::triggered, &menu, [this, &menu] {
        // Without a name from the prompt nothing is created.
        if (const auto name = KelvoWorkspaceCommands::frageNachNamen(*namen_, menu.window(),
                                                                     L10n::resolve("workspace.new.title"),
                                                                     L10n::resolve("workspace.new.default")))
            manager_.create(*name, state_);
    });
    QObject::connect(menu.addAction(text("workspace.rename")), &QAction::triggered, &menu, [this, &menu] {
        // Copied before the prompt opens, so the new name goes to the workspace that was active
        // then. The prompt gets the stored name, not anzeigeName().
        const Workspace aktiv = manager_.activeWorkspace();
        if (const auto name = KelvoWorkspaceCommands::frageNachNamen(
                *namen_, menu.window(), L10n::resolve("workspace.rename.title"), aktiv.name))
            manager_.rename(aktiv, *name);
    });
    auto* loeschen = menu.addAction(text("workspace.delete"));
    // The last workspace cannot be deleted from here. The count is taken at filling time, which
    // the refill on opening keeps current.
    loeschen->setEnabled(manager_.workspaces().size() >= 2);
    QObject::connect(loeschen, &QAction::triggered, &menu, [this] {
        manager_.remove(manager_.activeWorkspace());
        // activeWorkspace() is asked again after the removal, so the panel state receives
        // whichever workspace the manager now reports as active.
        manager_.activate(manager_.activeWorkspace(), state_);
    });
    menu.addSeparator();
    QObject::connect(menu.addAction(text("workspace.export")), &QAction::triggered, &menu,
                     [this] { exportiereAktiven(); });
    QObject::connect(menu.addAction(text("workspace.import")), &QAction::triggered, &menu,
                     [this] { importiereDatei(); });
    menu.addSeparator();
    QObject::connect(menu.addAction(text("workspace.picker.manage")), &QAction::triggered, &menu,
                     [this] { manager_.setVerwaltungSichtbar(true); });
    QObject::connect(menu.addAction(text("workspace.resetActive")), &QAction::triggered, &menu,
                     [this] { manager_.zuruecksetzenAktiven(state_); });
    QObject::connect(menu.addAction(text("workspace.reset")), &QAction::triggered, &menu,
                     [this] { manager_.resetToDefaults(state_); });
}

void WorkspaceMenu::exportiereAktiven() {
    const Workspace workspace = manager_.activeWorkspace();
    const auto ort = dialoge_->sichernUnter(vorgeschlagenerDateiname(workspace.name));
    // A cancelled dialog is no failure and ends without an alert.
    if (!ort) return;
    try {
        // Producing the bytes and writing them share one try, so either failure gives the same
        // alert.
        platform::AtomicFile::write(*ort, manager_.exportiere(workspace));
    } catch (const std::exception&) {
        dialoge_->hinweis(L10n::resolve("workspace.export.failed"));
    }
}

void WorkspaceMenu::importiereDatei() {
    const auto ort = dialoge_->oeffnen();
    if (!ort) return;
    const auto bytes = gelesen(*ort);
    if (!bytes) {
        dialoge_->hinweis(L10n::resolve("workspace.import.unreadable"));
        return;
    }
    try {
        const Workspace neu = manager_.importiere(*bytes);
        // Runs only if the import succeeded; a throwing import leaves the panel state as it was.
        manager_.activate(neu, state_);
    } catch (const KelvoWorkspaceDateiFehler& fehler) {
        // This error brings its own message; other exceptions get the general text for an
        // unreadable file.
        dialoge_->hinweis(fehler.meldung());
    } catch (const std::exception&) {
        dialoge_->hinweis(L10n::resolve("workspace.import.unreadable"));
    }
}

} // namespace kelvo::ui

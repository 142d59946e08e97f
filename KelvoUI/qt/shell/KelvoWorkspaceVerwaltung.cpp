/*
 * Builds the workspace list dialog and keeps it in step with the manager. The constructor sets up
 * a fixed frame once, while aufbauen() throws away the rows and makes new ones, first on
 * construction and then on each workspacesGeaendert signal. A click therefore does not edit its
 * row: it calls the manager, whose signal brings the rebuilt list. The dialog keeps references to
 * the manager and the dialogs object, so both must outlive it.
 */
#include "KelvoUI/qt/shell/KelvoWorkspaceVerwaltung.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceDialoge.hpp"
#include "KelvoUI/qt/shell/WorkspaceManager.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

namespace kelvo::ui {

namespace {

QString text(const char* key) {
    return QString::fromStdString(L10n::resolve(key));
}

} // namespace

KelvoWorkspaceVerwaltung::KelvoWorkspaceVerwaltung(WorkspaceManager& manager, KelvoPanelState* panelState,
                                                   KelvoWorkspaceDialoge& dialoge, QWidget* parent)
    : QDialog(parent)
    , manager_(manager)
    , panelState_(panelState)
    , dialoge_(dialoge) {
    setFixedWidth(breite);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 12, 12, 12);
    spalte->setSpacing(12);
    auto* kopf = new QLabel(text("workspace.picker.manage.title"), this);
    kopf->setFont(kelvoFont(DesignTokens::Typography::headline));
    spalte->addWidget(kopf);
    auto* rollen = new QScrollArea(this);
    rollen->setWidgetResizable(true);
    rollen->setMinimumHeight(200);
    liste_ = new QWidget(rollen);
    listenSpalte_ = new QVBoxLayout(liste_);
    listenSpalte_->setAlignment(Qt::AlignTop);
    rollen->setWidget(liste_);
    spalte->addWidget(rollen, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    auto* ok = new QPushButton(text("common.ok"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    unten->addWidget(ok);
    spalte->addLayout(unten);
    // Passing this as context ends the connection with the dialog. The list column must exist by
    // now, since aufbauen() works on it.
    connect(&manager_, &WorkspaceManager::workspacesGeaendert, this, [this] { aufbauen(); });
    aufbauen();
}

int KelvoWorkspaceVerwaltung::zeilen() const {
    return listenSpalte_->count();
}

// Goes through the layout and not the children of liste_, because replaced rows stay children
// until their deferred deletion. A row outside the list gives null from itemAt. Direct children
// come in creation order, so the buttons made in aufbauen() have the indices 0, 1 and 2, and the
// label is not counted.
QPushButton* KelvoWorkspaceVerwaltung::knopf(int zeile, int spalte) const {
    auto* eintrag = listenSpalte_->itemAt(zeile);
    if (!eintrag || !eintrag->widget()) return nullptr;
    const auto knoepfe = eintrag->widget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    return spalte < knoepfe.size() ? knoepfe[spalte] : nullptr;
}

void KelvoWorkspaceVerwaltung::aufbauen() {
    // takeAt hands over the layout item but not its widget, so both need freeing. The widget goes
    // through deleteLater because this can run inside the clicked signal of a button in that very
    // row.
    while (auto* alt = listenSpalte_->takeAt(0)) {
        if (alt->widget()) alt->widget()->deleteLater();
        delete alt;
    }
    // With two workspaces both delete buttons work; after one deletion the rebuild counts one and
    // disables the last button.
    const bool loeschbar = manager_.workspaces().size() >= 2;
    for (const Workspace& eintrag : manager_.workspaces()) {
        auto* reihe = new QWidget(liste_);
        auto* zeile = new QHBoxLayout(reihe);
        zeile->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(QString::fromStdString(eintrag.anzeigeName()), reihe);
        name->setObjectName(QStringLiteral("workspace.name"));
        // The name as typed, never read as markup.
        name->setTextFormat(Qt::PlainText);
        zeile->addWidget(name, 1);
        auto* umbenennen = new QPushButton(text("workspace.rename"), reihe);
        auto* duplizieren = new QPushButton(text("workspace.picker.duplicate"), reihe);
        auto* loeschen = new QPushButton(text("workspace.delete"), reihe);
        loeschen->setEnabled(loeschbar);
        zeile->addWidget(umbenennen);
        zeile->addWidget(duplizieren);
        zeile->addWidget(loeschen);
        // Rows are rebuilt by the manager's signal, so the actions run after this row is gone.
        connect(umbenennen, &QPushButton::clicked, this, [this, eintrag] {
            // The stored name, not the localised display name.
            if (const auto name = KelvoWorkspaceCommands::frageNachNamen(
                    dialoge_, this, L10n::resolve("workspace.rename.title"), eintrag.name))
                manager_.rename(eintrag, *name);
        });
        // The lambda holds its own copy of the entry, as the manager's vector may move its
        // elements while the row exists.
        connect(duplizieren, &QPushButton::clicked, this, [this, eintrag] { manager_.duplicate(eintrag); });
        connect(loeschen, &QPushButton::clicked, this, [this, eintrag] {
            manager_.remove(eintrag);
            // remove() may choose a new active workspace but leaves the panels alone, so
            // activating it here brings them in line and stores its id.
            manager_.activate(manager_.activeWorkspace(), panelState_);
        });
        listenSpalte_->addWidget(reihe);
    }
}

} // namespace kelvo::ui

/*
 * Shows the active workspace's name on a button and keeps it in step with the manager's signals. A
 * click creates the popover content or, if it is still there, removes it. The management sheet
 * follows the manager's flag instead of a direct call, and its end resets that flag. Popover and
 * sheet are held in QPointers, since they can be destroyed from elsewhere.
 */
#include "KelvoUI/qt/shell/KelvoWorkspacePicker.hpp"

#include <QHBoxLayout>
#include <QLabel>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceDialoge.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspacePickerInhalt.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceVerwaltung.hpp"
#include "KelvoUI/qt/shell/WorkspaceManager.hpp"

namespace kelvo::ui {

KelvoWorkspacePicker::KelvoWorkspacePicker(WorkspaceManager& manager, KelvoPanelState* panelState,
                                           KelvoWorkspaceDialoge* dialoge, QWidget* parent)
    : QPushButton(parent)
    , manager_(manager)
    , panelState_(panelState)
    , dialoge_(dialoge ? *dialoge : KelvoWorkspaceDialoge::standard()) {
    einrichten();
    setFlat(true);
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(6, 0, 6, 0);
    reihe->setSpacing(6);
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("workspace.picker.name"));
    name_->setTextFormat(Qt::PlainText);
    // Lets clicks on the label fall through to the button beneath it.
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    reihe->addWidget(name_);
    auto* pfeil =
        new KelvoGlyphView(KelvoGlyph::caretDown, false, DesignTokens::Layout::GlyphSize::status, this);
    pfeil->setAttribute(Qt::WA_TransparentForMouseEvents);
    reihe->addWidget(pfeil);
    setMinimumHeight(24);
    const QString titel = QString::fromStdString(L10n::resolve("workspace.menu"));
    setAccessibleName(titel);
    kelvoTooltip(this, titel);
    // Needs name_, so it can only run once the label exists.
    beschriften();
    connect(this, &QPushButton::clicked, this, &KelvoWorkspacePicker::umschalten);
    connect(&manager_, &WorkspaceManager::activeWorkspaceGeaendert, this, [this] { beschriften(); });
    // A change to the list can alter the active workspace's name without another one becoming
    // active.
    connect(&manager_, &WorkspaceManager::workspacesGeaendert, this, [this] { beschriften(); });
    connect(&manager_, &WorkspaceManager::verwaltungSichtbarGeaendert, this,
            &KelvoWorkspacePicker::verwaltungFolgen);
}

QString KelvoWorkspacePicker::name() const {
    return name_->text();
}

QString KelvoWorkspacePicker::zugangsWert() const {
    return name();
}

QSize KelvoWorkspacePicker::sizeHint() const {
    // The minimum height set in the constructor wins over a lower row: 80 × 18 becomes 80 × 24.
    return layout()->sizeHint().expandedTo(minimumSize());
}

QSize KelvoWorkspacePicker::minimumSizeHint() const {
    return layout()->minimumSize().expandedTo(minimumSize());
}

void KelvoWorkspacePicker::beschriften() {
    name_->setText(QString::fromStdString(manager_.activeWorkspace().anzeigeName()));
    // The size hint depends on the name's length, so the surrounding layout has to ask again.
    updateGeometry();
}

void KelvoWorkspacePicker::umschalten() {
    if (inhalt_) {
        inhalt_->deleteLater();
        return;
    }
    auto* inhalt = new KelvoWorkspacePickerInhalt(
        manager_, panelState_,
        [this] {
            // Called from a row's own click handler, so the content must not be deleted on the
            // spot. Clearing the pointer makes offen() report closed at once, ahead of the
            // deferred deletion.
            if (inhalt_) inhalt_->deleteLater();
            inhalt_.clear();
        },
        dialoge_);
    // Set before showing, so that a close during popoverZeigen already finds the content.
    inhalt_ = inhalt;
    dialoge_.popoverZeigen(this, inhalt);
}

void KelvoWorkspacePicker::verwaltungFolgen(bool sichtbar) {
    if (!sichtbar) {
        if (verwaltung_) verwaltung_->close();
        return;
    }
    // Keeps a repeated signal from stacking a second sheet.
    if (verwaltung_) return;
    auto* sheet = new KelvoWorkspaceVerwaltung(manager_, panelState_, dialoge_);
    verwaltung_ = sheet;
    // However the sheet ends, the flag goes back.
    connect(sheet, &QDialog::finished, &manager_,
            [manager = &manager_] { manager->setVerwaltungSichtbar(false); });
    // Covers a sheet destroyed without finishing, for instance along with its window. The manager
    // is both context and capture, so the reset does not depend on this picker still being alive.
    connect(sheet, &QObject::destroyed, &manager_,
            [manager = &manager_] { manager->setVerwaltungSichtbar(false); });
    dialoge_.sheetZeigen(this, sheet);
}

} // namespace kelvo::ui

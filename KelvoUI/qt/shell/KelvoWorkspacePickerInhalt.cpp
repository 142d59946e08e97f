/*
 * Builds the popover's rows once, in the constructor, from the manager's state at that moment; the
 * picker creates a new object for each opening, so the list needs no refreshing. Each row carries
 * a closure that calls the manager and asks the owner to close through schliessen_. The content
 * never deletes itself, and code that runs after schliessen_ must not rely on its members.
 */
#include "KelvoUI/qt/shell/KelvoWorkspacePickerInhalt.hpp"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceDialoge.hpp"
#include "KelvoUI/qt/shell/WorkspaceManager.hpp"

namespace kelvo::ui {

namespace {

QString text(const char* key) {
    return QString::fromStdString(L10n::resolve(key));
}

// A plain button; the active workspace's row is selected, not checked, and the others add nothing.
class PickerZeile : public QPushButton {
public:
    PickerZeile(bool aktiv, QWidget* parent)
        : QPushButton(parent) {
        setFlat(true);
        // Before the row is named: Qt keeps the description it made when first asked.
        KelvoZugangsMarken::einrichten(this);
        // The selected state tells assistive technology what the check mark shows on screen.
        if (aktiv) KelvoZugangsMarken::setzeAusgewaehlt(this, true);
    }
};

} // namespace

KelvoWorkspacePickerInhalt::KelvoWorkspacePickerInhalt(WorkspaceManager& manager, KelvoPanelState* panelState,
                                                       std::function<void()> schliessen,
                                                       KelvoWorkspaceDialoge& dialoge, QWidget* parent)
    : QWidget(parent)
    , manager_(manager)
    , panelState_(panelState)
    , schliessen_(std::move(schliessen))
    , dialoge_(dialoge) {
    setFixedWidth(breite);
    spalte_ = new QVBoxLayout(this);
    spalte_->setContentsMargins(6, 6, 6, 6);
    spalte_->setSpacing(2);
    aufbauen();
}

QList<QAbstractButton*> KelvoWorkspacePickerInhalt::zeilen() const {
    return zeilen_;
}

void KelvoWorkspacePickerInhalt::aufbauen() {
    // Comparing ids rather than names keeps the mark on one row even when two workspaces share a
    // name.
    const auto aktiveId = manager_.activeWorkspace().id;
    for (const Workspace& eintrag : manager_.workspaces()) {
        // The entry is captured by value: the click comes long after the loop, when a reference
        // into the manager's list might no longer hold.
        zeile(QString::fromStdString(eintrag.anzeigeName()), eintrag.id == aktiveId, [this, eintrag] {
            manager_.activate(eintrag, panelState_);
            // Comes last, because the callback may end the life of this object.
            schliessen_();
        });
    }
    auto* trenner = new QFrame(this);
    trenner->setFrameShape(QFrame::HLine);
    // A line, not the frame's 3 px band: the 2 px insets are what lies between it and the rows.
    trenner->setFixedHeight(1);
    spalte_->addSpacing(2);
    spalte_->addWidget(trenner);
    spalte_->addSpacing(2);
    zeile(text("workspace.picker.new"), false, [this] {
        // Closed first: the prompt must not sit under the popover. Members may be gone afterwards.
        auto& manager = manager_;
        auto* state = panelState_;
        auto& dialoge = dialoge_;
        QWidget* eltern = parentWidget();
        schliessen_();
        // A cancelled or blank prompt gives no name, and then nothing is created.
        if (const auto name =
                KelvoWorkspaceCommands::frageNachNamen(dialoge, eltern, L10n::resolve("workspace.new.title"),
                                                       L10n::resolve("workspace.new.default")))
            manager.create(*name, state);
    });
    // Acts on the active workspace at the time of the click, without asking for confirmation here.
    zeile(text("workspace.picker.reset"), false, [this] {
        manager_.zuruecksetzenAktiven(panelState_);
        schliessen_();
    });
    zeile(text("workspace.picker.manage"), false, [this] {
        // Taken as a local reference because the flag is set after closing, when the member may no
        // longer be reachable.
        auto& manager = manager_;
        schliessen_();
        // Only the flag is set here; the picker hears the change and shows the sheet.
        manager.setVerwaltungSichtbar(true);
    });
}

// Adds one row to the column and to zeilen_, so call order is display order: with three
// workspaces, indices 0 to 2 are theirs, 3 is new, 4 reset and 5 manage.
QAbstractButton* KelvoWorkspacePickerInhalt::zeile(const QString& titel, bool aktiv,
                                                   std::function<void()> aktion) {
    auto* knopf = new PickerZeile(aktiv, this);
    // The button has no text of its own, as the title sits in a child label; without this it would
    // have no name for assistive technology.
    knopf->setAccessibleName(titel);
    auto* reihe = new QHBoxLayout(knopf);
    reihe->setContentsMargins(6, 3, 6, 3);
    reihe->setSpacing(6);
    // A fixed slot, so all titles start at the same place.
    auto* marke = new QWidget(knopf);
    // The slot is there with or without a check mark, so the title starts 26 px into the row: 6
    // margin, 14 slot, 6 spacing.
    marke->setFixedWidth(14);
    auto* markeReihe = new QHBoxLayout(marke);
    markeReihe->setContentsMargins(0, 0, 0, 0);
    if (aktiv) {
        auto* haken =
            new KelvoGlyphView(KelvoGlyph::check, false, DesignTokens::Layout::GlyphSize::status, marke);
        haken->setObjectName(QStringLiteral("workspace.check"));
        markeReihe->addWidget(haken, 0, Qt::AlignCenter);
    }
    reihe->addWidget(marke);
    auto* name = new QLabel(titel, knopf);
    // Workspace names are typed by users, so one such as "<b>A</b>" must appear literally and not
    // as bold text.
    name->setTextFormat(Qt::PlainText);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    reihe->addWidget(name, 1);
    // A push button measures its own empty text and ignores the layout inside it, so the height is
    // taken from the row. This has to follow the adding of mark and label, or the hint would miss
    // them.
    knopf->setMinimumHeight(reihe->sizeHint().height());
    // With this object as context, Qt drops the connection when the content is destroyed.
    connect(knopf, &QPushButton::clicked, this, std::move(aktion));
    spalte_->addWidget(knopf);
    zeilen_.append(knopf);
    return knopf;
}

} // namespace kelvo::ui

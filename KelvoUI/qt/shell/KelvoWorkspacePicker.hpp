// The header control naming the active workspace: pressing it opens the popover of workspaces and
// actions; while the manager's management flag is set it shows the management sheet.
#pragma once

#include <QPointer>
#include <QPushButton>

#include "KelvoUI/qt/controls/KelvoZugang.hpp"

class QLabel;

namespace kelvo::ui {

class KelvoPanelState;
class KelvoWorkspaceDialoge;
class KelvoWorkspacePickerInhalt;
class KelvoWorkspaceVerwaltung;
class WorkspaceManager;

class KelvoWorkspacePicker : public QPushButton, public KelvoZugang {
    Q_OBJECT
public:
    // `dialoge` absent means Qt's.
    KelvoWorkspacePicker(WorkspaceManager& manager, KelvoPanelState* panelState,
                         KelvoWorkspaceDialoge* dialoge = nullptr, QWidget* parent = nullptr);

    bool offen() const { return !inhalt_.isNull(); }
    KelvoWorkspacePickerInhalt* inhalt() const { return inhalt_; }
    KelvoWorkspaceVerwaltung* verwaltung() const { return verwaltung_; }
    QString name() const;

    QString zugangsWert() const override;

    // The label row's sizes: a push button measures only its own (empty) text and icon.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void umschalten();
    void verwaltungFolgen(bool sichtbar);
    void beschriften();

    WorkspaceManager& manager_;
    KelvoPanelState* panelState_;
    KelvoWorkspaceDialoge& dialoge_;
    QLabel* name_;
    QPointer<KelvoWorkspacePickerInhalt> inhalt_;
    QPointer<KelvoWorkspaceVerwaltung> verwaltung_;
};

} // namespace kelvo::ui

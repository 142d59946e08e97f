// The collapsible frame around one side-dock panel: header (optional grip, title, chevron, action
// buttons while expanded), optional search field and the caller's content, built from the search
// text each time it is shown or the text changes. Visibility and expansion live per panel id in the
// panel layout store; the section follows later changes of the stored expansion.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

class QAbstractButton;
class QLineEdit;
class QVBoxLayout;

namespace kelvo::ui {

class KelvoDockGriff;
class KelvoAufklappAnimation;
class KelvoSektionsKopf;
class PanelLayoutStore;

class PanelSection : public QWidget {
    Q_OBJECT
public:
    using Aktion = std::function<void()>;
    // Returns the body for a search text; handing back the same widget again keeps it.
    using Inhalt = std::function<QWidget*(const QString& suchText)>;

    // Empty actions give no button. No store means the shared one. Main thread only.
    PanelSection(const QString& title, const std::optional<std::string>& panelID, bool initiallyExpanded,
                 bool showsSearch, Aktion onAdd, Aktion onEdit, Aktion onDuplicate, Aktion onDelete,
                 Aktion onDetach, const std::optional<QString>& dragID, Inhalt content,
                 PanelLayoutStore* layout = nullptr, QWidget* parent = nullptr);

    bool isExpanded() const { return isExpanded_; }
    // False while the store hides the panel: nothing is drawn and the height is 0.
    bool wirdGezeigt() const { return gezeigt_; }
    const QString& searchText() const { return searchText_; }
    KelvoSektionsKopf* kopf() const { return kopf_; }
    KelvoAufklappAnimation* aufklappAnimation() const { return animation_; }
    KelvoDockGriff* griff() const { return griff_; }
    QLineEdit* suchFeld() const { return suchFeld_; }
    QWidget* suchZeile() const { return suchZeile_; }
    QWidget* aktuellerInhalt() const { return inhalt_; }
    // The action buttons in their order, shown only while expanded.
    const std::vector<QAbstractButton*>& aktionsKnoepfe() const { return knoepfe_; }
    void umschalten();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void folgeStore();
    void zeigeAufklappung();
    void baueInhalt();
    void legeUeberlagerungen();

    std::optional<std::string> panelID_;
    PanelLayoutStore& layout_;
    Inhalt contentFn_;
    bool isExpanded_;
    bool gezeigt_ = true;
    QString searchText_;
    QWidget* koerper_;
    QVBoxLayout* stapel_;
    KelvoSektionsKopf* kopf_;
    KelvoAufklappAnimation* animation_ = nullptr;
    KelvoDockGriff* griff_ = nullptr;
    QWidget* aktionsZeile_ = nullptr;
    std::vector<QAbstractButton*> knoepfe_;
    QWidget* suchZeile_ = nullptr;
    QLineEdit* suchFeld_ = nullptr;
    QWidget* inhalt_ = nullptr;
};

} // namespace kelvo::ui

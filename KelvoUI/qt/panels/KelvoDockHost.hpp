// One window edge's dock: the panels the arrangement puts on its side as detachable sections, a "+"
// menu that brings hidden panels back, and a drop area for panels dragged from either dock (the panel
// id as plain text). It registers every panel with the layout store and itself with the detach state,
// which asks it where it stands when a floating window is released.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "KelvoUI/qt/panels/KelvoDockPanel.hpp"
#include "KelvoUI/qt/panels/KelvoNeuaufbau.hpp"

class QToolButton;
class QVBoxLayout;

namespace kelvo::ui {

class DetachablePanelSection;
class PanelLayoutStore;

class KelvoDockHost : public QWidget {
    Q_OBJECT
public:
    // No store means the shared one. Main thread only.
    KelvoDockHost(KelvoDockSeite seite, std::vector<KelvoDockPanel> panels, KelvoPanelDetachState& zustand,
                  PanelLayoutStore* layout = nullptr, QWidget* parent = nullptr);

    KelvoDockSeite seite() const { return seite_; }
    // Registers the new panels again.
    void setPanels(std::vector<KelvoDockPanel> panels);
    // The ids of the rows, top to bottom, and those of them the layout store hides.
    std::vector<std::string> sichtbare() const;
    std::vector<std::string> verborgene() const;
    DetachablePanelSection* zeile(const std::string& id) const;
    QToolButton* hinzufuegen() const { return hinzufuegen_; }

    // A drop of these items before a row's panel (or at the end): only the first counts and must name
    // a known panel other than the row's own. True when it was taken.
    bool nimmAb(const QStringList& texte, const std::optional<std::string>& vor);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::vector<BekannterPanel> bekannt() const;
    const KelvoDockPanel* panel(const std::string& id) const;
    void registriere();
    // The titles of their keys in the language of now, for the rows, the store and the add menu.
    void betiteln();
    void aktualisiere();
    void baue();
    std::optional<std::string> zeileBei(const QPoint& punkt) const;

    KelvoDockSeite seite_;
    std::vector<KelvoDockPanel> panels_;
    KelvoPanelDetachState& zustand_;
    PanelLayoutStore& layout_;
    QVBoxLayout* spalte_;
    QToolButton* hinzufuegen_;
    std::map<std::string, DetachablePanelSection*> zeilen_;
    std::vector<std::string> reihenfolge_;
    KelvoNeuaufbau neuaufbau_;
};

} // namespace kelvo::ui

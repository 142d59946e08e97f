// A titled group of a sidebar: a plain caption heading above content that is always shown, or a
// collapsible section whose header toggles the content. A collapsible section's expansion is seeded
// from, and written to, the panel layout store when it has a panel id; later store changes do not
// reach it, and the store never hides it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

class QVBoxLayout;

namespace kelvo::ui {

class KelvoAufklappAnimation;
class KelvoSektionsKopf;
class KelvoThemenText;
class PanelLayoutStore;

class SidebarSection : public QWidget {
    Q_OBJECT
public:
    // Builds the body; a collapsed section does not call it, so its body is made at the first
    // expansion and then kept.
    using Inhalt = std::function<QWidget*()>;

    // Reads the shared panel layout store. Main thread only.
    SidebarSection(const QString& title, const std::optional<std::string>& panelID, bool isCollapsible,
                   bool initiallyExpanded, Inhalt content, QWidget* parent = nullptr);
    // The same with a store of the caller's (tests keep their own).
    SidebarSection(const QString& title, const std::optional<std::string>& panelID, bool isCollapsible,
                   bool initiallyExpanded, Inhalt content, PanelLayoutStore& layout,
                   QWidget* parent = nullptr);

    bool isCollapsible() const { return kopf_ != nullptr; }
    bool isExpanded() const { return isExpanded_; }
    // The toggle button of a collapsible section; none for a plain heading.
    KelvoSektionsKopf* kopf() const { return kopf_; }
    // The body once built; none before the first expansion.
    QWidget* content() const { return content_; }
    void umschalten();

private:
    void zeigeInhalt();

    std::optional<std::string> panelID_;
    PanelLayoutStore& layout_;
    bool isExpanded_;
    KelvoSektionsKopf* kopf_ = nullptr;
    KelvoAufklappAnimation* animation_ = nullptr;
    KelvoThemenText* ueberschrift_ = nullptr;
    Inhalt contentFn_;
    QVBoxLayout* stapel_ = nullptr;
    QWidget* content_ = nullptr;
};

} // namespace kelvo::ui

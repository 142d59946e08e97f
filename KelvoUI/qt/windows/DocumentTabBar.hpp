// The strip of document tabs across the top of a document window, 28 px high. It owns no state: the
// shell builds it from the window's documents and receives every action through callbacks that
// carry the document's id. The close button of a tab doubles as its unsaved mark (a dot in place of
// the cross); an Alt-click, or the context menu, moves a saved document into a window of its own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QWidget>

#include "KelvoUI/qt/windows/DocumentTab.hpp"

class QAbstractButton;
class QMenu;
class QScrollArea;

namespace kelvo::ui {

class DocumentTabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int hoehe = 28;
    static constexpr int tabMinimum = 90;
    static constexpr int tabMaximum = 260;

    enum class TabKlick { waehlen, eigenesFenster };

    using IdAktion = std::function<void(const kelvo::UUID&)>;

    // An empty `onNew` gives no new-tab button; an empty `onOpenInNewWindow` makes Alt-clicks select.
    DocumentTabBar(std::vector<DocumentTab> tabs, std::optional<kelvo::UUID> activeID, IdAktion onSelect,
                   IdAktion onClose, std::function<void()> onNew, IdAktion onOpenInNewWindow,
                   QWidget* parent = nullptr);
    ~DocumentTabBar() override;

    // `option`: Alt is held; `loesbar`: the tab has a file and the strip an open-in-new-window action.
    static TabKlick klickAktion(bool option, bool loesbar);

    const std::vector<DocumentTab>& tabs() const { return tabs_; }
    QWidget* reiter(std::size_t index) const;
    QAbstractButton* schliessKnopf(std::size_t index) const;
    QAbstractButton* neuKnopf() const { return neuKnopf_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The tab's context menu, or none when it would have no entry.
    std::unique_ptr<QMenu> kontextMenue(std::size_t index);

    // The click rule of a tab, as a click with these modifiers.
    void klick(std::size_t index, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Reiter;

    std::vector<DocumentTab> tabs_;
    std::optional<kelvo::UUID> activeID_;
    IdAktion onSelect_;
    IdAktion onClose_;
    std::function<void()> onNew_;
    IdAktion onOpenInNewWindow_;
    QScrollArea* scroll_;
    std::vector<Reiter*> reiter_;
    QAbstractButton* neuKnopf_ = nullptr;
    QWidget* linie_;
};

} // namespace kelvo::ui

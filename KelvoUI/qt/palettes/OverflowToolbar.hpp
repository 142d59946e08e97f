// A row of icon buttons that never wraps: when it does not fit, the trailing items move into a menu
// behind a more button at its end. It does not measure item by item: of four candidate rows hiding
// more and more trailing items it shows the first whose natural width fits, else the last.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

class QMenu;
class QAbstractButton;

namespace kelvo::ui {

struct OverflowToolbarItem {
    OverflowToolbarItem(std::string id, QString title, KelvoGlyph glyph, bool isEnabled,
                        std::function<void()> action)
        : id(std::move(id))
        , title(std::move(title))
        , glyph(glyph)
        , isEnabled(isEnabled)
        , action(std::move(action)) {}

    std::string id;
    // Shown verbatim: tooltip and accessible name of the button, text of the menu entry.
    QString title;
    KelvoGlyph glyph;
    bool isEnabled;
    std::function<void()> action;
};

class OverflowToolbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int abstand = 6;
    static constexpr int knopfSeite = 16;

    explicit OverflowToolbar(std::vector<OverflowToolbarItem> items, QWidget* parent = nullptr);

    // How many trailing items each of the four candidates hides.
    static std::array<int, 4> overflowSteps(int itemCount);
    struct Aufteilung {
        std::vector<OverflowToolbarItem> visible;
        std::vector<OverflowToolbarItem> overflow;
    };
    // The first count − k items and the last k (k clamped to 0 … count), both in list order.
    static Aufteilung split(const std::vector<OverflowToolbarItem>& items, int hidden);

    const std::vector<OverflowToolbarItem>& items() const { return items_; }
    void setItems(std::vector<OverflowToolbarItem> items);
    // The only field that changes after creation.
    void setItemEnabled(const std::string& id, bool enabled);

    // The natural width of the candidate that hides k items.
    int natuerlicheBreite(int hidden) const;
    // How many items the shown candidate hides.
    int versteckt() const { return versteckt_; }
    // The buttons of the shown candidate, in order.
    std::vector<QAbstractButton*> knoepfe() const;
    // Null while nothing is hidden.
    QAbstractButton* mehrKnopf() const;
    // The more button's menu, built afresh from the hidden items.
    QMenu* mehrMenue() const { return menue_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void waehlen();
    void aufbauen(int hidden);

    std::vector<OverflowToolbarItem> items_;
    int versteckt_ = -1;
    std::vector<QAbstractButton*> knoepfe_;
    QAbstractButton* mehr_ = nullptr;
    QMenu* menue_ = nullptr;
};

} // namespace kelvo::ui

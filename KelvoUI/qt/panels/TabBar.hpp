// A row of text tabs at the left of a 32 px strip, at most one selected. The caller owns the items,
// their titles and the selection: a tab reads the selection each time it is drawn, and a click writes
// its item (also when it is selected already). The row does not scroll.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QWidget>

class QAbstractButton;

namespace kelvo::ui {

class TabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int hoehe = 32;

    // `istGewaehlt` and `waehle` address the items by position.
    TabBar(const QStringList& titel, std::function<bool(std::size_t)> istGewaehlt,
           std::function<void(std::size_t)> waehle, QWidget* parent = nullptr);

    // Over the caller's items, title function and selection. A tab is selected when the selection
    // holds a value equal to its item (the whole value, not only an id).
    template <typename Item>
    static TabBar* make(std::vector<Item> items, std::function<QString(const Item&)> title,
                        std::function<std::optional<Item>()> selection,
                        std::function<void(const Item&)> setSelection, QWidget* parent = nullptr) {
        QStringList titel;
        for (const Item& item : items)
            titel << title(item);
        auto geteilt = std::make_shared<std::vector<Item>>(std::move(items));
        return new TabBar(
            titel,
            [geteilt, selection](std::size_t i) {
                const std::optional<Item> wahl = selection();
                return wahl.has_value() && *wahl == (*geteilt)[i];
            },
            [geteilt, setSelection](std::size_t i) { setSelection((*geteilt)[i]); }, parent);
    }

    std::size_t anzahl() const { return reiter_.size(); }
    QAbstractButton* reiter(std::size_t index) const { return reiter_.at(index); }
    bool istGewaehlt(std::size_t index) const { return istGewaehlt_(index); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<bool(std::size_t)> istGewaehlt_;
    std::vector<QAbstractButton*> reiter_;
};

} // namespace kelvo::ui

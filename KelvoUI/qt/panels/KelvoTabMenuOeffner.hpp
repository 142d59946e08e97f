// Pops up a tab group's menu at the pointer: the tab entries, a separator, then the extra entries.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

class QMenu;
class QWidget;

namespace kelvo::ui {

struct KelvoTabMenuEintrag {
    KelvoTabMenuEintrag(std::string id, QString titel, std::function<void()> aktion)
        : id(std::move(id))
        , titel(std::move(titel))
        , aktion(std::move(aktion)) {}

    std::string id;
    QString titel;
    std::function<void()> aktion;
};

namespace KelvoTabMenuOeffner {

// The menu without showing it; a separator stands before entry `trenner` when it is not 0.
QMenu* baue(const std::vector<KelvoTabMenuEintrag>& eintraege, int trenner, QWidget* parent = nullptr);
// Shows the menu at the pointer and runs the chosen entry's action.
void zeige(const std::vector<KelvoTabMenuEintrag>& eintraege, int trenner);

} // namespace KelvoTabMenuOeffner

} // namespace kelvo::ui

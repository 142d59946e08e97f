#include "KelvoUI/qt/panels/KelvoTabMenuOeffner.hpp"

#include <QCursor>
#include <QMenu>

namespace kelvo::ui::KelvoTabMenuOeffner {

QMenu* baue(const std::vector<KelvoTabMenuEintrag>& eintraege, int trenner, QWidget* parent) {
    auto* menue = new QMenu(parent);
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        if (trenner != 0 && static_cast<int>(i) == trenner) menue->addSeparator();
        QAction* eintrag = menue->addAction(eintraege[i].titel);
        QObject::connect(eintrag, &QAction::triggered, menue, [aktion = eintraege[i].aktion] {
            if (aktion) aktion();
        });
    }
    return menue;
}

void zeige(const std::vector<KelvoTabMenuEintrag>& eintraege, int trenner) {
    QMenu* menue = baue(eintraege, trenner);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    menue->popup(QCursor::pos());
}

} // namespace kelvo::ui::KelvoTabMenuOeffner

// The Window menu's group: new window of the kind in front, next screen, gather here, reset the
// arrangement. The items enable themselves as screens come and go and the active window changes.
#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace kelvo::ui {

class KelvoFensterSatz;

class KelvoFensterBefehle : public QObject {
    Q_OBJECT
public:
    explicit KelvoFensterBefehle(KelvoFensterSatz& satz, QObject* parent = nullptr);

    // The four items and a separator, before the menu's existing items.
    void fuelle(QMenu* menue);
    // Titles and enabled states as they are now.
    void aktualisiere();

    QAction* neuesFenster() const { return neuesFenster_; }
    QAction* naechsterBildschirm() const { return naechsterBildschirm_; }
    QAction* alleHierher() const { return alleHierher_; }
    QAction* anordnungZuruecksetzen() const { return anordnungZuruecksetzen_; }

private:
    KelvoFensterSatz& satz_;
    QAction* neuesFenster_;
    QAction* naechsterBildschirm_;
    QAction* alleHierher_;
    QAction* anordnungZuruecksetzen_;
};

} // namespace kelvo::ui

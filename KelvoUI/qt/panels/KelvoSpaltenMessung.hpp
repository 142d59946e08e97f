// Column measurement for layout probes: a process-wide hook per column kind, told the height of a
// column's content and the column's own height. Unset in normal use; a probe sets it for the length
// of one measurement and clears it again.
#pragma once

#include <functional>

#include <QObject>

class QWidget;

namespace kelvo::ui {

using KelvoSpaltenHaken = std::function<void(double inhaltHoehe, double spaltenHoehe)>;

namespace KelvoSpaltenMessung {
KelvoSpaltenHaken& inspector();
KelvoSpaltenHaken& sidebar();
} // namespace KelvoSpaltenMessung

// Watches `inhalt` and `spalte` and reports to the hook when the content comes on screen and
// whenever either height changes. Content with a layout reports the height its layout needs, so a
// column stretched to its viewport still tells how tall its rows are. Owned by `inhalt`; changes
// neither widget.
class KelvoSpaltenMass : public QObject {
    Q_OBJECT
public:
    KelvoSpaltenMass(QWidget* inhalt, QWidget* spalte, KelvoSpaltenHaken& (*haken)());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void melde(bool immer);

    QWidget* inhalt_;
    QWidget* spalte_;
    KelvoSpaltenHaken& (*haken_)();
    double letzteInhalt_ = -1;
    double letzteSpalte_ = -1;
};

} // namespace kelvo::ui

// Passes the change signals of observable window actions on, so the Undo and Redo items ask
// canUndo and canRedo again after every edit.
#pragma once

#include <QMetaObject>
#include <QObject>

namespace kelvo::ui {

class KelvoWindowActions;

class KelvoAktionenAuffrischer : public QObject {
    Q_OBJECT
public:
    // Subscribes when the actions are observable; otherwise it never signals.
    explicit KelvoAktionenAuffrischer(KelvoWindowActions* actions, QObject* parent = nullptr);

    // Whether a subscription is held; it ends with this object or with the actions.
    bool abonniert() const { return static_cast<bool>(abo_); }

signals:
    void aufgefrischt();

private:
    QMetaObject::Connection abo_;
};

} // namespace kelvo::ui

// What a document window asks before it closes: the application's per-window state implements it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kelvo::ui {

class KelvoDokumentArbeitsbereich : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The window hosting the workspace; null while none is known and once it is gone.
    QWidget* zugehoerigesFenster() const { return fenster_; }
    void setZugehoerigesFenster(QWidget* fenster) { fenster_ = fenster; }

    virtual bool hatUngesicherteDokumente() const = 0;
    // Whether closing would lose changes; the application leaves out documents open elsewhere.
    virtual bool hatVerlustbehafteteDokumente() const { return hatUngesicherteDokumente(); }
    // Modal: asks save, discard or cancel per changed document; false when the user cancelled.
    virtual bool schliessenSichernOderVerwerfen() = 0;

    // No question when nothing would be lost.
    bool darfFensterSchliessen();
    bool fensterSchliessenEntscheidung(QWidget*) { return darfFensterSchliessen(); }

private:
    QPointer<QWidget> fenster_;
};

} // namespace kelvo::ui

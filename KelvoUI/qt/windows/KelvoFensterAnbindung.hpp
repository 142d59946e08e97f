// Tells an object which window hosts a widget: once on the next turn of the event loop, then whenever
// the widget is shown or moved under another parent. The object is held weakly.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kelvo::ui {

class KelvoFensterAnbindung : public QObject {
    Q_OBJECT
public:
    // `zuweisen` gets the object and the hosting window, or null while the widget has no parent.
    KelvoFensterAnbindung(QWidget* ansicht, QObject* bereich,
                          std::function<void(QObject*, QWidget*)> zuweisen);

    template <typename W>
    static KelvoFensterAnbindung* binde(QWidget* ansicht, W* bereich,
                                        std::function<void(W&, QWidget*)> zuweisen) {
        return new KelvoFensterAnbindung(ansicht, bereich, [zuweisen](QObject* o, QWidget* f) {
            if (auto* w = dynamic_cast<W*>(o)) zuweisen(*w, f);
        });
    }

    // Reports at once (when the object still exists); every call reports again.
    void melde();

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    QPointer<QWidget> ansicht_;
    QPointer<QObject> bereich_;
    std::function<void(QObject*, QWidget*)> zuweisen_;
};

} // namespace kelvo::ui

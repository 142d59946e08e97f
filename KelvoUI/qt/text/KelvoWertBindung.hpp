// The two-way binding through which the text panels and the context text row edit a value record
// that belongs to their caller: reading asks the caller, every write hands back the whole record.
// Controls follow `geaendert`, which every write sends; a caller that changes the record itself
// calls `melde`.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QObject>

namespace kelvo::ui {

class KelvoBindungsSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void melde() { emit geaendert(); }

signals:
    void geaendert();
};

template <typename T> class KelvoWertBindung : public KelvoBindungsSignal {
public:
    using Lesen = std::function<T()>;
    using Schreiben = std::function<void(const T&)>;

    KelvoWertBindung(Lesen lesen, Schreiben schreiben, QObject* parent = nullptr)
        : KelvoBindungsSignal(parent)
        , lesen_(std::move(lesen))
        , schreiben_(std::move(schreiben)) {}

    // Over a value the binding keeps itself, for callers without storage of their own.
    static KelvoWertBindung* mitWert(T start, QObject* parent = nullptr) {
        auto wert = std::make_shared<T>(std::move(start));
        return new KelvoWertBindung([wert] { return *wert; }, [wert](const T& neu) { *wert = neu; }, parent);
    }

    T wert() const { return lesen_(); }
    void setze(const T& neu) {
        schreiben_(neu);
        melde();
    }
    // Copies the current record, replaces one field and writes the whole record back.
    template <typename F, typename V> void setzeFeld(F T::*feld, V&& neu) {
        T kopie = wert();
        kopie.*feld = std::forward<V>(neu);
        setze(kopie);
    }
    // Runs `tun` after every write while `kontext` lives.
    template <typename Fn> void beobachte(QObject* kontext, Fn tun) {
        QObject::connect(this, &KelvoBindungsSignal::geaendert, kontext, std::move(tun));
    }

private:
    Lesen lesen_;
    Schreiben schreiben_;
};

} // namespace kelvo::ui

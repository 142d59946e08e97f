// A two-way binding to a value kept by someone else: reading asks the owner, writing hands the new
// value back. Both halves are required; an empty one is refused when the binding is made, so a control
// never finds out only at the first read or write that it was wired to nothing.
#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

namespace kelvo::ui {

template <typename T> class KelvoBindung {
public:
    using Lesen = std::function<T()>;
    using Schreiben = std::function<void(T)>;

    KelvoBindung(Lesen lesen, Schreiben schreiben)
        : lesen_(std::move(lesen))
        , schreiben_(std::move(schreiben)) {
        if (!lesen_ || !schreiben_)
            throw std::invalid_argument("KelvoBindung: reading and writing are required");
    }

    T operator()() const { return lesen_(); }
    void setze(T wert) const { schreiben_(std::move(wert)); }

private:
    Lesen lesen_;
    Schreiben schreiben_;
};

} // namespace kelvo::ui

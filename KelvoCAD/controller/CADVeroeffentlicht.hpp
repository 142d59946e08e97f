// Published state of the editing objects, observable without a UI toolkit: every assignment is
// announced on the owner's change signal before it takes effect, then handed to the value's observers.
#pragma once

#include "KelvoReactiveKit/Published.hpp"

#include <cstdint>
#include <functional>
#include <utility>

namespace kelvo::cad {

// The owner's "will change" signal: its counter rises once before each change of any of its values.
using CADAenderungsSignal = reactive::Published<std::uint64_t>;

// A value that anyone may read, observe and assign.
template <typename T> class CADVeroeffentlicht {
public:
    explicit CADVeroeffentlicht(T start, CADAenderungsSignal* besitzer = nullptr)
        : wert_(std::move(start))
        , besitzer_(besitzer) {}
    CADVeroeffentlicht(const CADVeroeffentlicht&) = delete;
    CADVeroeffentlicht& operator=(const CADVeroeffentlicht&) = delete;

    const T& operator()() const { return wert_.value(); }
    const T& wert() const { return wert_.value(); }

    // Later values only (not the current one), in subscription order, after each change is stored.
    [[nodiscard]] reactive::Subscription beobachte(std::function<void(const T&)> beobachter) {
        return wert_.subscribe(std::move(beobachter));
    }

    // Announces, stores and publishes; the same value assigned again is published again.
    void setze(T neu) {
        if (besitzer_) besitzer_->set(besitzer_->value() + 1);
        wert_.set(std::move(neu));
        if (nachher_) nachher_();
    }
    // One in-place change: announced and published once however much the function changes.
    template <typename F> void aendere(F&& aenderung) {
        T kopie = wert_.value();
        std::forward<F>(aenderung)(kopie);
        setze(std::move(kopie));
    }

    // Runs after every assignment (the owner's property observer).
    void setzeNachher(std::function<void()> f) { nachher_ = std::move(f); }

private:
    reactive::Published<T> wert_;
    CADAenderungsSignal* besitzer_;
    std::function<void()> nachher_;
};

// A published value that others read and observe but only `Besitzer` assigns.
template <typename T, typename Besitzer> class CADNurLesbar : private CADVeroeffentlicht<T> {
    using Basis = CADVeroeffentlicht<T>;

public:
    using Basis::Basis;
    using Basis::operator();
    using Basis::beobachte;
    using Basis::wert;

private:
    friend Besitzer;
};

} // namespace kelvo::cad

// Copy-on-write element list: copies share one immutable vector until one of them changes it,
// so a document copy (an undo snapshot) costs one reference per list.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace kelvo::cad {

template <typename T> class CADListe {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    CADListe() = default;
    CADListe(std::vector<T> werte) { setze(std::move(werte)); }
    CADListe(std::initializer_list<T> werte) { setze(std::vector<T>(werte)); }

    // Read access never copies.
    const std::vector<T>& werte() const { return daten_ ? *daten_ : leer(); }
    operator std::span<const T>() const { return werte(); }
    std::size_t size() const { return daten_ ? daten_->size() : 0; }
    bool empty() const { return size() == 0; }
    const_iterator begin() const { return werte().begin(); }
    const_iterator end() const { return werte().end(); }
    const T& operator[](std::size_t i) const { return werte()[i]; }
    const T& front() const { return werte().front(); }
    const T& back() const { return werte().back(); }

    // Writable vector of this list alone: copies the shared storage first when another list holds it.
    // References into the result stay valid until this list is copied or changed again.
    std::vector<T>& bearbeiten() {
        if (!daten_) {
            daten_ = std::make_shared<std::vector<T>>();
        } else if (daten_.use_count() > 1) {
            daten_ = std::make_shared<std::vector<T>>(*daten_);
        }
        // Sole owner: the storage was made non-const here or in setze().
        return const_cast<std::vector<T>&>(*daten_);
    }
    // Writable element i (detaches like bearbeiten()).
    T& bearbeiten(std::size_t i) { return bearbeiten()[i]; }

    void push_back(T wert) { bearbeiten().push_back(std::move(wert)); }
    template <typename... A> T& emplace_back(A&&... args) {
        return bearbeiten().emplace_back(std::forward<A>(args)...);
    }
    void clear() { daten_.reset(); }
    void setze(std::vector<T> werte) {
        daten_ = werte.empty() ? nullptr : std::make_shared<std::vector<T>>(std::move(werte));
    }
    // Removes every element for which pred is true; copies nothing when none matches.
    template <typename P> std::size_t entferneWenn(P pred) {
        bool treffer = false;
        for (const auto& e : werte()) {
            if (pred(e)) {
                treffer = true;
                break;
            }
        }
        if (!treffer) return 0;
        auto& v = bearbeiten();
        const auto vorher = v.size();
        std::erase_if(v, pred);
        return vorher - v.size();
    }

    // True when both lists use the same storage (no element compared).
    bool teiltSpeicherMit(const CADListe& o) const { return daten_ == o.daten_; }

    // Element-wise with T's equality; shared storage is equal at once, differing lengths unequal at once.
    // Note: shared storage counts as equal even when it holds a NaN, as the two lists are one value.
    bool operator==(const CADListe& o) const {
        if (daten_ == o.daten_) return true;
        if (size() != o.size()) return false;
        const auto& a = werte();
        const auto& b = o.werte();
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) return false;
        }
        return true;
    }

private:
    static const std::vector<T>& leer() {
        static const std::vector<T> v;
        return v;
    }
    std::shared_ptr<const std::vector<T>> daten_;
};

} // namespace kelvo::cad

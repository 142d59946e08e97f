// Copy-on-write element list in shared immutable chunks: copies share one spine of chunks until one
// of them changes it; a change of one element then copies that element's chunk, the block of chunk
// pointers it sits in and the spine's list of blocks, never the whole list, so an undo snapshot of a
// big document costs one chunk per edited list.
// Lists of records with an `id` also find an element by id through an index the copies share.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo::cad {

namespace detail {
template <typename T>
concept mitOrdnenderId = requires(const T& t) {
    { t.id < t.id } -> std::convertible_to<bool>;
    { t.id == t.id } -> std::convertible_to<bool>;
};
template <typename T> struct IdTypVon {
    struct Keiner {
        bool operator<(const Keiner&) const { return false; }
        bool operator==(const Keiner&) const = default;
    };
    using typ = Keiner;
};
template <mitOrdnenderId T> struct IdTypVon<T> {
    using typ = std::remove_cvref_t<decltype(std::declval<const T&>().id)>;
};
} // namespace detail

template <typename T> class CADListe {
    using Stueck = std::vector<T>;
    using Id = typename detail::IdTypVon<T>::typ;
    static constexpr bool mitId = detail::mitOrdnenderId<T>;

    // The id index of one spine: a map built once and shared by later spines, plus the positions
    // whose entry may be wrong since then. A position written through a reference that may still be
    // live ("offen") is searched, never trusted or cleared; a copy of the list ends every such
    // reference (it would write into both copies), so copying moves them to the sealed part, which
    // a lookup clears again once the id at the position is what the map says. Elements appended by
    // value since the map was built hand out no reference: they are entered as they come, in a few
    // sorted runs merged as they grow, so that a list that grows between lookups keeps its map.
    struct IdStand {
        struct Eintrag {
            Id id;
            std::uint32_t index;
            bool operator<(const Eintrag& o) const {
                if (id < o.id) return true;
                if (o.id < id) return false;
                return index < o.index;
            }
        };
        enum class Art : std::uint8_t { geaendert, neu, doppelt };
        struct Position {
            std::uint32_t index;
            Id alt; // the map's id for the position (geaendert)
            Art art;
        };
        std::shared_ptr<const std::vector<Eintrag>> karte; // sorted by id, first position of each id
        std::vector<Position> positionen;                  // sealed ones first
        // Appended since the map: sorted runs, the older ones longer, and the latest few unsorted.
        std::vector<std::shared_ptr<const std::vector<Eintrag>>> laeufe;
        std::vector<Eintrag> frisch;
        std::size_t versiegelt = 0;
        // Unknown changes (a whole-list edit, removals, too many single edits): no index until the
        // next copy.
        bool alles = false;
    };
    static constexpr std::size_t maxPositionen = 256;
    static constexpr std::size_t maxFrisch = 32;

    // The chunk pointers of a spine, in shared blocks: copying a spine touches one count per block
    // instead of one per chunk (at 100,000 walls, 33 instead of 1,042 cache lines), and writing a chunk
    // pointer copies its block first. A chunk is this spine's alone only when its block is too, so
    // writers go through eigener(k) before they look at a chunk's count.
    class StueckFolge {
    public:
        using Zeiger = std::shared_ptr<Stueck>;
        static constexpr std::size_t blockGroesse = 32;

        std::size_t size() const { return n_; }
        bool empty() const { return n_ == 0; }
        const Zeiger& operator[](std::size_t k) const {
            return bloecke_[k / blockGroesse]->z[k % blockGroesse];
        }
        const Zeiger& back() const { return (*this)[n_ - 1]; }
        // Chunk pointer k of this spine alone.
        Zeiger& eigener(std::size_t k) { return eigenerBlock(k / blockGroesse).z[k % blockGroesse]; }
        void reserve(std::size_t n) { bloecke_.reserve((n + blockGroesse - 1) / blockGroesse); }
        void push_back(Zeiger z) {
            if (n_ % blockGroesse == 0) bloecke_.push_back(std::make_shared<Block>());
            eigenerBlock(n_ / blockGroesse).z[n_ % blockGroesse] = std::move(z);
            ++n_;
        }
        void clear() {
            bloecke_.clear();
            n_ = 0;
        }
        // Leaves out the empty chunks; the blocks are built anew.
        void entferneLeere() {
            std::vector<Zeiger> bleiben;
            bleiben.reserve(n_);
            for (std::size_t k = 0; k < n_; ++k)
                if (!(*this)[k]->empty()) bleiben.push_back((*this)[k]);
            if (bleiben.size() == n_) return;
            clear();
            reserve(bleiben.size());
            for (auto& z : bleiben)
                push_back(std::move(z));
        }

    private:
        struct Block {
            std::array<Zeiger, blockGroesse> z;
        };
        Block& eigenerBlock(std::size_t b) {
            auto& p = bloecke_[b];
            if (p.use_count() > 1) p = std::make_shared<Block>(*p);
            return *p;
        }
        std::vector<std::shared_ptr<Block>> bloecke_;
        std::size_t n_ = 0;
    };

    struct Ruecken {
        StueckFolge stuecke;
        // ende[k]: index one past the last element of chunk k. Not kept while the spine holds a
        // single chunk, which bearbeiten() hands out as a vector whose size may change.
        std::vector<std::uint32_t> ende;
        // Null: no index and nothing changed that one built now would miss.
        mutable std::atomic<std::shared_ptr<const IdStand>> ids;

        Ruecken() = default;
        Ruecken(const Ruecken& o)
            : stuecke(o.stuecke)
            , ende(o.ende)
            , ids(o.ids.load()) {}
        Ruecken& operator=(const Ruecken&) = delete;
    };

public:
    // Elements per chunk: an edit copies this many elements plus one spine entry per chunk.
    static constexpr std::size_t stueckGroesse = 96;

    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const T&;
    using const_reference = const T&;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        reference operator*() const { return (*r_->stuecke[k_])[o_]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() {
            ++i_;
            ++o_;
            while (o_ >= r_->stuecke[k_]->size() && k_ + 1 < r_->stuecke.size()) {
                o_ = 0;
                ++k_;
            }
            return *this;
        }
        const_iterator operator++(int) {
            auto v = *this;
            ++*this;
            return v;
        }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) {
            auto v = *this;
            --*this;
            return v;
        }
        const_iterator& operator+=(difference_type n) {
            setzeIndex(static_cast<std::size_t>(static_cast<difference_type>(i_) + n));
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

    private:
        friend class CADListe;
        const_iterator(const Ruecken* r, std::size_t i)
            : r_(r) {
            setzeIndex(i);
        }
        void setzeIndex(std::size_t i) {
            i_ = i;
            if (!r_ || r_->stuecke.empty()) return;
            if (r_->stuecke.size() == 1) {
                k_ = 0;
                o_ = i;
                return;
            }
            if (i >= r_->ende.back()) {
                k_ = r_->stuecke.size() - 1;
                o_ = r_->stuecke[k_]->size() + (i - r_->ende.back());
                return;
            }
            k_ = stueckVon(*r_, i);
            o_ = i - (k_ == 0 ? 0 : r_->ende[k_ - 1]);
        }
        const Ruecken* r_ = nullptr;
        std::size_t i_ = 0; // index in the list; iterators compare by it alone
        std::size_t k_ = 0; // chunk
        std::size_t o_ = 0; // offset in the chunk
    };
    using iterator = const_iterator;

    CADListe() = default;
    CADListe(const CADListe& o)
        : r_(o.r_) {
        versiegle();
    }
    CADListe(CADListe&&) noexcept = default;
    CADListe& operator=(const CADListe& o) {
        r_ = o.r_;
        versiegle();
        return *this;
    }
    CADListe& operator=(CADListe&&) noexcept = default;
    CADListe(std::vector<T> werte) { setze(std::move(werte)); }
    CADListe(std::initializer_list<T> werte) { setze(std::vector<T>(werte)); }
    template <std::input_iterator I> CADListe(I anfang, I ende) { setze(std::vector<T>(anfang, ende)); }

    // Read access never copies.
    std::size_t size() const {
        if (!r_ || r_->stuecke.empty()) return 0;
        return r_->stuecke.size() == 1 ? r_->stuecke[0]->size() : r_->ende.back();
    }
    bool empty() const { return size() == 0; }
    const_iterator begin() const { return const_iterator(r_.get(), 0); }
    const_iterator end() const { return const_iterator(r_.get(), size()); }
    const T& operator[](std::size_t i) const {
        if (r_->stuecke.size() == 1) return (*r_->stuecke[0])[i];
        const auto k = stueckVon(*r_, i);
        return (*r_->stuecke[k])[i - (k == 0 ? 0 : r_->ende[k - 1])];
    }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }
    // A contiguous copy, for the few callers that need one span over all elements.
    std::vector<T> flach() const { return std::vector<T>(begin(), end()); }

    // Index of the first element with this id, as a scan from the front would find it; without
    // walking the list once the index of a long list is built.
    std::optional<std::size_t> indexVon(const Id& id) const requires mitId {
        const auto n = size();
        if (n <= 2 * stueckGroesse || r_->ende.empty()) return sucheLinear(id);
        auto stand = r_->ids.load();
        if (stand && stand->alles) return sucheLinear(id);
        if (!stand || !stand->karte) {
            stand = baueIndex(stand.get());
            r_->ids.store(stand);
        } else if (stand->versiegelt > 0) {
            stand = raeumeAuf(std::move(stand));
        }
        // A list with more duplicate ids than positions are kept for has no map.
        if (stand->alles) return sucheLinear(id);
        std::optional<std::size_t> best;
        // True when the element at `index` has the id (a candidate, not yet the first).
        const auto nimm = [&](std::uint32_t index) {
            if (index >= n || !((*this)[index].id == id)) return false;
            if (!best || index < *best) best = index;
            return true;
        };
        for (const auto& p : stand->positionen)
            nimm(p.index);
        for (const auto& e : stand->frisch)
            if (e.id == id) nimm(e.index);
        zaehleSchritte(stand->positionen.size() + stand->frisch.size());
        const auto suche = [&](const std::vector<typename IdStand::Eintrag>& sortiert) {
            for (auto it =
                     std::lower_bound(sortiert.begin(), sortiert.end(), typename IdStand::Eintrag{id, 0});
                 it != sortiert.end() && it->id == id; ++it)
                if (nimm(it->index)) break;
        };
        suche(*stand->karte);
        for (const auto& lauf : stand->laeufe)
            suche(*lauf);
        return best;
    }

    // The indexes of every element with this id, ascending; through the id index as indexVon.
    std::vector<std::size_t> alleIndizesVon(const Id& id) const requires mitId {
        std::vector<std::size_t> alle;
        const auto erster = indexVon(id);
        if (!erster) return alle;
        const auto n = size();
        const auto stand = r_->ids.load();
        if (n <= 2 * stueckGroesse || r_->ende.empty() || !stand || stand->alles || !stand->karte) {
            for (std::size_t i = *erster; i < n; ++i)
                if ((*this)[i].id == id) alle.push_back(i);
            zaehleSchritte(n - *erster);
            return alle;
        }
        // Every position that may hold the id: the first of the map, the duplicates and the changed
        // positions, and what was appended since.
        const auto nimm = [&](std::size_t i) {
            if (i < n && (*this)[i].id == id) alle.push_back(i);
        };
        nimm(*erster);
        for (const auto& p : stand->positionen)
            nimm(p.index);
        for (const auto& e : stand->frisch)
            nimm(e.index);
        const auto suche = [&](const std::vector<typename IdStand::Eintrag>& sortiert) {
            for (auto it =
                     std::lower_bound(sortiert.begin(), sortiert.end(), typename IdStand::Eintrag{id, 0});
                 it != sortiert.end() && it->id == id; ++it)
                nimm(it->index);
        };
        suche(*stand->karte);
        for (const auto& lauf : stand->laeufe)
            suche(*lauf);
        std::sort(alle.begin(), alle.end());
        alle.erase(std::unique(alle.begin(), alle.end()), alle.end());
        return alle;
    }

    // Elements compared one by one in id lookups so far, in every list of this element type: for
    // tests that a lookup does not walk the list.
    static std::uint64_t linearSchritte() { return schritte_.load(std::memory_order_relaxed); }

    // Builds the id index now (a list just read or made), so the first lookup by id does not pay for
    // it; nothing for short lists, a built index, or while references handed out may still write.
    void baueIdIndex() const requires mitId {
        if (size() <= 2 * stueckGroesse || r_->ende.empty()) return;
        const auto stand = r_->ids.load();
        if (stand && (stand->alles || stand->karte)) return;
        r_->ids.store(baueIndex(stand.get()));
    }

    // The whole list as one writable vector of this list alone: joins the chunks (a copy of every
    // element), so it is for edits of many elements; one element goes through bearbeiten(i).
    // References into the result stay valid until this list is copied or changed again.
    std::vector<T>& bearbeiten() {
        auto& r = eigenerRuecken(false);
        allesOffen(r);
        if (r.stuecke.size() != 1 || r.stuecke.eigener(0).use_count() > 1) {
            auto alles = std::make_shared<Stueck>();
            alles->reserve(size());
            for (std::size_t k = 0; k < r.stuecke.size(); ++k) {
                // Its own block first: only then does the chunk's count say whether another spine holds it.
                auto& s = r.stuecke.eigener(k);
                if (s.use_count() == 1) {
                    std::move(s->begin(), s->end(), std::back_inserter(*alles));
                } else {
                    alles->insert(alles->end(), s->begin(), s->end());
                }
            }
            r.stuecke.clear();
            r.stuecke.push_back(std::move(alles));
        }
        r.ende.clear();
        return *r.stuecke[0];
    }
    // Writable element i: copies its chunk and the spine when another list shares them.
    T& bearbeiten(std::size_t i) {
        auto& r = gestuecktBearbeitbar();
        const auto k = stueckVon(r, i);
        T& e = eigenesStueck(r, k)[i - (k == 0 ? 0 : r.ende[k - 1])];
        oeffne(r, i, &e);
        return e;
    }

    // Element i replaced by `wert`: as bearbeiten(i) = wert, but no reference is handed out, so a
    // value of the same id leaves the id index as it is (an edit of many elements by id keeps it).
    void ersetze(std::size_t i, T wert) {
        if constexpr (mitId) {
            if (wert.id == (*this)[i].id) {
                auto& r = gestuecktBearbeitbar();
                const auto k = stueckVon(r, i);
                eigenesStueck(r, k)[i - (k == 0 ? 0 : r.ende[k - 1])] = std::move(wert);
                return;
            }
        }
        bearbeiten(i) = std::move(wert);
    }

    // Calls aendere on every element for which pred is true; only chunks with a match are copied.
    // Returns how many elements were handed to aendere.
    template <typename P, typename F> std::size_t bearbeiteWenn(P pred, F aendere) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < size(); ++i) {
            if (!pred((*this)[i])) continue;
            aendere(bearbeiten(i));
            ++n;
        }
        return n;
    }

    // Hands out no reference, so the id index takes the element as it is.
    void push_back(T wert) {
        auto& r = gestuecktBearbeitbar();
        angehaengt(r, haengeAn(r, std::move(wert)));
    }
    template <typename... A> T& emplace_back(A&&... args) {
        auto& r = gestuecktBearbeitbar();
        T& neu = haengeAn(r, std::forward<A>(args)...);
        oeffne(r, r.ende.back() - 1, nullptr);
        return neu;
    }
    void clear() { r_.reset(); }
    // A list of chunks filled apart (a decoder's threads), taken over in order without copying an
    // element; empty chunks are left out. Chunks should hold stueckGroesse elements, the last fewer.
    static CADListe ausStuecken(std::vector<std::vector<T>> stuecke) {
        CADListe l;
        auto r = std::make_shared<Ruecken>();
        r->stuecke.reserve(stuecke.size());
        r->ende.reserve(stuecke.size());
        std::size_t summe = 0;
        for (auto& s : stuecke) {
            if (s.empty()) continue;
            summe += s.size();
            r->stuecke.push_back(std::make_shared<Stueck>(std::move(s)));
            r->ende.push_back(static_cast<std::uint32_t>(summe));
        }
        if (!r->stuecke.empty()) l.r_ = std::move(r);
        return l;
    }
    void setze(std::vector<T> werte) {
        r_.reset();
        if (werte.empty()) return;
        auto r = std::make_shared<Ruecken>();
        const auto n = werte.size();
        r->stuecke.reserve((n + stueckGroesse - 1) / stueckGroesse);
        r->ende.reserve((n + stueckGroesse - 1) / stueckGroesse);
        for (std::size_t a = 0; a < n; a += stueckGroesse) {
            const auto b = std::min(n, a + stueckGroesse);
            r->stuecke.push_back(std::make_shared<Stueck>(std::make_move_iterator(werte.begin() + a),
                                                          std::make_move_iterator(werte.begin() + b)));
            r->ende.push_back(static_cast<std::uint32_t>(b));
        }
        r_ = std::move(r);
    }
    // Removes every element for which pred is true; only chunks with a match are copied, and
    // nothing at all when none matches.
    template <typename P> std::size_t entferneWenn(P pred) {
        const auto trifft = [&](const T& e) { return static_cast<bool>(pred(e)); };
        if (std::none_of(begin(), end(), trifft)) return 0;
        auto& r = gestuecktBearbeitbar();
        allesOffen(r);
        std::size_t entfernt = 0;
        for (std::size_t k = 0; k < r.stuecke.size(); ++k) {
            if (std::any_of(r.stuecke[k]->begin(), r.stuecke[k]->end(), trifft))
                entfernt += std::erase_if(eigenesStueck(r, k), trifft);
        }
        r.stuecke.entferneLeere();
        neueEnden(r);
        if (r.stuecke.empty()) r_.reset();
        return entfernt;
    }

    // The chunks as they stand, for indexes that follow a list chunk by chunk. A chunk someone else
    // holds is never written in place again (a write copies it first), so a held chunk pointer stands
    // for its content, except for a reference handed out by bearbeiten() and written after this call.
    std::size_t stueckZahl() const { return r_ ? r_->stuecke.size() : 0; }
    std::shared_ptr<const std::vector<T>> stueck(std::size_t k) const { return r_->stuecke[k]; }
    // Chunk k's address alone, to compare with a held one without touching its count.
    const std::vector<T>* stueckAdresse(std::size_t k) const { return r_->stuecke[k].get(); }

    // True when both lists use the same spine (no element compared).
    bool teiltSpeicherMit(const CADListe& o) const { return r_ == o.r_; }
    // How many chunks of this list the other list holds too (what a copy still shares after edits).
    std::size_t gemeinsameStuecke(const CADListe& o) const {
        if (!r_ || !o.r_) return 0;
        std::size_t n = 0;
        for (std::size_t k = 0; k < r_->stuecke.size(); ++k) {
            for (std::size_t j = 0; j < o.r_->stuecke.size(); ++j) {
                if (o.r_->stuecke[j] == r_->stuecke[k]) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }

    // Element-wise with T's equality; a shared spine or chunk at the same place is equal at once,
    // differing lengths unequal at once.
    // Note: shared storage counts as equal even when it holds a NaN, as the two lists are one value.
    bool operator==(const CADListe& o) const {
        if (r_ == o.r_) return true;
        const auto n = size();
        if (n != o.size()) return false;
        if (n == 0) return true;
        // Chunks at the same places (the usual case after an edit): chunk by chunk.
        if (r_->stuecke.size() > 1 && r_->stuecke.size() == o.r_->stuecke.size() && r_->ende == o.r_->ende) {
            for (std::size_t k = 0; k < r_->stuecke.size(); ++k) {
                const auto& x = r_->stuecke[k];
                const auto& y = o.r_->stuecke[k];
                if (x != y && !std::equal(x->begin(), x->end(), y->begin(), y->end())) return false;
            }
            return true;
        }
        auto a = begin();
        auto b = o.begin();
        for (std::size_t i = 0; i < n;) {
            if (a.o_ == 0 && b.o_ == 0 && a.r_->stuecke[a.k_] == b.r_->stuecke[b.k_]) {
                const auto m = static_cast<std::ptrdiff_t>(a.r_->stuecke[a.k_]->size());
                i += static_cast<std::size_t>(m);
                a += m;
                b += m;
                continue;
            }
            if (!(*a == *b)) return false;
            ++a;
            ++b;
            ++i;
        }
        return true;
    }

private:
    inline static std::atomic<std::uint64_t> schritte_{0};
    static void zaehleSchritte(std::size_t n) {
        if (n) schritte_.fetch_add(n, std::memory_order_relaxed);
    }
    std::optional<std::size_t> sucheLinear(const Id& id) const requires mitId {
        std::size_t i = 0;
        for (auto it = begin(); it != end(); ++it, ++i) {
            if (it->id == id) {
                zaehleSchritte(i + 1);
                return i;
            }
        }
        zaehleSchritte(i);
        return std::nullopt;
    }
    template <typename... A> static T& haengeAn(Ruecken& r, A&&... args) {
        if (r.stuecke.empty() || r.stuecke.back()->size() >= stueckGroesse) {
            r.stuecke.push_back(std::make_shared<Stueck>());
            r.ende.push_back(r.ende.empty() ? 0 : r.ende.back());
        }
        auto& s = eigenesStueck(r, r.stuecke.size() - 1);
        T& neu = s.emplace_back(std::forward<A>(args)...);
        ++r.ende.back();
        return neu;
    }
    // The last element came in by value: a map built already learns it; without one, one built
    // later reads it from the list.
    static void angehaengt(Ruecken& r, const T& e) {
        if constexpr (mitId) {
            const auto alt = r.ids.load();
            if (!alt || alt->alles || !alt->karte) return;
            auto neu = std::make_shared<IdStand>(*alt);
            neu->frisch.push_back({e.id, r.ende.back() - 1});
            if (neu->frisch.size() >= maxFrisch) {
                std::sort(neu->frisch.begin(), neu->frisch.end());
                auto lauf =
                    std::make_shared<const std::vector<typename IdStand::Eintrag>>(std::move(neu->frisch));
                neu->frisch.clear();
                // Two runs merge once the newer is as long as the older: a run grows by doubling,
                // so an element is merged a logarithmic number of times and few runs stand.
                auto& laeufe = neu->laeufe;
                while (!laeufe.empty() && laeufe.back()->size() <= lauf->size()) {
                    std::vector<typename IdStand::Eintrag> beide;
                    beide.reserve(laeufe.back()->size() + lauf->size());
                    std::merge(laeufe.back()->begin(), laeufe.back()->end(), lauf->begin(), lauf->end(),
                               std::back_inserter(beide));
                    laeufe.pop_back();
                    lauf = std::make_shared<const std::vector<typename IdStand::Eintrag>>(std::move(beide));
                }
                laeufe.push_back(std::move(lauf));
            }
            r.ids.store(std::move(neu));
        }
    }
    static const std::shared_ptr<const IdStand>& allesStand() {
        static const auto s = [] {
            auto a = std::make_shared<IdStand>();
            a->alles = true;
            return std::shared_ptr<const IdStand>(std::move(a));
        }();
        return s;
    }
    static void allesOffen(Ruecken& r) {
        if constexpr (mitId) r.ids.store(allesStand());
    }
    // Element i is about to be written through a reference (e: the element, null when it is new).
    static void oeffne(Ruecken& r, std::size_t i, const T* e) {
        if constexpr (mitId) {
            const auto alt = r.ids.load();
            if (!alt || !alt->karte) {
                // No map yet: one built while the reference may still write searches the position.
                if (alt && alt->alles) return;
                if (alt) {
                    const auto& ps = alt->positionen;
                    if (std::any_of(ps.begin(), ps.end(), [&](const auto& p) { return p.index == i; }))
                        return;
                    if (ps.size() >= maxPositionen) {
                        r.ids.store(allesStand());
                        return;
                    }
                }
                auto neu = alt ? std::make_shared<IdStand>(*alt) : std::make_shared<IdStand>();
                neu->positionen.push_back({static_cast<std::uint32_t>(i), Id{}, IdStand::Art::neu});
                r.ids.store(std::move(neu));
                return;
            }
            if (alt->alles) return;
            auto& ps = alt->positionen;
            const auto it = std::find_if(ps.begin(), ps.end(), [&](const auto& p) { return p.index == i; });
            if (it != ps.end() && static_cast<std::size_t>(it - ps.begin()) >= alt->versiegelt) return;
            if (ps.size() >= maxPositionen) {
                r.ids.store(allesStand());
                return;
            }
            auto neu = std::make_shared<IdStand>(*alt);
            if (it != ps.end()) {
                // Sealed before, live again: move it behind the sealed part with what it had.
                const auto p = *it;
                neu->positionen.erase(neu->positionen.begin() + (it - ps.begin()));
                --neu->versiegelt;
                neu->positionen.push_back(p);
            } else if (e) {
                neu->positionen.push_back({static_cast<std::uint32_t>(i), e->id, IdStand::Art::geaendert});
            } else {
                neu->positionen.push_back({static_cast<std::uint32_t>(i), Id{}, IdStand::Art::neu});
            }
            r.ids.store(std::move(neu));
        }
    }
    // A copy ends every reference into this list: what was live is sealed.
    void versiegle() const {
        if constexpr (mitId) {
            if (!r_) return;
            const auto s = r_->ids.load();
            if (!s) return;
            if (s->alles || !s->karte) {
                r_->ids.store(nullptr);
            } else if (s->versiegelt < s->positionen.size()) {
                auto neu = std::make_shared<IdStand>(*s);
                neu->versiegelt = neu->positionen.size();
                r_->ids.store(std::move(neu));
            }
        }
    }
    // The map of the list as it stands; positions still live stay open.
    std::shared_ptr<const IdStand> baueIndex(const IdStand* vorher) const requires mitId {
        using Eintrag = typename IdStand::Eintrag;
        const auto n = size();
        std::vector<Eintrag> alle;
        alle.reserve(n);
        std::uint32_t i = 0;
        for (const auto& e : *this)
            alle.push_back({e.id, i++});
        std::sort(alle.begin(), alle.end());
        auto neu = std::make_shared<IdStand>();
        std::vector<Eintrag> karte;
        karte.reserve(n);
        for (std::size_t k = 0; k < alle.size(); ++k) {
            if (k > 0 && alle[k].id == alle[k - 1].id) {
                neu->positionen.push_back({alle[k].index, alle[k].id, IdStand::Art::doppelt});
            } else {
                karte.push_back(alle[k]);
            }
        }
        neu->versiegelt = neu->positionen.size();
        if (vorher) {
            for (std::size_t k = vorher->versiegelt; k < vorher->positionen.size(); ++k) {
                const auto idx = vorher->positionen[k].index;
                neu->positionen.push_back({idx, (*this)[idx].id, IdStand::Art::geaendert});
            }
        }
        neu->karte = std::make_shared<const std::vector<Eintrag>>(std::move(karte));
        if (neu->positionen.size() > maxPositionen) return allesStand();
        return neu;
    }
    // Clears sealed positions whose id is again the map's; rebuilds when too many stay.
    std::shared_ptr<const IdStand> raeumeAuf(std::shared_ptr<const IdStand> stand) const requires mitId {
        std::vector<typename IdStand::Position> bleiben;
        for (std::size_t k = 0; k < stand->versiegelt; ++k) {
            const auto& p = stand->positionen[k];
            if (p.art == IdStand::Art::geaendert && (*this)[p.index].id == p.alt) continue;
            bleiben.push_back(p);
        }
        if (bleiben.size() == stand->versiegelt) {
            if (bleiben.size() < maxPositionen / 2) return stand;
            stand = nimmNeueAuf(*stand);
        } else {
            auto neu = std::make_shared<IdStand>();
            neu->karte = stand->karte;
            neu->laeufe = stand->laeufe;
            neu->frisch = stand->frisch;
            neu->versiegelt = bleiben.size();
            neu->positionen = std::move(bleiben);
            neu->positionen.insert(neu->positionen.end(), stand->positionen.begin() + stand->versiegelt,
                                   stand->positionen.end());
            stand = std::move(neu);
        }
        r_->ids.store(stand);
        return stand;
    }

    // The sealed appended elements go into the map by one merge; only when they are few among the
    // positions is the map built anew. A list that grows one element per undo step (walls drawn one
    // by one) would otherwise sort all its ids again every few hundred steps, in whichever lookup met
    // them first (a hit test's).
    std::shared_ptr<const IdStand> nimmNeueAuf(const IdStand& stand) const requires mitId {
        using Eintrag = typename IdStand::Eintrag;
        const auto n = size();
        std::vector<Eintrag> dazu;
        std::vector<typename IdStand::Position> bleiben;
        for (std::size_t k = 0; k < stand.versiegelt; ++k) {
            const auto& p = stand.positionen[k];
            if (p.art == IdStand::Art::neu && p.index < n)
                dazu.push_back({(*this)[p.index].id, p.index});
            else
                bleiben.push_back(p);
        }
        if (dazu.size() < maxPositionen / 4) return baueIndex(&stand);
        std::sort(dazu.begin(), dazu.end());
        const auto& karte = *stand.karte;
        const auto inKarte = [&](const Id& id) {
            const auto it = std::lower_bound(karte.begin(), karte.end(), Eintrag{id, 0});
            return it != karte.end() && it->id == id;
        };
        // An id the map (or an earlier appended element) holds already stays a position, as any
        // duplicate does: a lookup takes the lowest position whose element has the id.
        std::vector<Eintrag> eindeutig;
        eindeutig.reserve(dazu.size());
        for (std::size_t k = 0; k < dazu.size(); ++k) {
            if ((k > 0 && dazu[k - 1].id == dazu[k].id) || inKarte(dazu[k].id))
                bleiben.push_back({dazu[k].index, dazu[k].id, IdStand::Art::doppelt});
            else
                eindeutig.push_back(dazu[k]);
        }
        std::vector<Eintrag> gemischt;
        gemischt.reserve(karte.size() + eindeutig.size());
        std::merge(karte.begin(), karte.end(), eindeutig.begin(), eindeutig.end(),
                   std::back_inserter(gemischt));
        auto neu = std::make_shared<IdStand>();
        neu->positionen = std::move(bleiben);
        neu->versiegelt = neu->positionen.size();
        neu->positionen.insert(neu->positionen.end(), stand.positionen.begin() + stand.versiegelt,
                               stand.positionen.end());
        if (neu->positionen.size() >= maxPositionen / 2) return baueIndex(&stand);
        neu->karte = std::make_shared<const std::vector<Eintrag>>(std::move(gemischt));
        return neu;
    }

    static std::size_t stueckVon(const Ruecken& r, std::size_t i) {
        // Chunks are mostly full: try the guess before searching.
        const auto g = i / stueckGroesse;
        if (g < r.ende.size() && r.ende[g] > i && (g == 0 || r.ende[g - 1] <= i)) return g;
        return static_cast<std::size_t>(std::upper_bound(r.ende.begin(), r.ende.end(), i) - r.ende.begin());
    }
    static void neueEnden(Ruecken& r) {
        r.ende.resize(r.stuecke.size());
        std::size_t summe = 0;
        for (std::size_t k = 0; k < r.stuecke.size(); ++k) {
            summe += r.stuecke[k]->size();
            r.ende[k] = static_cast<std::uint32_t>(summe);
        }
    }
    // The spine of this list alone (copied when shared). A joined list is cut back into chunks only
    // here, on a new spine, so that iterators and references into this list's own spine stay valid.
    Ruecken& eigenerRuecken(bool inStuecken = true) {
        if (!r_) {
            r_ = std::make_shared<Ruecken>();
        } else if (r_.use_count() > 1) {
            const auto& alt = *r_;
            if (inStuecken && alt.stuecke.size() == 1 && alt.stuecke[0]->size() > stueckGroesse) {
                const auto& alles = *alt.stuecke[0];
                auto r = std::make_shared<Ruecken>();
                for (std::size_t a = 0; a < alles.size(); a += stueckGroesse) {
                    const auto b = std::min(alles.size(), a + stueckGroesse);
                    r->stuecke.push_back(std::make_shared<Stueck>(alles.begin() + a, alles.begin() + b));
                }
                neueEnden(*r);
                r_ = std::move(r);
            } else {
                r_ = std::make_shared<Ruecken>(alt);
            }
        }
        return *r_;
    }
    // The own spine with its chunk ends up to date (a joined list's size may have changed).
    Ruecken& gestuecktBearbeitbar() {
        auto& r = eigenerRuecken();
        if (r.stuecke.size() == 1) {
            if (r.stuecke[0]->empty()) r.stuecke.clear();
            neueEnden(r);
        }
        return r;
    }
    // Chunk k of this list alone (copied when shared).
    static Stueck& eigenesStueck(Ruecken& r, std::size_t k) {
        auto& s = r.stuecke.eigener(k);
        if (s.use_count() > 1) {
            s = std::make_shared<Stueck>(*s);
        }
        return *s;
    }

    // Shared by copies; changed in place only while this list is its sole owner.
    std::shared_ptr<Ruecken> r_;
};

} // namespace kelvo::cad

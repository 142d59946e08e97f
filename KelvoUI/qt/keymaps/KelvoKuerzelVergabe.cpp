/*
 * Distributes key sequences among the registered actions so that two different ids never hold the
 * same one. Registering, removing or destroying an action and changing a keymap all lead to
 * verteilen, which works the whole distribution out again from the entries. It gathers the wishes
 * of each entry, sorts them by rank, grants bindings before fallbacks and then writes the result
 * to the actions. Between runs only the entries and the order of first registration matter; the
 * ownership table is rebuilt each time.
 */
#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"

#include <algorithm>

#include <QAction>

#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/keymaps/Keymap.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"

namespace kelvo::ui {

namespace {

KelvoKuerzelVergabe* instanz = nullptr;

// Empty for a shortcut that has no menu form; such a shortcut takes part in no distribution.
std::optional<QKeySequence> sequenz(const KeyboardShortcut& kuerzel) {
    return kuerzel.menuShortcut();
}

} // namespace

KelvoKuerzelVergabe& KelvoKuerzelVergabe::shared() {
    assertMainThread();
    // Never destroyed: actions and managers may outlive static destruction order.
    if (!instanz) {
        instanz = new KelvoKuerzelVergabe();
        instanz->beobachte(KeymapManager::aktiv());
    }
    return *instanz;
}

void KelvoKuerzelVergabe::aktivGeaendert() {
    // Without an instance there is nothing to redistribute, and shared() picks up the active
    // manager when it creates one.
    if (!instanz) return;
    QObject::disconnect(instanz->aktivAbo_);
    instanz->beobachte(KeymapManager::aktiv());
    instanz->verteilen();
}

void KelvoKuerzelVergabe::beobachte(KeymapManager* keymap) {
    if (keymap)
        aktivAbo_ = connect(keymap, &KeymapManager::keymapGeaendert, this, &KelvoKuerzelVergabe::verteilen);
}

void KelvoKuerzelVergabe::registriere(QAction& aktion, const std::string& aktionId, KeymapManager* keymap,
                                      std::vector<KeyboardShortcut> standard,
                                      std::optional<KeyboardShortcut> ersatz) {
    assertMainThread();
    const auto alt = std::find_if(eintraege_.begin(), eintraege_.end(),
                                  [&](const Eintrag& e) { return e.aktion == &aktion; });
    // The destroyed signal is connected only for an action not yet listed, so registering again
    // adds no second connection. Being queued, the redistribution runs from the event loop after
    // the action's destructor is done.
    if (alt == eintraege_.end())
        connect(&aktion, &QObject::destroyed, this, &KelvoKuerzelVergabe::verteilen, Qt::QueuedConnection);
    else
        eintraege_.erase(alt);
    eintraege_.push_back({&aktion, aktionId, std::move(standard), std::move(ersatz), keymap});
    // Keeps the number of the first registration, even after abmelden, so an id that is registered
    // again regains its old rank.
    ersteRegistrierung_.try_emplace(aktionId, ersteRegistrierung_.size());
    if (keymap)
        connect(keymap, &KeymapManager::keymapGeaendert, this, &KelvoKuerzelVergabe::verteilen,
                Qt::UniqueConnection);
    verteilen();
}

void KelvoKuerzelVergabe::abmelden(QAction& aktion) {
    assertMainThread();
    // The entry must go before verteilen runs, or the action would get its keys straight back.
    std::erase_if(eintraege_, [&](const Eintrag& e) { return e.aktion == &aktion; });
    disconnect(&aktion, &QObject::destroyed, this, nullptr);
    aktion.setShortcuts(QList<QKeySequence>{});
    verteilen();
}

std::optional<std::string> KelvoKuerzelVergabe::besitzer(const QKeySequence& sequenz) const {
    const auto it = besitz_.find(sequenz);
    if (it == besitz_.end()) return std::nullopt;
    return it->second;
}

void KelvoKuerzelVergabe::verteilen() {
    assertMainThread();
    // Must come first: the final loop dereferences the action of every entry that remains.
    std::erase_if(eintraege_, [](const Eintrag& e) { return e.aktion.isNull(); });
    static const Keymap eingebaut = Keymap::kelvoDefault("");
    const KeymapManager* aktiv = KeymapManager::aktiv();

    // Holds pointers into eintraege_, so that list must not change until the keys have been
    // written.
    struct Wunsch {
        std::size_t rang;
        const Eintrag* eintrag;
        std::vector<QKeySequence> primaer;
        std::optional<QKeySequence> ersatz;
        QList<QKeySequence> erhalten;
    };
    std::vector<Wunsch> wuensche;
    wuensche.reserve(eintraege_.size());
    const std::size_t gemeinsam = Keymap::CommonActions::all().size();
    for (const auto& e : eintraege_) {
        const auto index = Keymap::CommonActions::index(e.id);
        // With 10 common actions, the one at index 3 has rank 3, while an application id that was
        // registered third gets 10 + 2 = 12 and so comes after all common ones.
        Wunsch w{index ? *index : gemeinsam + ersteRegistrierung_.at(e.id), &e, {}, std::nullopt, {}};
        // A keymap that was destroyed reads as null here, so its entries fall back to the active
        // manager and then to the built-in defaults.
        const Keymap& keymap = e.keymap ? e.keymap->keymap() : aktiv ? aktiv->keymap() : eingebaut;
        // A binding without a menu form still counts as bound, so the standard keys stay unused.
        // An unbound common action gets none either, whatever standard was passed.
        if (const auto bindung = keymap.shortcut(e.id)) {
            if (const auto s = sequenz(*bindung)) w.primaer.push_back(*s);
        } else if (!index) {
            for (const auto& k : e.standard)
                if (const auto s = sequenz(k)) w.primaer.push_back(*s);
        }
        if (w.primaer.empty() && e.ersatz) w.ersatz = sequenz(*e.ersatz);
        wuensche.push_back(std::move(w));
    }
    // Actions sharing an id have equal rank and keep their order in the list.
    std::stable_sort(wuensche.begin(), wuensche.end(),
                     [](const Wunsch& a, const Wunsch& b) { return a.rang < b.rang; });

    // Bindings first, fallbacks only for what is still free afterwards.
    besitz_.clear();
    // The first id to ask owns the sequence. A later action of the same id receives it too, one of
    // another id goes without, and a sequence wished for twice is added once.
    const auto nimm = [&](Wunsch& w, const QKeySequence& s) {
        const auto [it, neu] = besitz_.try_emplace(s, w.eintrag->id);
        if ((neu || it->second == w.eintrag->id) && !w.erhalten.contains(s)) w.erhalten.append(s);
    };
    for (auto& w : wuensche)
        for (const auto& s : w.primaer)
            nimm(w, s);
    // A separate pass, so the fallback of a high-ranking action cannot take a sequence that a
    // lower-ranking one has bound.
    for (auto& w : wuensche)
        if (w.ersatz) nimm(w, *w.ersatz);

    // Writes only real differences, which spares needless change signals. An action that lost
    // every wish gets the empty list and so drops its old keys.
    for (const auto& w : wuensche)
        if (w.eintrag->aktion->shortcuts() != w.erhalten) w.eintrag->aktion->setShortcuts(w.erhalten);
}

} // namespace kelvo::ui

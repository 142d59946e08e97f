// Keeps brand kit colours that content has baked in current: sinks register, and when a kit is saved
// here or another suite program reports a save, the kit's colours go to every sink that uses it.
#pragma once

#include "KelvoAssetKit/brandkits/BrandkitColor.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <variant>

namespace kelvo::assets {

class BrandkitLibrary;

class BrandkitColorSink {
public:
    virtual ~BrandkitColorSink() = default;
    virtual std::vector<UUID> verwendeteBrandkitIDs() const = 0;
    // True when the sink changed anything.
    virtual bool brandkitFarbenUebernehmen(const UUID& brandkitID,
                                           const std::vector<BrandkitColor>& colors) = 0;
};

class BrandkitRebaker {
public:
    static constexpr std::string_view geaendertName = "biz.do-vrik.kelvocreate.brandkit.geaendert";
    using BibliothekQuelle = std::function<BrandkitLibrary&()>;

    BrandkitRebaker() = default;
    BrandkitRebaker(const BrandkitRebaker&) = delete;
    BrandkitRebaker& operator=(const BrandkitRebaker&) = delete;

    static BrandkitRebaker& shared();

    // Held weakly; registering again moves the sink to the end. The first registration on the shared
    // rebaker starts observing the change signal.
    void registerSink(const std::shared_ptr<BrandkitColorSink>& sink);
    void unregisterSink(const BrandkitColorSink* sink);
    // Calls, outside the lock and on this thread, every live sink that lists the kit.
    void rebake(const UUID& brandkitID, const std::vector<BrandkitColor>& colors);
    std::size_t eintragAnzahl() const;

    // Reloads the library (by default the shared one) on the main thread, waiting for it when called
    // from another thread, and hands each listed kit's colours to the sink. Whether any call changed it.
    static bool rebakeBeimOeffnen(BrandkitColorSink& sink, BrandkitLibrary* bibliothek = nullptr);

    // Starts, or restarts, observing other programs' saves; at most one observation at a time.
    static void fremdeAenderungBeobachten(BibliothekQuelle bibliothek = {});
    // What the observation does with one received signal (pid, id); runs on the main thread.
    static void signalBehandeln(const std::vector<std::variant<std::int32_t, std::string>>& arguments,
                                const BibliothekQuelle& bibliothek);
    // Tells the other programs that this one saved the kit (nothing without a session bus).
    static bool aenderungMelden(const UUID& brandkitID);
    // The hint that no session bus is there is logged once per process; tests that run in one
    // process with others let the next observation log it again.
    static void busHinweisFuerTestsZuruecksetzen();

private:
    bool istShared() const;
    mutable std::mutex schranke_;
    std::vector<std::weak_ptr<BrandkitColorSink>> eintraege_;
};

} // namespace kelvo::assets

// The process's brand kits, kept in "brandkits.json" of the suite data folder that all suite programs
// of the user share. Main-thread state. Every write locks the file against the other programs, reads
// it again and applies only its own change, so kits saved elsewhere meanwhile survive.
#pragma once

#include "KelvoAssetKit/brandkits/Brandkit.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <filesystem>
#include <functional>

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::assets {

class BrandkitLibrary {
public:
    static constexpr std::string_view legacyStorageKey = "KelvoAssetKit.Brandkits.v1";
    static constexpr std::string_view fileName = "brandkits.json";

    // An existing file is read (an unreadable one gives an empty list and stays as it is); without one
    // the legacy defaults entry is migrated, else the sample kit is seeded when `seed` holds.
    BrandkitLibrary(std::optional<std::filesystem::path> fileURL, platform::UserDefaults& defaults,
                    bool seed);
    BrandkitLibrary(const BrandkitLibrary&) = delete;
    BrandkitLibrary& operator=(const BrandkitLibrary&) = delete;

    // Standard location, standard user defaults, seeding.
    static BrandkitLibrary& shared();

    const std::vector<Brandkit>& brandkits() const { return brandkits_.value(); }
    // Publishes; does not write the file.
    void setBrandkits(std::vector<Brandkit> kits) { brandkits_.set(std::move(kits)); }
    // The observer gets the current list at once and every list assigned afterwards.
    [[nodiscard]] reactive::Subscription observe(std::function<void(const std::vector<Brandkit>&)> observer);

    const std::filesystem::path& fileURL() const { return fileURL_; }

    // Reads the file again; on failure (logged) the list stays.
    void neuLaden();

    std::optional<Brandkit> brandkit(const UUID& id) const;
    // Per id in order the first kit with it; unknown ids are skipped, repeated ones repeat the kit.
    std::vector<Brandkit> brandkits(const std::vector<UUID>& ids) const;
    std::vector<std::pair<Brandkit, BrandkitColor>> colors(const std::vector<UUID>& brandkitIDs) const;
    std::vector<std::pair<Brandkit, BrandkitGradient>> gradients(const std::vector<UUID>& brandkitIDs) const;

    // Replaces the kit of that id in place or appends it, writes, pushes its colours to this process's
    // sinks (also when the write failed) and, only when written, tells the other programs. Returns
    // whether the file was written.
    bool addOrUpdate(const Brandkit& kit);
    // Removes every kit with the id and writes (also when none had it). Returns whether written.
    bool remove(const UUID& id);
    // Returns whether written.
    bool replaceAll(std::vector<Brandkit> kits);

private:
    // <Application Support>/<suite data folder>/brandkits.json
    static std::filesystem::path suiteStorageURL();
    // The file's list, or none (logged) when it cannot be read or decoded.
    static std::optional<std::vector<Brandkit>> loadFromFile(const std::filesystem::path& file);
    static std::optional<std::vector<Brandkit>> loadLegacy(const platform::UserDefaults& defaults,
                                                           std::string_view key);
    static std::vector<Brandkit> defaultBrandkits();
    static std::vector<BrandkitBackground> defaultBackgrounds();

    using Aenderung = std::function<std::vector<Brandkit>(std::vector<Brandkit>)>;
    enum class NurOhneDatei { nein, ja };
    // Under the lock file: reads the file again (setting an unreadable one aside), applies the change,
    // publishes the result and writes it. Returns whether the file was written. With `NurOhneDatei::ja`
    // a file found under the lock is only read (as at construction) and nothing is written.
    bool schreibe(const Aenderung& aenderung, NurOhneDatei nurOhneDatei = NurOhneDatei::nein);

    std::filesystem::path fileURL_;
    reactive::Published<std::vector<Brandkit>> brandkits_;
};

} // namespace kelvo::assets

// Copies a saved document beside itself under the first free name made with the localised copy word,
// notes the copy among the recent documents and shows it in the file manager. The caller writes the
// copy; the duplicator chooses the name and runs the steps around the write.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoPreferences/qt/PreferencesAlert.hpp"

namespace kelvo::preferences {

struct DocumentDuplicationOutcome {
    enum class Kind { duplicated, notSavedYet, writeFailed };
    Kind kind;
    std::filesystem::path url; // duplicated only

    DocumentDuplicationOutcome(Kind kind, std::filesystem::path url)
        : kind(kind)
        , url(std::move(url)) {}

    static DocumentDuplicationOutcome duplicated(std::filesystem::path url) {
        return {Kind::duplicated, std::move(url)};
    }
    static DocumentDuplicationOutcome notSavedYet() { return {Kind::notSavedYet, {}}; }
    static DocumentDuplicationOutcome writeFailed() { return {Kind::writeFailed, {}}; }
    bool operator==(const DocumentDuplicationOutcome&) const = default;
};

namespace DocumentDuplicator {

// Writes the document to the given place and answers whether that succeeded.
using Writer = std::function<bool(const std::filesystem::path&)>;
using Revealer = std::function<void(const std::vector<std::filesystem::path>&)>;

// "<base> <word>[.<ext>]", then "<base> <word> 2[.<ext>]", 3 … in the same folder: the first name at
// which nothing exists (a dangling link counts as taken, so the write never follows one).
std::filesystem::path copyURL(const std::filesystem::path& url, std::string_view copyWord);

// The whole action: without a file notSavedYet and no write; after a good write the copy is noted and
// revealed; every outcome but duplicated is told in an alert.
DocumentDuplicationOutcome duplicate(const std::optional<std::filesystem::path>& currentFileURL,
                                     PreferencesStore& store, const Writer& write);

// The same steps with `reveal` in place of the file manager, and no alert.
DocumentDuplicationOutcome attempt(const std::optional<std::filesystem::path>& currentFileURL,
                                   PreferencesStore& store, const Revealer& reveal, const Writer& write);

// The outcome's alert, if it has one; none for duplicated.
std::optional<PreferencesAlert> alert(const DocumentDuplicationOutcome& outcome);
// Shows the outcome's alert modally; returns at once for duplicated.
void present(const DocumentDuplicationOutcome& outcome);

// What duplicate and present go through; an empty function restores the desktop's.
void setRevealer(Revealer revealer);
void setAlertPresenter(AlertPresenter presenter);

} // namespace DocumentDuplicator

} // namespace kelvo::preferences

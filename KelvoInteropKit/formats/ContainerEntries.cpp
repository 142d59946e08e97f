// Ordered entry list of a suite container; entries of a read archive stay compressed until used.
#include "KelvoInteropKit/formats/ContainerEntries.hpp"

#include "KelvoInteropKit/formats/DocumentFormatError.hpp"

#include <algorithm>
#include <new>

namespace kelvo::interop {

// Keeps container entries as a list of names in order beside a map from name to slot, and each
// change must keep both in step. A slot holds either plain bytes or an archive source, which is
// inflated at the first `get`. The once flag makes threads and container copies share one
// inflation and its outcome, bytes or error.
const Bytes& ContainerEntrySource::bytes() const {
    std::call_once(once_, [this] {
        try {
            // The sign is tested before the cast, which would turn -1 into 18446744073709551615.
            if (entry.uncompressedSize < 0 || static_cast<uint64_t>(entry.uncompressedSize) > maxSize)
                throw DocumentFormatError::tooLarge(fileName, entry.path);
            bytes_ = reader->extract(entry);
        } catch (const DocumentFormatError&) {
            // Kept rather than thrown from here: an exception leaving `call_once` would leave the
            // flag unset, and each later call would inflate again.
            error_ = std::current_exception();
        } catch (const std::bad_alloc&) {
            // Must stand before the `std::exception` handler, which would catch this too and
            // report a damaged entry.
            error_ = std::make_exception_ptr(DocumentFormatError::tooLarge(fileName, entry.path));
        } catch (const std::exception&) {
            error_ = std::make_exception_ptr(
                DocumentFormatError::corruptJSON(fileName, entry.path, "Eintrag nicht entpackbar"));
        }
    });
    if (error_) std::rethrow_exception(error_);
    return bytes_;
}

const Bytes* ContainerEntries::get(std::string_view name) const {
    auto it = storage_.find(name);
    if (it == storage_.end()) return nullptr;
    if (it->second.source) return &it->second.source->bytes();
    return it->second.bytes.get();
}

std::optional<Bytes> ContainerEntries::operator[](std::string_view name) const {
    if (auto* b = get(name)) return *b;
    return std::nullopt;
}

void ContainerEntries::set(const std::string& name, Bytes data) {
    auto shared = std::make_shared<const Bytes>(std::move(data));
    auto it = storage_.find(name);
    if (it == storage_.end()) {
        names_.push_back(name);
        storage_.emplace(name, Slot{std::move(shared), nullptr});
    } else {
        // Swaps the pointer, not the bytes behind it, so copies of the container keep the old
        // content. Dropping the source makes `archiveSource` give null from now on.
        it->second = Slot{std::move(shared), nullptr};
    }
}

void ContainerEntries::setFromArchive(const std::string& name,
                                      std::shared_ptr<const ContainerEntrySource> source) {
    auto it = storage_.find(name);
    if (it == storage_.end()) {
        names_.push_back(name);
        storage_.emplace(name, Slot{nullptr, std::move(source)});
    } else {
        it->second = Slot{nullptr, std::move(source)};
    }
}

void ContainerEntries::remove(std::string_view name) {
    auto it = storage_.find(name);
    if (it == storage_.end()) return;
    storage_.erase(it);
    // The place is given up too: a name set again later goes to the end.
    std::erase_if(names_, [&](const std::string& n) { return n == name; });
}

const ContainerEntrySource* ContainerEntries::archiveSource(std::string_view name) const {
    auto it = storage_.find(name);
    return it == storage_.end() ? nullptr : it->second.source.get();
}

std::vector<std::string> ContainerEntries::assetNames() const {
    std::vector<std::string> out;
    for (const auto& n : names_)
        if (n.starts_with("assets/")) out.push_back(n);
    return out;
}

bool ContainerEntries::operator==(const ContainerEntries& other) const {
    if (names_ != other.names_) return false;
    for (const auto& name : names_) {
        // Equal name lists mean both maps hold this name, so neither lookup can miss.
        const auto& a = storage_.find(name)->second;
        const auto& b = other.storage_.find(name)->second;
        // The same source or buffer on both sides is equal without inflating. Bytes against a
        // source never match here and are compared by content below.
        if (a.source ? a.source == b.source : a.bytes == b.bytes) continue;
        if (*get(name) != *other.get(name)) return false;
    }
    return true;
}

} // namespace kelvo::interop

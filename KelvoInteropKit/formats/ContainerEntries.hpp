// The entries of a suite container other than "meta.json" and "document.json", in first-set order.
#pragma once

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::interop {

using Bytes = std::vector<std::uint8_t>;

// An entry of a read archive that is inflated only when first used; copies of a container share it.
struct ContainerEntrySource {
    std::shared_ptr<const archive::ZIPArchiveReader> reader;
    archive::ZIPArchiveReader::Entry entry;
    uint64_t maxSize = 0; // larger entries fail as too large
    std::string fileName; // the container's, for errors

    // The inflated bytes; DocumentFormatError when the entry is damaged or too large.
    const Bytes& bytes() const;

private:
    mutable std::once_flag once_;
    mutable Bytes bytes_;
    mutable std::exception_ptr error_;
};

class ContainerEntries {
public:
    // Names in the order they were first set.
    const std::vector<std::string>& names() const { return names_; }

    // Null when absent. An entry read from an archive is inflated here, at its first use, and throws
    // DocumentFormatError when it is damaged or too large.
    const Bytes* get(std::string_view name) const;
    std::optional<Bytes> operator[](std::string_view name) const;
    // A new name goes to the end; an existing name keeps its place.
    void set(const std::string& name, Bytes data);
    // An entry of a read archive, inflated when first used; placed like `set`.
    void setFromArchive(const std::string& name, std::shared_ptr<const ContainerEntrySource> source);
    // An absent name changes nothing.
    void remove(std::string_view name);
    // The archive entry an unchanged entry still is, for copying it as stored; null otherwise.
    const ContainerEntrySource* archiveSource(std::string_view name) const;

    size_t count() const { return names_.size(); }
    bool isEmpty() const { return names_.empty(); }
    bool contains(std::string_view name) const { return storage_.find(name) != storage_.end(); }

    // Names beginning with "assets/" (case-sensitive), in order.
    std::vector<std::string> assetNames() const;

    // Order and bytes matter (archive entries are inflated to compare).
    bool operator==(const ContainerEntries& other) const;

private:
    struct Slot {
        // Shared by copies of the container: a copy of a container with big assets costs no bytes.
        std::shared_ptr<const Bytes> bytes;
        std::shared_ptr<const ContainerEntrySource> source; // set while unchanged since reading
    };
    std::vector<std::string> names_;
    std::map<std::string, Slot, std::less<>> storage_;
};

} // namespace kelvo::interop

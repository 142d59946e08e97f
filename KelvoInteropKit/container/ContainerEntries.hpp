// The entries of a suite container other than "meta.json" and "document.json", in first-set order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::interop {

using Bytes = std::vector<std::uint8_t>;

class ContainerEntries {
public:
    // Names in the order they were first set.
    const std::vector<std::string>& names() const { return names_; }

    // Null when absent.
    const Bytes* get(std::string_view name) const;
    std::optional<Bytes> operator[](std::string_view name) const;
    // A new name goes to the end; an existing name keeps its place.
    void set(const std::string& name, Bytes data);
    // An absent name changes nothing.
    void remove(std::string_view name);

    size_t count() const { return names_.size(); }
    bool isEmpty() const { return names_.empty(); }
    bool contains(std::string_view name) const { return get(name) != nullptr; }

    // Names beginning with "assets/" (case-sensitive), in order.
    std::vector<std::string> assetNames() const;

    // Order matters.
    bool operator==(const ContainerEntries&) const = default;

private:
    std::vector<std::string> names_;
    std::map<std::string, Bytes, std::less<>> storage_;
};

} // namespace kelvo::interop

// Ordered entry list of a suite container.
#include "container/ContainerEntries.hpp"

#include <algorithm>

namespace kelvo::interop {

// The pointer leads into the map's own node: setting other names leaves it valid, removing this
// name ends it.
const Bytes* ContainerEntries::get(std::string_view name) const {
    auto it = storage_.find(name);
    return it == storage_.end() ? nullptr : &it->second;
}

std::optional<Bytes> ContainerEntries::operator[](std::string_view name) const {
    if (auto* b = get(name)) return *b;
    return std::nullopt;
}

void ContainerEntries::set(const std::string& name, Bytes data) {
    auto it = storage_.find(name);
    // names_ and storage_ hold the same names, each once, so only a name new to the map is
    // appended.
    if (it == storage_.end()) {
        names_.push_back(name);
        storage_.emplace(name, std::move(data));
    } else {
        it->second = std::move(data);
    }
}

void ContainerEntries::remove(std::string_view name) {
    auto it = storage_.find(name);
    if (it == storage_.end()) return;
    storage_.erase(it);
    std::erase_if(names_, [&](const std::string& n) { return n == name; });
}

std::vector<std::string> ContainerEntries::assetNames() const {
    std::vector<std::string> out;
    // Walks names_ because the map would give the names in sorted order instead of first-set
    // order.
    for (const auto& n : names_)
        if (n.starts_with("assets/")) out.push_back(n);
    return out;
}

} // namespace kelvo::interop

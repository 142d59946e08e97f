// Failures of the layered document: each kind shows a fixed German prefix and its payload text.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <cstddef>
#include <string>

namespace kelvo_document {

class DocumentError : public kelvo::KelvoError {
public:
    enum class Kind { NotImplemented, MissingEntry, Json, Zip, Io };

    DocumentError(Kind kind, std::string payload, std::size_t line, std::size_t column);
    Kind kind() const noexcept { return kind_; }
    const std::string& payload() const noexcept { return payload_; }
    // Where a JSON reader stopped, 1-based; 0 for the other kinds.
    std::size_t line() const noexcept { return line_; }
    std::size_t column() const noexcept { return column_; }

private:
    Kind kind_;
    std::string payload_;
    std::size_t line_;
    std::size_t column_;
};

} // namespace kelvo_document

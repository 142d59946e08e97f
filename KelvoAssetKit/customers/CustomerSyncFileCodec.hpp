// Reads and writes the customer sync file whole: sorted, indented JSON, replaced atomically.
#pragma once

#include "KelvoAssetKit/customers/CustomerSyncFile.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvo::assets {

class CustomerSyncFileError : public KelvoError {
public:
    // unreadable: the file exists (or may) but could not be read; invalidDocument: not JSON or not the
    // file's form; createFolder, encode, write: the steps of writing.
    enum class Kind { unreadable, invalidDocument, createFolder, encode, write };
    CustomerSyncFileError(Kind kind, const std::string& message)
        : KelvoError("customerSyncFile", kind, message)
        , kind(kind) {}
    Kind kind;
};

namespace CustomerSyncFileCodec {

// An empty file only when nothing exists at the location; any other failure to read or decode throws
// CustomerSyncFileError, so a caller that writes back after a failed read cannot erase the customers.
CustomerSyncFile read(const std::filesystem::path& from);

// The file's bytes as `read` decodes them; throws CustomerSyncFileError (invalidDocument).
CustomerSyncFile decode(std::string_view bytes);

// Creates the missing folders, then replaces the file atomically: readers see the old or the new file, and
// after a failure the old one is intact. Throws CustomerSyncFileError.
void write(const CustomerSyncFile& file, const std::filesystem::path& to);

// The bytes `write` stores: members of every object sorted by name (byte order), two-space indent.
std::string encode(const CustomerSyncFile& file);

} // namespace CustomerSyncFileCodec

} // namespace kelvo::assets

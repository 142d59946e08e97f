// The question every document save asks before it replaces a file. The container knows nothing of
// who holds a document: the program installs its lock manager's check at start.
#pragma once

#include <filesystem>
#include <functional>

namespace kelvo::interop {

// Throws to refuse the write; the file is then left untouched.
using DocumentWriteCheck = std::function<void(const std::filesystem::path& url)>;

// Replaces the installed check; an empty one asks nothing (a program without document locks).
void installDocumentWriteCheck(DocumentWriteCheck check);
void checkDocumentWrite(const std::filesystem::path& url);

} // namespace kelvo::interop

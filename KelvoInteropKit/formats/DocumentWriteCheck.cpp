#include "KelvoInteropKit/formats/DocumentWriteCheck.hpp"

#include <memory>
#include <mutex>

namespace kelvo::interop {

namespace {
std::mutex& checkMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const DocumentWriteCheck>& installedCheck() {
    static std::shared_ptr<const DocumentWriteCheck> check;
    return check;
}
} // namespace

void installDocumentWriteCheck(DocumentWriteCheck check) {
    auto next = check ? std::make_shared<const DocumentWriteCheck>(std::move(check)) : nullptr;
    std::lock_guard lock(checkMutex());
    installedCheck() = std::move(next);
}

void checkDocumentWrite(const std::filesystem::path& url) {
    std::shared_ptr<const DocumentWriteCheck> check;
    {
        std::lock_guard lock(checkMutex());
        check = installedCheck();
    }
    // Called outside the mutex: the check may block on another process's lock for seconds.
    if (check) (*check)(url);
}

} // namespace kelvo::interop

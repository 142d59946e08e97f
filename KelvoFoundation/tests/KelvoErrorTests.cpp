// The common error base: one way to show any error, the component's own kind and context kept.
#include "KelvoFoundation/KelvoError.hpp"

#include <gtest/gtest.h>

namespace {

enum class ProbeKind { erste, zweite };

class ProbeError : public kelvo::KelvoError {
public:
    // The text of what() is fixed to a key, so a test can tell it from the shown text.
    ProbeError(ProbeKind kind, std::string context, std::string shown)
        : KelvoError("probe", kind, "probe.key", std::move(context))
        , shown(std::move(shown)) {}
    // An empty shown text falls back to the base, which returns what().
    std::string userText() const override { return shown.empty() ? KelvoError::userText() : shown; }
    std::string shown;
};

TEST(KelvoError, TraegtArtKontextUndText) {
    try {
        throw ProbeError(ProbeKind::zweite, "waende[3]", "Wand 3 ist kaputt");
    } catch (const std::exception& e) {
        // Caught as std::exception, the error has to be recognised by its runtime type.
        const auto* own = kelvo::asKelvoError(e);
        ASSERT_NE(own, nullptr);
        EXPECT_FALSE(own->holder().has_value());
        EXPECT_EQ(own->component(), "probe");
        // The kind is kept as its enum number, here 1.
        EXPECT_EQ(own->kindCode(), static_cast<int>(ProbeKind::zweite));
        EXPECT_EQ(own->context(), "waende[3]");
        EXPECT_STREQ(e.what(), "probe.key");
        EXPECT_EQ(kelvo::errorText(e), "Wand 3 ist kaputt");
    }
}

TEST(KelvoError, TextOhneEigenenNutzertextUndFremdeFehler) {
    // With nothing to show, the key itself comes out.
    EXPECT_EQ(kelvo::errorText(ProbeError(ProbeKind::erste, "", "")), "probe.key");
    EXPECT_EQ(kelvo::errorText(std::runtime_error("fremd")), "fremd");
    EXPECT_EQ(kelvo::asKelvoError(std::runtime_error("fremd")), nullptr);
}

} // namespace

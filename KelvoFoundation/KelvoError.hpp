// The base of every error the suite's libraries throw, so a caller shows any of them the same way.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvo {

// Carries the component that failed, its kind (the component's own kind enum as a number), the text a
// user is shown and the context it concerns (a file name, a member path, a key; empty when none; and
// who holds it when something held it against us). what() stays the component's own text, which for
// some is a key rather than a sentence.
class KelvoError : public std::runtime_error {
public:
    // The process holding what the error concerns (a document lock's owner).
    struct Holder {
        std::string user;
        std::string machine;
        std::int64_t process = 0;
        bool operator==(const Holder&) const = default;
    };

    std::string_view component() const noexcept { return component_; }
    int kindCode() const noexcept { return kindCode_; }
    const std::string& context() const noexcept { return context_; }
    const std::optional<Holder>& holder() const noexcept { return holder_; }
    // Components whose user text is localised or differs from what() override this.
    virtual std::string userText() const { return what(); }

protected:
    template <typename Kind>
    KelvoError(std::string_view component, Kind kind, const std::string& what, std::string context = {})
        : std::runtime_error(what)
        , component_(component)
        , kindCode_(static_cast<int>(kind))
        , context_(std::move(context)) {}
    void setHolder(std::optional<Holder> holder) { holder_ = std::move(holder); }

private:
    std::string_view component_; // a literal
    int kindCode_;
    std::string context_;
    std::optional<Holder> holder_;
};

// The error as one of the suite's, or null for a foreign one.
const KelvoError* asKelvoError(const std::exception& error) noexcept;
// The user text of a KelvoError, else what().
std::string errorText(const std::exception& error);

} // namespace kelvo

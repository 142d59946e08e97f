// The application's appearance as the window system reports it, behind one small interface;
// SettableAppearance stands in where there is no window server (tests, the command line).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kelvo::ui {

enum class AppearanceName { aqua, darkAqua };

// Ends its observation when destroyed.
class AppearanceObservation {
public:
    virtual ~AppearanceObservation() = default;
};

class AppearanceHost {
public:
    virtual ~AppearanceHost() = default;
    // Best match of the effective appearance among light and dark; none when neither matches.
    virtual std::optional<AppearanceName> effectiveAppearance() const = 0;
    // The appearance the application set for itself; none follows the system.
    virtual std::optional<AppearanceName> explicitAppearance() const = 0;
    virtual void setExplicitAppearance(std::optional<AppearanceName> appearance) = 0;
    // Calls back on the reporting thread after each change of the effective appearance.
    virtual std::unique_ptr<AppearanceObservation>
    observeEffectiveAppearance(std::function<void()> changed) = 0;
};

class SettableAppearance : public AppearanceHost {
public:
    explicit SettableAppearance(std::optional<AppearanceName> system = AppearanceName::aqua);

    // What the system shows; observers hear of it when the effective appearance changes.
    void setSystemAppearance(std::optional<AppearanceName> appearance);
    // How often the application's explicit appearance was written.
    int explicitAppearanceWrites() const;

    std::optional<AppearanceName> effectiveAppearance() const override;
    std::optional<AppearanceName> explicitAppearance() const override;
    void setExplicitAppearance(std::optional<AppearanceName> appearance) override;
    std::unique_ptr<AppearanceObservation> observeEffectiveAppearance(std::function<void()> changed) override;

private:
    struct Shared;
    void notifyIfChanged(std::optional<AppearanceName> before);
    std::shared_ptr<Shared> shared_;
};

// The process-wide stand-in the app and the command line use until a window system is wired in.
std::shared_ptr<SettableAppearance> defaultAppearanceHost();

} // namespace kelvo::ui

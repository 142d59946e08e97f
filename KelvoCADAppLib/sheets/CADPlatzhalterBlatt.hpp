// The stand-in for a sheet whose dialog has not been built yet: its title, a line saying so and a
// close button. Keeps what it was opened with, so the binding can be checked before the real dialog
// arrives.
#pragma once

#include "KelvoUI/qt/controls/KelvoSheet.hpp"

#include <any>
#include <string>

namespace kelvo::app {

class CADPlatzhalterBlatt : public ui::KelvoSheet {
    Q_OBJECT
public:
    CADPlatzhalterBlatt(const std::string& titelSchluessel, std::any gegeben, QWidget* fenster);

    const std::string& titelSchluessel() const { return titelSchluessel_; }
    // What the sheet's content would have been given (a controller, a model, a question).
    const std::any& gegeben() const { return gegeben_; }

private:
    std::string titelSchluessel_;
    std::any gegeben_;
};

} // namespace kelvo::app

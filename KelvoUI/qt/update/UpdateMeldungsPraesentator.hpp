// Shows update alerts modally and answers which button closed them, so tests can stand in for a person.
#pragma once

#include "KelvoUI/qt/update/UpdateAlarm.hpp"

#include <memory>

namespace kelvo::ui {

class UpdateMeldungsPraesentator {
public:
    virtual ~UpdateMeldungsPraesentator() = default;
    // The index of the chosen button; -1 when the alert was closed otherwise. Main thread only.
    virtual int zeige(const UpdateAlarm& alarm) = 0;

    // Application-modal message boxes, the first button the default one.
    static std::shared_ptr<UpdateMeldungsPraesentator> standard();
};

} // namespace kelvo::ui

// Runs a view's rebuild so that a request arriving while it runs (a store announcing its first load
// while rows are being made) is taken once the running one ends, never nested inside it.
#pragma once

namespace kelvo::ui {

class KelvoNeuaufbau {
public:
    template <class Aufbau> void laufe(Aufbau&& baue) {
        if (laeuft_) {
            nochmal_ = true;
            return;
        }
        laeuft_ = true;
        do {
            nochmal_ = false;
            baue();
        } while (nochmal_);
        laeuft_ = false;
    }

private:
    bool laeuft_ = false;
    bool nochmal_ = false;
};

} // namespace kelvo::ui

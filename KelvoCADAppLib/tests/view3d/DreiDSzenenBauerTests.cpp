// The background builder of big scenes: one build at a time, only the newest waiting job kept, each
// result handed back on the main thread, nothing after the builder is gone.
#include "KelvoCADAppLib/view3d/DreiDSzenenBauer.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using kelvo::app::DreiDSzenenBauer;
using kelvo::cad::CADSzene;

namespace {

CADSzene benannt(std::string name) {
    CADSzene s;
    s.wurzel.name = std::move(name);
    return s;
}

// Runs the event loop until the condition holds (generous limit: the workers only wait on gates).
template <class F> bool bis(F bedingung) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung() && uhr.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return bedingung();
}

} // namespace

TEST(DreiDSzenenBauer, BuildsOneAtATimeKeepsTheNewestWaitingJobAndAnswersOnTheMainThread) {
    QObject kontext;
    DreiDSzenenBauer bauer(&kontext);
    std::promise<void> tor;
    auto offen = tor.get_future().share();
    std::vector<std::string> erhalten;
    bool aufHauptfaden = true;
    const auto hauptfaden = std::this_thread::get_id();
    const auto fertig = [&](CADSzene s) {
        aufHauptfaden = aufHauptfaden && std::this_thread::get_id() == hauptfaden;
        erhalten.push_back(s.wurzel.name);
    };
    bauer.baue(
        [offen] {
            offen.wait();
            return benannt("1");
        },
        fertig);
    bauer.baue([] { return benannt("2"); }, fertig);
    bauer.baue([] { return benannt("3"); }, fertig);
    EXPECT_EQ(DreiDSzenenBauer::laufende(), 2) << "the one built and the newest waiting";
    tor.set_value();
    ASSERT_TRUE(bis([&] { return erhalten.size() == 2 && DreiDSzenenBauer::laufende() == 0; }));
    EXPECT_EQ(erhalten, (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(aufHauptfaden);
}

TEST(DreiDSzenenBauer, NothingComesBackAfterTheBuilderIsGone) {
    bool erhalten = false;
    std::promise<void> tor;
    auto offen = tor.get_future().share();
    {
        QObject kontext;
        DreiDSzenenBauer bauer(&kontext);
        bauer.baue(
            [offen] {
                offen.wait();
                return benannt("spaet");
            },
            [&](CADSzene) { erhalten = true; });
    }
    tor.set_value();
    ASSERT_TRUE(bis([] { return DreiDSzenenBauer::laufende() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(erhalten);
}

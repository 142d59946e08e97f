// The reactive main queue run by Qt's event loop: a job posted from a worker runs on the GUI thread
// while only Qt's loop turns, and a job that posts again runs on a later turn.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <thread>

#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/qt/shell/KelvoHauptSchleife.hpp"

namespace {

using kelvo::reactive::MainExecutor;
namespace HS = kelvo::ui::KelvoHauptSchleife;

// Turns Qt's loop alone (never the reactive queue) until `fertig` holds or five seconds pass.
template <typename F> bool drehe(F fertig) {
    QDeadlineTimer frist(5000);
    while (!fertig() && !frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return fertig();
}

class KelvoHauptSchleifeTest : public ::testing::Test {
protected:
    void SetUp() override { MainExecutor::main().runOneTurn(); }
    void TearDown() override {
        HS::abmelden();
        MainExecutor::main().runOneTurn();
    }
};

} // namespace

TEST_F(KelvoHauptSchleifeTest, AJobPostedFromAWorkerRunsOnTheGuiThreadByQtsLoopAlone) {
    HS::anbinden();
    std::atomic<bool> lief{false};
    std::atomic<bool> aufGui{false};
    QThread* const gui = QThread::currentThread();
    std::thread arbeiter([&] {
        MainExecutor::main().post([&] {
            aufGui = QThread::currentThread() == gui;
            lief = true;
        });
    });
    arbeiter.join();
    ASSERT_TRUE(drehe([&] { return lief.load(); })) << "the posted job never ran under Qt's loop";
    EXPECT_TRUE(aufGui.load());

    // A job posting again: the second runs too, on a later turn.
    int zweite = 0;
    MainExecutor::main().post([&] { MainExecutor::main().post([&] { ++zweite; }); });
    EXPECT_TRUE(drehe([&] { return zweite == 1; }));
}

TEST_F(KelvoHauptSchleifeTest, JobsPostedBeforeConnectingRunAndNoneAfterLeaving) {
    bool frueh = false;
    MainExecutor::main().post([&] { frueh = true; });
    HS::anbinden();
    EXPECT_TRUE(drehe([&] { return frueh; }));

    HS::abmelden();
    bool spaet = false;
    MainExecutor::main().post([&] { spaet = true; });
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(spaet) << "after leaving, the queue is its pumper's again";
    MainExecutor::main().runOneTurn();
    EXPECT_TRUE(spaet);
}

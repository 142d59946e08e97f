#include "KelvoInteropKit/linked/LinkedObjectUpdateCoordinator.hpp"
#include "KelvoInteropKit/tests/linked/LinkedObjectTestSupport.hpp"
#include "KelvoReactiveKit/TimerService.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvo;
using namespace kelvo::interop;
using namespace kelvo::interop::test;
using namespace std::chrono_literals;
using Decision = LinkedObjectUpdateDecision;

// A request names what was detected; there is no assumed kind.
static_assert(!std::is_constructible_v<LinkedObjectUpdateRequest, UUID, LinkedObject>);
// Made without arguments; the clock is set afterwards.
static_assert(!std::is_constructible_v<LinkedObjectUpdateCoordinator, const reactive::TimerService&>);

namespace {

struct LinkedObjectUpdateCoordinatorTest : ::testing::Test {
    reactive::ManualTimerService clock;
    LinkedObjectUpdateCoordinator coordinator;
    LinkedObjectUpdateCoordinatorTest() { coordinator.setClock(clock); }

    static LinkedObjectUpdateRequest
    request(const LinkedObject& link = makeLink("/src/model.glb"),
            LinkedObjectChangeKind kind = LinkedObjectChangeKind::needsUpdate) {
        return {UUID::generate(), link, kind};
    }
    std::vector<UUID> pendingIDs() const {
        std::vector<UUID> ids;
        for (const auto& r : coordinator.pendingRequests())
            ids.push_back(r.id);
        return ids;
    }
};

} // namespace

TEST_F(LinkedObjectUpdateCoordinatorTest, QueuesOneRequestPerLink) {
    const auto first = request();
    EXPECT_EQ(coordinator.addRequest(first), std::nullopt);
    EXPECT_TRUE(coordinator.isAlertPresented());
    EXPECT_EQ(coordinator.presentedRequest(), first);

    EXPECT_EQ(coordinator.addRequest(request(first.link, LinkedObjectChangeKind::sourceMissing)),
              std::nullopt);
    EXPECT_EQ(pendingIDs(), std::vector<UUID>{first.id});
}

TEST_F(LinkedObjectUpdateCoordinatorTest, DecisionForAllAnswersForFiveSeconds) {
    for (const Decision decision : {Decision::updateAll, Decision::ignoreAll}) {
        coordinator.reset();
        coordinator.addRequest(request());
        coordinator.decide(decision, request());
        EXPECT_TRUE(coordinator.pendingRequests().empty());

        clock.advance(4900ms);
        EXPECT_EQ(coordinator.addRequest(request()), decision);
        EXPECT_TRUE(coordinator.pendingRequests().empty());
        clock.advance(100ms); // exactly 5.0 s no longer counts
        EXPECT_EQ(coordinator.addRequest(request()), std::nullopt);
        EXPECT_EQ(coordinator.pendingRequests().size(), 1u);
        clock.advance(10s);
        EXPECT_EQ(coordinator.applyGlobalDecision(), std::nullopt);
    }

    coordinator.decide(Decision::updateAll, request());
    coordinator.reset();
    EXPECT_EQ(coordinator.addRequest(request()), std::nullopt);
    EXPECT_EQ(coordinator.pendingRequests().size(), 1u);

    // A decision in force also clears what waits.
    coordinator.decide(Decision::ignoreAll, request());
    coordinator.pendingRequestsPublisher().set({request()});
    EXPECT_EQ(coordinator.applyGlobalDecision(), Decision::ignoreAll);
    EXPECT_TRUE(coordinator.pendingRequests().empty());
}

TEST_F(LinkedObjectUpdateCoordinatorTest, SingleDecisionsAndClosingRemoveOnlyTheirRequest) {
    const auto a = request(), b = request(), c = request();
    for (const auto& r : {a, b, c})
        coordinator.addRequest(r);
    coordinator.decide(Decision::update, b);
    EXPECT_EQ(pendingIDs(), (std::vector<UUID>{a.id, c.id}));
    coordinator.decide(Decision::ignore, b); // no longer pending: nothing changes
    EXPECT_EQ(pendingIDs(), (std::vector<UUID>{a.id, c.id}));

    coordinator.alertDidClose(a.id);
    EXPECT_EQ(pendingIDs(), std::vector<UUID>{c.id});
    EXPECT_EQ(coordinator.presentedRequest(), c);

    // Closing after a decision for all keeps the decision's window.
    coordinator.decide(Decision::updateAll, c);
    coordinator.alertDidClose(c.id);
    EXPECT_EQ(coordinator.addRequest(request()), Decision::updateAll);
}

TEST_F(LinkedObjectUpdateCoordinatorTest, AlertContentFollowsTheTexts) {
    auto link = makeLink("/src/haus \"%d\".glb");
    const auto content = LinkedObjectUpdateCoordinator::alertContent(request(link));
    EXPECT_EQ(content.title, "Verknüpfte Objekte aktualisieren");
    EXPECT_EQ(content.message, "Die Quelle von \"/src/haus \"%d\".glb\" wurde geändert.");
    const std::vector<std::string> titles{content.buttons[0].title, content.buttons[1].title,
                                          content.buttons[2].title, content.buttons[3].title};
    EXPECT_EQ(titles, (std::vector<std::string>{"Aktualisieren", "Alle aktualisieren", "Ignorieren",
                                                "Alle ignorieren"}));
    EXPECT_EQ(content.buttons[2].role, LinkedObjectUpdateAlertContent::Role::cancel);
    EXPECT_EQ(content.buttons[3].decision, Decision::ignoreAll);
}

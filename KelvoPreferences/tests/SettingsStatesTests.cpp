// The style-defaults and AI settings states: what they call of the host and what they publish.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <type_traits>

#include "KelvoPreferences/AISettingsState.hpp"
#include "KelvoPreferences/StyleDefaultsState.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"

namespace settings_states_tests {

using namespace kelvo::preferences;

// A summary is made from its three lists.
static_assert(!std::is_default_constructible_v<StyleDefaultsSummary>);
// Answers go to the process's main queue; no other executor is handed in.
static_assert(
    !std::is_constructible_v<AISettingsState, AISettingsSnapshot, bool, std::vector<std::string>,
                             AISettingsState::Save, AISettingsState::Probe, AISettingsState::ListModels,
                             AISettingsState::ListModels, kelvo::reactive::Executor&>);

// The state takes two functions, one that loads the summary and one that performs the reset. The
// test counts the loads to show when the host is asked again.
TEST(StyleDefaultsStateTest, ResetFailuresAndReloads) {
    int geladen = 0;
    // Answers of the reset function, used up in order. at() throws on a fourth call, so an
    // unexpected reset would not go unnoticed.
    std::vector<bool> antworten{false, false, true};
    std::size_t naechste = 0;
    StyleDefaultsSummary host{{"A"}, {}, {}};
    StyleDefaultsState state(
        [&] {
            ++geladen;
            return host;
        },
        [&] { return antworten.at(naechste++); });
    EXPECT_EQ(geladen, 1);
    EXPECT_FALSE(state.resetFailed());

    // Changes the host behind the state's back. The state holds the summary it loaded, so it goes
    // on showing {"A"} until a reset succeeds.
    host.paragraphNames = {"A", "B"};
    EXPECT_FALSE(state.resetToStandard());
    EXPECT_FALSE(state.resetToStandard());
    EXPECT_TRUE(state.resetFailed());
    EXPECT_EQ(geladen, 1) << "a failed reset reads nothing";
    EXPECT_EQ(state.summary().paragraphNames, std::vector<std::string>{"A"});

    EXPECT_TRUE(state.resetToStandard());
    EXPECT_FALSE(state.resetFailed());
    // One load at construction and one after the successful reset; the two failed ones added none.
    EXPECT_EQ(geladen, 2);
    EXPECT_EQ(state.summary(), host);

    // Loads again without a reset: the count rises to 3 and no further answer is taken.
    state.reload();
    EXPECT_EQ(geladen, 3);
}

TEST(StyleDefaultsStateTest, NamesJoinWithCommaAndSpace) {
    EXPECT_EQ(joinedStyleNames({}), "");
    EXPECT_EQ(joinedStyleNames({"A"}), "A");
    EXPECT_EQ(joinedStyleNames({"A", "B"}), "A, B");
    // Empty names keep their separators: three entries give two, so nothing stands before the
    // first and nothing after the second.
    EXPECT_EQ(joinedStyleNames({"", "B", ""}), ", B, ");
}

// Records what the state asks of its host and holds the callbacks it passes, so a test chooses
// when, and on which thread, an answer arrives. The functions made in zustand keep a reference to
// it, so it must be declared before the state and outlive it.
struct Aufrufe {
    std::vector<AISettingsSnapshot> gespeichert;
    bool speichernGelingt = true;
    std::function<void(std::vector<AIProviderProbeResult>)> probeFertig;
    std::function<void(AIModelListResult)> textFertig;
    std::function<void(AIModelListResult)> bildFertig;
    // Raised by all four actions, so zero means that none has been called.
    int aktionen = 0;
    // The state's main thread: the test's own, turned by hand.
    kelvo::reactive::MainExecutor& haupt = kelvo::reactive::MainExecutor::main();
};

// Built anew at each call, so a test can compare with the untouched start value after changing its
// own copy.
AISettingsSnapshot beispiel() {
    return {"http://localhost:11434",
            "http://localhost:1234",
            "http://localhost:8188",
            "ollama",
            "llama",
            "",
            false};
}

// Returns a pointer so that a test can destroy the state while an answer is still open. The save
// action answers at once through its return value, the other three later through the stored
// function.
std::unique_ptr<AISettingsState> zustand(Aufrufe& a, AISettingsSnapshot start = beispiel()) {
    return std::make_unique<AISettingsState>(
        std::move(start), false, std::vector<std::string>{"ollama", "lmStudio"},
        [&a](const AISettingsSnapshot& s) {
            ++a.aktionen;
            a.gespeichert.push_back(s);
            return a.speichernGelingt;
        },
        [&a](AISettingsSnapshot, std::function<void(std::vector<AIProviderProbeResult>)> fertig) {
            ++a.aktionen;
            a.probeFertig = std::move(fertig);
        },
        [&a](AISettingsSnapshot, std::function<void(AIModelListResult)> fertig) {
            ++a.aktionen;
            a.textFertig = std::move(fertig);
        },
        [&a](AISettingsSnapshot, std::function<void(AIModelListResult)> fertig) {
            ++a.aktionen;
            a.bildFertig = std::move(fertig);
        });
}

// A snapshot is made from all seven values and the two results from all of theirs: nothing is left to
// a default.
TEST(AISettingsStateTest, ValuesAreMadeWhole) {
    using S = std::string;
    EXPECT_FALSE(std::is_default_constructible_v<AISettingsSnapshot>);
    // The extra parentheses are needed: without them the macro would take the commas between the
    // template arguments as its own.
    EXPECT_FALSE((std::is_constructible_v<AISettingsSnapshot, S, S, S, S, S, S>));
    EXPECT_FALSE(std::is_default_constructible_v<AIProviderProbeResult>);
    EXPECT_FALSE((std::is_constructible_v<AIProviderProbeResult, S, S>));
    EXPECT_FALSE((std::is_constructible_v<AIProviderProbeResult, S, S, bool, long long>));
    EXPECT_FALSE(std::is_default_constructible_v<AIModelListResult>);
    EXPECT_FALSE((std::is_constructible_v<AIModelListResult, std::vector<S>>));
    const AIProviderProbeResult r{"ollama", "ai.provider.ollama", false, -1, "E1"};
    EXPECT_EQ(r.id(), "ollama");
    // The two differ in the fourth value alone, -1 against 0, so the comparison has to include it.
    EXPECT_NE(r, (AIProviderProbeResult{"ollama", "ai.provider.ollama", false, 0, "E1"}));
}

TEST(AISettingsStateTest, SavesOncePerRealChange) {
    Aufrufe a;
    auto state = zustand(a);
    EXPECT_EQ(a.aktionen, 0) << "construction calls no action";
    int meldungen = 0;
    auto abo = state->onChange([&] { ++meldungen; });

    // Setting an equal value notifies the observers but does not save.
    state->setSnapshot(beispiel());
    EXPECT_TRUE(a.gespeichert.empty());
    EXPECT_EQ(meldungen, 1);

    a.speichernGelingt = false;
    state->changeSnapshot([](AISettingsSnapshot& s) { s.appEnabled = true; });
    // Stops the test if nothing was saved, since back() on an empty vector is undefined.
    ASSERT_EQ(a.gespeichert.size(), 1u);
    AISettingsSnapshot erwartet = beispiel();
    erwartet.appEnabled = true;
    EXPECT_EQ(a.gespeichert.back(), erwartet);
    // Makes sure that appEnabled takes part in the comparison; otherwise the check above would
    // prove nothing about it.
    EXPECT_NE(erwartet, beispiel());
    EXPECT_TRUE(state->saveFailed());
    EXPECT_EQ(state->snapshot(), erwartet) << "the value stays whatever the save said";

    state->setSnapshot(erwartet);
    EXPECT_TRUE(state->saveFailed()) << "an equal value leaves the flag";
    a.speichernGelingt = true;
    state->changeSnapshot([](AISettingsSnapshot& s) { s.textModel = "mistral"; });
    // The failed save and this one make two. The equal value set in between would have made three
    // had it been saved.
    EXPECT_EQ(a.gespeichert.size(), 2u);
    EXPECT_FALSE(state->saveFailed());
}

TEST(AISettingsStateTest, ProbeAndModelListsPublishTheirAnswers) {
    Aufrufe a;
    auto state = zustand(a);
    state->probe();
    EXPECT_TRUE(state->isProbing());
    a.probeFertig({{"ollama", "ai.provider.ollama", true, 3, ""}});
    // The answer waits in the main queue until this turn runs it; until then the state still
    // counts as probing.
    a.haupt.runOneTurn();
    EXPECT_FALSE(state->isProbing());
    ASSERT_EQ(state->probeResults().size(), 1u);
    state->probe();
    // An empty answer replaces the earlier results instead of leaving them in place.
    a.probeFertig({});
    a.haupt.runOneTurn();
    EXPECT_TRUE(state->probeResults().empty());
    EXPECT_FALSE(state->isProbing());

    state->refreshImageModels();
    a.bildFertig({{"sdxl"}, "ai.error.listFailed"});
    a.haupt.runOneTurn();
    EXPECT_EQ(state->imageModels(), std::vector<std::string>{"sdxl"}) << "a failure key keeps its list";
    EXPECT_EQ(state->modelListFailureKey(), "ai.error.listFailed");
    state->refreshTextModels();
    a.textFertig({{"a", "b"}, ""});
    a.haupt.runOneTurn();
    EXPECT_EQ(state->textModels(), (std::vector<std::string>{"a", "b"}));
    // Text and image lists share one failure key, so a good text answer clears what the image
    // request left, while the image list stays.
    EXPECT_EQ(state->modelListFailureKey(), "");
    EXPECT_EQ(state->imageModels(), std::vector<std::string>{"sdxl"});
    // Probing and listing never go through the save action.
    EXPECT_EQ(a.gespeichert.size(), 0u);

    // An answer after the state has gone is dropped.
    state->refreshTextModels();
    // A copy of the callback, called after the state has been destroyed.
    auto spaet = a.textFertig;
    state.reset();
    spaet({{"x"}, ""});
    // The late answer is still queued and run as one task. It has to find out there that the state
    // is gone.
    EXPECT_EQ(a.haupt.runOneTurn(), 1u);
}

// An action may answer on another thread: the state takes the answer on its main thread and publishes
// there, each property through its own publisher, in the order of the steps.
TEST(AISettingsStateTest, AnswersFromOtherThreadsArePublishedOnTheMainThread) {
    Aufrufe a;
    auto state = zustand(a);
    const auto hauptfaden = std::this_thread::get_id();
    std::vector<std::string> folge;
    bool fremderFaden = false;
    // Notes each publication in order. The flag is joined with |=, so a single call on a foreign
    // thread stays visible to the end.
    const auto merke = [&](std::string was) {
        fremderFaden |= std::this_thread::get_id() != hauptfaden;
        folge.push_back(std::move(was));
    };
    // Holds the subscriptions until the end of the test.
    std::vector<kelvo::reactive::Subscription> abos;
    abos.push_back(state->onIsProbing([&](bool b) { merke(b ? "isProbing=1" : "isProbing=0"); }));
    abos.push_back(state->onProbeResults([&](const std::vector<AIProviderProbeResult>& r) {
        merke("probeResults=" + std::to_string(r.size()));
    }));
    // at(0) throws on an empty list. Subscribing must therefore not replay the current value,
    // which is still empty here; the expected sequence also starts with the first real change.
    abos.push_back(
        state->onTextModels([&](const std::vector<std::string>& m) { merke("textModels=" + m.at(0)); }));
    abos.push_back(
        state->onImageModels([&](const std::vector<std::string>& m) { merke("imageModels=" + m.at(0)); }));
    abos.push_back(state->onModelListFailureKey([&](const std::string& k) { merke("failureKey=" + k); }));
    abos.push_back(state->onSnapshot([&](const AISettingsSnapshot& s) { merke("snapshot=" + s.textModel); }));
    abos.push_back(state->onSaveFailed([&](bool b) { merke(b ? "saveFailed=1" : "saveFailed=0"); }));

    state->probe();
    state->refreshTextModels();
    state->refreshImageModels();
    // Joined at once, so all three answers have been given, in this fixed order, before the checks
    // begin.
    std::thread([&] {
        a.probeFertig({{"ollama", "ai.provider.ollama", true, 3, ""}});
        a.textFertig({{"t"}, ""});
        a.bildFertig({{"b"}, "ai.error.listFailed"});
    }).join();
    EXPECT_TRUE(state->isProbing()) << "nothing is touched off the main thread";
    EXPECT_TRUE(state->probeResults().empty());
    EXPECT_TRUE(state->textModels().empty());
    // One task for each answer, all run in a single turn.
    EXPECT_EQ(a.haupt.runOneTurn(), 3u);
    EXPECT_FALSE(fremderFaden);
    EXPECT_FALSE(state->isProbing());
    // The image answer was given last, so its key stands over the empty one of the text answer.
    EXPECT_EQ(state->modelListFailureKey(), "ai.error.listFailed");
    state->changeSnapshot([](AISettingsSnapshot& s) { s.textModel = "t"; });
    // Results are published before isProbing falls, and a list before its key, so an observer of
    // the later value already finds the earlier one in place. An empty key is published too.
    EXPECT_EQ(folge,
              (std::vector<std::string>{"isProbing=1", "probeResults=1", "isProbing=0", "textModels=t",
                                        "failureKey=", "imageModels=b", "failureKey=ai.error.listFailed",
                                        "snapshot=t", "saveFailed=0"}));
}

TEST(AISettingsStateTest, ModelPickerOffersTheCurrentNameFirst) {
    const std::vector<std::string> ab{"a", "b"};
    // A current name missing from the list is put in front. One already listed stays where it is,
    // and an empty name adds no entry.
    EXPECT_EQ(modelPickerEntries("c", ab), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(modelPickerEntries("a", ab), ab);
    EXPECT_EQ(modelPickerEntries("", ab), ab);
    EXPECT_EQ(modelPickerEntries("c", {}), std::vector<std::string>{"c"});
}

} // namespace settings_states_tests

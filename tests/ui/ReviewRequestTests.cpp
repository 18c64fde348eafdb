/*
 * Walks the review request through each of its answers and checks what is left behind: the stored
 * review state and the addresses the game opened. The fixture brings the game to the ready loading
 * screen and enters it with the request switched on; each test then answers popups by their
 * visible text until the story starts. Refusing, opening the store page and sending a mail end the
 * request, while postponing it leaves the state false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"

namespace {

using Corvane::Utility::DataManager;
using UiTesting::GameHarness;
using UiTesting::GameHarnessOptions;

// A game at the loading screen's tap, asked to enter with the review request (as the end
// screen asks after a first ending).
class ReviewRequest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        ASSERT_TRUE(game.RunUntilReady());
        game.Root().MoveToGameUI(true);
    }

    // Waits for the text, then taps it (a button's label, or a popup's message).
    void Tap(const std::string& text) {
        // The wait matters because each popup comes up some frames after the answer before it. A
        // failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(game.RunUntil([&] { return game.Driver().FindText(text) != nullptr; }, 10))
            << "no \"" << text << "\" on screen";
        game.Driver().Tap(*game.Driver().FindText(text));
    }
    bool Shows(const std::string& text) { return game.Driver().FindText(text) != nullptr; }

    // With a saved node the game enters without a prologue page, so the list of screens in the
    // first test holds the review alone.
    GameHarness game{[] {
        GameHarnessOptions options;
        options.savedChatId = 10000300;
        return options;
    }()};
};

TEST_F(ReviewRequest, NotEnjoyingAndNoThanksEndsItWithoutOpeningAnything) {
    ASSERT_TRUE(game.RunUntil([&] { return Shows("Are you enjoying Lanternfall?"); }));
    EXPECT_EQ(game.screens, (std::vector<std::string>{"review"}));
    Tap("Not really");
    ASSERT_TRUE(game.RunUntil([&] { return Shows("Would you tell us what we could do better?"); }));
    EXPECT_FALSE(Shows("Are you enjoying Lanternfall?"));
    Tap("No, thanks");
    ASSERT_TRUE(game.RunUntilStarted());
    EXPECT_TRUE(DataManager::ReviewState());
    EXPECT_TRUE(game.OpenedUrls().empty());
    EXPECT_FALSE(Shows("Would you tell us what we could do better?"));
}

TEST_F(ReviewRequest, MaybeLaterKeepsItArmed) {
    Tap("Yes!");
    ASSERT_TRUE(game.RunUntil([&] { return Shows("Would you leave us a review?"); }));
    Tap("Maybe later");
    ASSERT_TRUE(game.RunUntilStarted());
    // Still false, unlike after the other answers: this is what keeps the request armed.
    EXPECT_FALSE(DataManager::ReviewState());
    EXPECT_TRUE(game.OpenedUrls().empty());
}

TEST_F(ReviewRequest, SureOpensTheStorePageOnTheWebAndEndsIt) {
    Tap("Yes!");
    Tap("Sure");
    ASSERT_TRUE(game.RunUntilStarted());
    EXPECT_TRUE(DataManager::ReviewState());
    EXPECT_EQ(game.OpenedUrls(1),
              (std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.corvane.lanternfall"}));
}

TEST_F(ReviewRequest, SendAMailOpensTheMailProgramAndEndsIt) {
    Tap("Not really");
    Tap("Send a mail");
    ASSERT_TRUE(game.RunUntilStarted());
    EXPECT_TRUE(DataManager::ReviewState());
    const std::vector<std::string> urls = game.OpenedUrls(1);
    ASSERT_EQ(urls.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(urls[0].rfind("mailto:", 0), 0u);
}

}  // namespace

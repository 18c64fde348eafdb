/*
 * Checks the popups from template to tap: CreateMessage copies the template of the asked kind into
 * the popup layer, SetupElement fills in the texts and handlers and sizes the popup, and Dispose
 * takes it away. The size tests put known metrics between the first two calls and work out the
 * expected numbers from separately measured texts. Other tests cover who receives a tap, the font
 * after a restart, the game link window, the shipped layout values and the lookup of the popups in
 * the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "UiTestScene.h"
#include "platform/core/Errors.h"
#include "platform/text/TextSystem.h"
#include "presentation/PopupMessageUtility.h"

using Corvane::Utility::PopupMessage;
using Corvane::Utility::PopupMessageUtility;
using MessageType = Corvane::Utility::PopupMessageUtility::MessageType;
using Platform::Vec2;

namespace {

// The popups live in the scene and are found through a reference, so ui must be declared first. A
// test that needs a scene without popups cannot use this fixture.
class PopupTest : public ::testing::Test {
protected:
    Platform::Testing::UiTestScene ui;
    PopupMessageUtility& popups = ui.Scene().Emplace<PopupMessageUtility>(ui.Scene().PopupLayer());

    // Known metrics, so the expected sizes follow from the measured texts alone.
    static void UseMetrics(PopupMessage& popup, float leastHeight) {
        // To be called after CreateMessage and before SetupElement, because SetupElement computes
        // the sizes from these fields. A leastHeight of 10 lets the content decide the height; 900
        // leaves room to spare.
        popup.defaultMessageHeight = leastHeight;
        popup.contentPadding = 100;
        popup.contentSpacing = 50;
        popup.mainTextMaxWidth = 600;
        popup.buttonTextMaxWidth = 220;
        // x is added to the label's width and y to its height.
        popup.buttonPadding = {40, 30};
    }

    // The height a text needs at a width, measured apart from the popup.
    static float Measured(const Platform::Text& text, const std::string& s, float width) {
        return Platform::TextSystem::Shared().PreferredHeight(s, text.Style(), width);
    }
};

TEST_F(PopupTest, EachNewPopupIsTheLastChildOfThePopupLayer) {
    PopupMessage* first = popups.CreateMessage(MessageType::NoButton);
    PopupMessage* second = popups.CreateMessage(MessageType::TwoButton);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Platform::Node& layer = *popups.spawnTransform;
    EXPECT_EQ(layer.Parent(), &ui.Scene().PopupLayer());
    EXPECT_EQ(first->Parent(), &layer);
    EXPECT_EQ(second->Parent(), &layer);
    // A later sibling lies above an earlier one, so the newest popup covers those before it.
    EXPECT_GT(second->SiblingIndex(), first->SiblingIndex());
    EXPECT_TRUE(second->ActiveInHierarchy());
    EXPECT_EQ(second->buttons.size(), 2u);
    EXPECT_EQ(first->buttons.size(), 0u);
    // The copies point at their own parts, not at the template's.
    EXPECT_EQ(second->mainText->Root(), second->Root());
    EXPECT_NE(second->mainText, popups.twoButtonMessageTemplate->mainText);
}

TEST_F(PopupTest, CreateMessageRefusesATypeOutsideTheList) {
    // Values on both sides of the list are tried. The child count afterwards shows that a refused
    // type leaves no half-made popup behind.
    for (int bad : {-1, 4, 99}) {
        EXPECT_THROW(popups.CreateMessage(static_cast<MessageType>(bad)),
                     Platform::ArgumentOutOfRange)
            << bad;
    }
    EXPECT_EQ(popups.spawnTransform->ChildCount(), 0u);
}

TEST_F(PopupTest, TwoButtonsTakeTheSizeOfTheTallerLabel) {
    const std::string wraps = "Return to the last checkpoint now";
    const std::string fits = "No";
    struct Case {
        std::string first;
        std::string second;
    };
    // Both orders are tried, so a size taken from just the first or just the second label would
    // fail one of them.
    for (const Case& c : {Case{wraps, fits}, Case{fits, wraps}}) {
        PopupMessage* popup = popups.CreateMessage(MessageType::TwoButton);
        UseMetrics(*popup, 10);
        popup->SetupElement(
            "Restart from here?", c.first, [] {}, c.second, [] {});

        const Platform::Text& label = *popup->buttons[0]->text;
        const float tall = Measured(label, wraps, 220);
        const float oneLine = Measured(label, fits, 220);
        // If the long label stayed on one line, both labels would be equally tall and the test
        // would prove nothing.
        ASSERT_GT(tall, oneLine * 1.5f) << "the long label must wrap at 220 units";
        // The width is 220 + 40 = 260 for both buttons, even for the short "No"; the height is
        // that of the wrapped label plus 30.
        const Vec2 expected{220 + 40, tall + 30};
        EXPECT_EQ(popup->buttons[0]->Size(), expected) << c.first;
        EXPECT_EQ(popup->buttons[1]->Size(), expected) << c.first;

        const float text = Measured(*popup->mainText, "Restart from here?", 600);
        // Text, button, spacing and padding add up. With a text of 60 and a button of 150 the
        // background would be 60 + 150 + 50 + 100 = 360, far above the least height of 10.
        EXPECT_FLOAT_EQ(popup->backgroundImageRect->Height(), text + expected.y + 50 + 100);
        popup->Dispose();
    }
}

TEST_F(PopupTest, TheBackgroundIsNeverLowerThanTheLeastHeight) {
    // A short message is exactly the least height; a long one grows past it. The width
    // stays as the template has it.
    const std::string shortText = "Saved.";
    const std::string longText(
        "The cloud copy of your progress is newer than the one on this device. Loading it will "
        "replace the chapter, the route and every collected item you have here.");
    struct Case {
        MessageType type;
        std::string text;
        float leastHeight;
    };
    const Case cases[] = {
        {MessageType::NoButton, shortText, 900},  {MessageType::OneButton, shortText, 900},
        {MessageType::TwoButton, shortText, 900}, {MessageType::NoButton, longText, 10},
        {MessageType::OneButton, longText, 10},
    };
    for (const Case& c : cases) {
        PopupMessage* popup = popups.CreateMessage(c.type);
        UseMetrics(*popup, c.leastHeight);
        const float width = popup->backgroundImageRect->Width();
        // Stays 0 without buttons: such a popup has neither a button height nor the spacing of 50
        // between text and buttons.
        float buttons = 0;
        if (c.type == MessageType::NoButton) {
            popup->SetupElement(c.text);
        } else if (c.type == MessageType::OneButton) {
            popup->SetupElement(c.text, "OK", [] {});
            buttons = Measured(*popup->buttons[0]->text, "OK", 220) + 30 + 50;
        } else {
            popup->SetupElement(
                c.text, "Yes", [] {}, "No", [] {});
            // Both labels are short, so measuring the first gives the height of the pair.
            buttons = Measured(*popup->buttons[0]->text, "Yes", 220) + 30 + 50;
        }
        const float content = Measured(*popup->mainText, c.text, 600) + buttons + 100;
        EXPECT_FLOAT_EQ(popup->backgroundImageRect->Height(), std::max(c.leastHeight, content))
            << static_cast<int>(c.type) << " " << c.text;
        // The comparison above would also pass if the content had outgrown 900. This one makes
        // sure that the short texts really test the least height.
        if (c.leastHeight > 10) {
            EXPECT_FLOAT_EQ(popup->backgroundImageRect->Height(), c.leastHeight);
        }
        EXPECT_FLOAT_EQ(popup->backgroundImageRect->Width(), width);
        // The text box takes the full maximum width even when the message is much shorter.
        EXPECT_FLOAT_EQ(popup->mainText->Width(), 600);
        popup->Dispose();
    }
}

TEST_F(PopupTest, AShortMessageSitsMidwayBetweenTheTopAndTheButtons) {
    // Beyond the fixed padding above and the spacing below, the spare height of a popup kept
    // at its least height is shared evenly; a message that fills the popup stays at the top.
    for (MessageType type : {MessageType::OneButton, MessageType::TwoButton}) {
        for (const float leastHeight : {900.0f, 10.0f}) {
            PopupMessage* popup = popups.CreateMessage(type);
            UseMetrics(*popup, leastHeight);
            if (type == MessageType::OneButton) {
                popup->SetupElement("Saved.", "OK", [] {});
            } else {
                popup->SetupElement(
                    "Quit?", "Yes", [] {}, "No", [] {});
            }
            const float height = popup->backgroundImageRect->Height();
            // The text hangs from the top edge with y pointing up, so its offset is negative and
            // is turned round to give a distance.
            const float gapAbove = -popup->mainText->AnchoredPosition().y;
            // Half of the padding lies below the buttons, which makes this the distance from the
            // bottom edge to their top.
            const float buttonTop = 100 * 0.5f + popup->buttons[0]->Height();
            const float gapBelow = height - gapAbove - popup->mainText->Height() - buttonTop;
            // With a height of 900, a text of 60 and a button of 90, the spare height is 900 - 100
            // - 50 - 60 - 90 = 600. Half of it on top of the fixed 50 gives a gap of 350 above,
            // and 900 - 350 - 60 - 140 = 350 below.
            EXPECT_NEAR(gapAbove - 50, gapBelow - 50, 0.01f) << static_cast<int>(type);
            // With a least height of 10 nothing is spare, so just half of the padding remains
            // above the text.
            if (leastHeight < 100) {
                EXPECT_FLOAT_EQ(gapAbove, 50) << static_cast<int>(type);
            } else {
                EXPECT_GT(gapAbove, 200) << static_cast<int>(type);
            }
            popup->Dispose();
        }
    }
}

TEST_F(PopupTest, AFormWithMoreButtonsThanTheTemplateIsRefused) {
    PopupMessage* popup = popups.CreateMessage(MessageType::NoButton);
    // The form asks for one button and this template has none; the next case asks for two where
    // there is one.
    EXPECT_THROW(popup->SetupElement("Hi", "OK", [] {}), Platform::ArgumentOutOfRange);
    PopupMessage* one = popups.CreateMessage(MessageType::OneButton);
    EXPECT_THROW(one->SetupElement(
                     "Hi", "Yes", [] {}, "No", [] {}),
                 Platform::ArgumentOutOfRange);
}

TEST_F(PopupTest, APopupTakesEveryTapAndOnlyDisposeClosesIt) {
    // A button of the screen below, where the popup's dimmer lies over it.
    auto* below = ui.Scene().MainLayer().Add<Corvane::UIExtension::Button>("Below");
    below->FillParent();
    int belowClicks = 0;
    below->onClick.AddListener([&] { ++belowClicks; });

    PopupMessage* popup = popups.CreateMessage(MessageType::TwoButton);
    int yes = 0;
    // The "No" handler disposes the popup from inside its own button's click, so Dispose has to
    // work while that click is still being handled. The "Yes" handler just counts, which shows
    // that closing is left to the handlers.
    popup->SetupElement(
        "Quit the game?", "Yes", [&] { ++yes; }, "No", [&] { popup->Dispose(); });
    ui.driver.Tap(Vec2{60, 60});  // a corner: only the dimmer is there
    EXPECT_EQ(belowClicks, 0);

    ui.driver.Tap(*popup->buttons[0]);
    ui.driver.Tap(*popup->buttons[0]);
    EXPECT_EQ(yes, 2);
    EXPECT_FALSE(popup->IsDestroyed()) << "a button never closes its popup by itself";

    ui.driver.Tap(*popup->buttons[1]);
    EXPECT_EQ(popups.spawnTransform->ChildCount(), 0u);
    // The same corner as before: now that the dimmer is gone, the tap reaches the button below.
    ui.driver.Tap(Vec2{60, 60});
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(PopupTest, SetupComponentGivesEveryLaterPopupTheCurrentFont) {
    Corvane::Utility::CommonData::defaultFont = "Fonts/RobotoCondensed-Regular";
    // Popups are copied from the templates, so the font has to be in place before CreateMessage;
    // each kind is then checked with its buttons.
    popups.SetupComponent();
    for (MessageType type : {MessageType::NoButton, MessageType::OneButton, MessageType::TwoButton,
                             MessageType::Notice}) {
        PopupMessage* popup = popups.CreateMessage(type);
        EXPECT_EQ(popup->mainText->Style().font, "Fonts/RobotoCondensed-Regular");
        for (auto* button : popup->buttons) {
            EXPECT_EQ(button->text->Style().font, "Fonts/RobotoCondensed-Regular");
        }
    }
}

TEST_F(PopupTest, TheGameLinkWindowIsANoticeThatItsButtonCloses) {
    Platform::Testing::AddUiString(72, "More games from us");
    PopupMessage* shown = nullptr;
    // The listener gets the window during ShowGameLinkWindow, so its address is known as soon as
    // the call returns.
    popups.onGameLinkWindowShown.AddListener([&](PopupMessage& window) { shown = &window; });
    popups.ShowGameLinkWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Parent(), popups.spawnTransform);
    EXPECT_EQ(shown->mainText->String(), "More games from us");
    ASSERT_EQ(shown->buttons.size(), 1u);
    EXPECT_EQ(shown->buttons[0]->text->String(), "");
    EXPECT_NE(shown->Find("Background/Content"), nullptr);

    // The handler here comes from ShowGameLinkWindow itself, so the window closes without the test
    // supplying one.
    ui.driver.Tap(*shown->buttons[0]);
    EXPECT_EQ(popups.spawnTransform->ChildCount(), 0u);

    // Without the notice template nothing opens.
    popups.gameLinkWindowTemplate.reset();
    popups.ShowGameLinkWindow();
    EXPECT_EQ(popups.spawnTransform->ChildCount(), 0u);
}

}  // namespace

namespace {

// The shipped layout data reaches the templates: every metric a popup kind gives in
// content/Layout is the one its template carries (a misspelt key would silently fall back).
TEST(PopupLayoutData, TheTemplatesCarryTheShippedValues) {
    Platform::Testing::UiTestScene ui;
    // Must come before the popups are made, because the templates take their metrics while they
    // are built.
    ASSERT_TRUE(Platform::LayoutValues::Load());
    std::ifstream file(LF_SOURCE_DIR "/content/Layout/Popups.json");
    const nlohmann::json data = nlohmann::json::parse(file);
    auto& popups = ui.Scene().Emplace<PopupMessageUtility>(ui.Scene().PopupLayer());
    const std::pair<const char*, PopupMessage*> kinds[] = {
        {"NoButton", popups.popupMessageTemplate.get()},
        {"OneButton", popups.oneButtonMessageTemplate.get()},
        {"TwoButton", popups.twoButtonMessageTemplate.get()},
        {"Notice", popups.gameLinkWindowTemplate.get()}};
    const nlohmann::json& shared = data.at("Popup");
    for (const auto& [kind, popup] : kinds) {
        const nlohmann::json& own = shared.at(kind);
        // A kind's own value wins over the one shared by the kinds. A field found in neither makes
        // at() throw, so a missing key fails the test.
        auto value = [&](const char* field) {
            return own.contains(field) ? own.at(field) : shared.at(field);
        };
        const std::pair<const char*, float> fields[] = {
            {"defaultMessageHeight", popup->defaultMessageHeight},
            {"contentPadding", popup->contentPadding},
            {"contentSpacing", popup->contentSpacing},
            {"mainTextMaxWidth", popup->mainTextMaxWidth}};
        for (const auto& [field, carried] : fields) {
            EXPECT_FLOAT_EQ(carried, value(field).get<float>()) << kind << "." << field;
        }
        if (own.contains("buttonTextMaxWidth")) {
            EXPECT_FLOAT_EQ(popup->buttonTextMaxWidth, own.at("buttonTextMaxWidth").get<float>());
        }
        EXPECT_FLOAT_EQ(popup->buttonPadding.y, value("buttonPadding")[1].get<float>()) << kind;
        // The width has no shared value to fall back on: each kind must give its own.
        EXPECT_FLOAT_EQ(popup->backgroundImageRect->Width(), own.at("width").get<float>()) << kind;
        for (auto* button : popup->buttons) {
            EXPECT_FLOAT_EQ(button->scaleFactorOnPressed,
                            data.at("Button").at("scaleFactorOnPressed").get<float>());
        }
    }
}

}  // namespace

namespace {

// The popups are found in the scene like every other component of it: never one that is
// gone, and a NullReference without a message of its own when there is none.
TEST(PopupGet, FindsTheScenesPopupsAndNeverOneThatIsGone) {
    Platform::Testing::UiTestScene ui;
    EXPECT_THROW(PopupMessageUtility::Get(), Platform::NullReference);
    // Held by the test and not by the scene, so that the popups can be destroyed while the scene
    // lives on. Register just makes them known to it.
    auto made = std::make_unique<PopupMessageUtility>(ui.Scene().PopupLayer());
    ui.Scene().Register(*made);
    EXPECT_EQ(&PopupMessageUtility::Get(), made.get());
    made.reset();
    try {
        PopupMessageUtility::Get();
        FAIL() << "the popups went with their owner";
    } catch (const Platform::NullReference& e) {
        // The text must equal that of a default NullReference; the notification panel's Get, in
        // contrast, names what is missing.
        EXPECT_EQ(std::string(e.what()), Platform::NullReference().what());
    }
}

}  // namespace

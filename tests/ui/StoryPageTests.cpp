// The story pages' rules that need no scene: the pictures' sizes, the prologue's title, the
// credits text and the review condition after a dream.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameHarness.h"
#include "platform/core/Geometry.h"
#include "state/DataManager.h"
#include "tables/Table.h"
#include "ui/CreditStringGenerator.h"
#include "ui/EndUIComponent.h"
#include "ui/PrologueUIComponent.h"

namespace {

using Corvane::UI::EndUIComponent;
using Corvane::UI::PrologueUIComponent;
using Corvane::Utility::DataManager;
using Platform::Vec2;

// Without a picture the expected size is that of the panel or page itself.
struct SizeCase {
    std::optional<Vec2> picture;
    Vec2 expected;
};

// The scale comes from the height: 540 by 960 is doubled to 1080 by 1920, and 2160 by 1920 stays
// wider than the panel. A square picture is the exception and takes the width, so 1000 by 1000
// becomes 1080 by 1080 and not 1920 by 1920.
TEST(EndScreenPicture, KeepsItsShapeAtThePanelsHeightAndASquareOneIsAsWideAsThePanel) {
    const Vec2 panel{1080, 1920};
    const SizeCase cases[] = {
        {Vec2{1000, 1000}, {1080, 1080}}, {Vec2{1080, 1920}, {1080, 1920}},
        {Vec2{2160, 1920}, {2160, 1920}}, {Vec2{540, 960}, {1080, 1920}},
        {std::nullopt, {1080, 1920}},
    };
    for (const SizeCase& c : cases) {
        const Vec2 size = EndUIComponent::ImageSize(panel, c.picture);
        EXPECT_FLOAT_EQ(size.x, c.expected.x) << (c.picture ? c.picture->x : 0);
        EXPECT_FLOAT_EQ(size.y, c.expected.y) << (c.picture ? c.picture->y : 0);
    }
}

// The larger of the two scales wins, so no part of the page stays bare. For 2000 by 1000 they are
// 0.54 and 1.92, which gives 3840 by 1920; for 1080 by 3840 they are 1 and 0.5, and the picture
// keeps its size.
TEST(ProloguePicture, CoversThePageOverflowingOneWay) {
    const Vec2 page{1080, 1920};
    const SizeCase cases[] = {
        {Vec2{1000, 1000}, {1920, 1920}}, {Vec2{1080, 3840}, {1080, 3840}},
        {Vec2{540, 960}, {1080, 1920}},   {Vec2{2000, 1000}, {3840, 1920}},
        {std::nullopt, {1080, 1920}},
    };
    for (const SizeCase& c : cases) {
        const Vec2 size = PrologueUIComponent::ImageSize(page, c.picture);
        EXPECT_FLOAT_EQ(size.x, c.expected.x) << (c.picture ? c.picture->x : 0);
        EXPECT_FLOAT_EQ(size.y, c.expected.y) << (c.picture ? c.picture->y : 0);
    }
}

TEST(PrologueTitle, PutsTheTitleInTheSmallSizeAboveTheSubtitle) {
    EXPECT_EQ(PrologueUIComponent::TitleText("Chapter 1", "The Lanterns Go Out"),
              "<size=42>Chapter 1</size>\n<size=80>The Lanterns Go Out</size>");
    // A translator's braces are the text's own.
    EXPECT_EQ(PrologueUIComponent::TitleText("{0}", "}"), "<size=42>{0}</size>\n<size=80>}</size>");
}

// The credit table is global, so it is emptied on both sides of a test and no rows leak in or out.
class CreditText : public testing::Test {
protected:
    void SetUp() override { ::Table::ResetForTests(); }
    void TearDown() override { ::Table::ResetForTests(); }
    static void AddCredit(std::int32_t num, std::string position, std::string name) {
        ::Credit credit;
        credit.num = num;
        credit.position = std::move(position);
        credit.name = std::move(name);
        ::Table::Credit.Add(num, credit);
    }
};

// Row 3 has both parts and gives a heading followed by a name. Row 4 has neither and adds nothing,
// not even a line break.
TEST_F(CreditText, HeadingsAreLargeWithABlankLineAndNamesSmallOneALine) {
    AddCredit(1, "Story", "");
    AddCredit(2, "", "The writers");
    AddCredit(3, "Music", "The sound team");
    AddCredit(4, "", "");
    AddCredit(5, "Thank you", "");
    EXPECT_EQ(Corvane::Utility::CreditStringGenerator::GetCreditString(),
              "\n<size=70>Story</size>\n\n"
              "<size=40>The writers</size>\n"
              "\n<size=70>Music</size>\n\n<size=40>The sound team</size>\n"
              "\n<size=70>Thank you</size>\n\n");
}

TEST_F(CreditText, AnEmptyTableGivesAnEmptyText) {
    EXPECT_EQ(Corvane::Utility::CreditStringGenerator::GetCreditString(), "");
}

TEST(ReviewAfterADream, AsksOnlyForTheFirstDreamsBeforeAnyEndingWhileUnanswered) {
    UiTesting::GameHarness game;  // a data directory of its own for the flags
    struct Case {
        bool reviewState;
        std::int32_t clearCount;
        std::int32_t endId;
        bool asks;
    };
    // The range is tested at its edges: 6001 and 6004 ask, 6000 and 6005 do not. An end inside it
    // still does not ask once the clear count is 1 or the review state is set.
    const Case cases[] = {
        {false, 0, 6001, true},  {false, 0, 6002, true},  {false, 0, 6004, true},
        {false, 0, 6000, false}, {false, 0, 6005, false}, {false, 0, 7001, false},
        {false, 1, 6002, false}, {true, 0, 6002, false},  {true, 3, 6003, false},
    };
    for (const Case& c : cases) {
        // AsksForReview takes just the end's id and gets the other two conditions from
        // DataManager, so both are set anew for each case.
        DataManager::SetReviewState(c.reviewState);
        DataManager::SetClearCount(c.clearCount);
        EXPECT_EQ(EndUIComponent::AsksForReview(c.endId), c.asks)
            << "review " << c.reviewState << ", clears " << c.clearCount << ", end " << c.endId;
    }
}

}  // namespace

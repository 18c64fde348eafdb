// The chat list's layout: name cells, the template of each entry, measured heights, the two
// relayouts and the bottom padding that lets a scene fill the screen from the top.
#include <gtest/gtest.h>

#include <cmath>

#include "chat/cells/ChatCellView.h"
#include "state/DataManager.h"
#include "support/ChatHarness.h"
#include "tables/Table.h"

namespace {

using Corvane::Data::SavedChatData;
using Corvane::Utility::DataManager;
using Strings = std::vector<std::string>;

class ChatListLayout : public ::testing::Test {
protected:
    Platform::RecyclingList& List() { return *harness.chat.scrollComponent; }
    float ViewHeight() { return List().ViewBounds().height; }
    Platform::Testing::ChatHarness harness;
};

TEST_F(ChatListLayout, ANameCellGoesBeforeAMessageWhenTheSpeakerChanges) {
    auto& chat = harness.chat;
    struct Case {
        std::vector<std::int32_t> log;  // ids of message entries already shown
        std::int32_t node;
        bool nameCell;
    };
    const Case cases[] = {
        // An empty log: the first speaker gets one even on position 0.
        {{}, 10000500, true},
        {{}, 10000300, true},
        // Position 0 never does after that.
        {{10000300}, 10000500, false},
        {{10000200}, 10000300, true},
        // The same speaker on a non-zero position: only the first message.
        {{10000300}, 10000400, false},
        {{10000500}, 10000600, true},
        // System messages never, nodes without speaker never.
        {{}, 10000200, false},
        {{10000300}, 10001400, false},
        {{}, 10001300, false},
        // Pop-over and stat nodes do.
        {{10000500}, 10001200, true},
        {{10000500}, 10000800, true},
        // Choices never.
        {{}, 10001500, false},
    };
    for (const Case& c : cases) {
        chat.data.clear();
        for (std::int32_t id : c.log) chat.data.emplace_back(id, false);
        EXPECT_EQ(chat.CheckNameCellIsRequired(c.node), c.nameCell) << c.node;
    }
}

TEST_F(ChatListLayout, EachEntryIsShownByTheTemplateOfItsKindAndPosition) {
    auto& chat = harness.chat;
    using Cell = Corvane::UI::ChatUIComponent::ChatCellView;
    struct Case {
        SavedChatData entry;
        Cell* cellTemplate;
    };
    const Case cases[] = {
        {{10000300, true}, chat.thumbnailCellTemplates[1]},
        {{10000500, true}, chat.thumbnailCellTemplates[0]},
        {{10001000, true}, chat.blankCellViewTemplate},  // a monolog's name cell
        {{10000300, false}, chat.normalDialogCellTemplates[1]},
        {{10000500, false}, chat.normalDialogCellTemplates[0]},
        {{10015000, false}, chat.normalDialogCellTemplates[1]},  // NomalDialog_Focused
        {{10001500, false}, chat.selectCellTemplates[0]},
        {{10005500, false}, chat.selectCellTemplates[1]},
        {{10006000, false}, chat.selectCellTemplates[2]},
        {{10000200, false}, chat.systemMessageCellTemplates[0]},
        {{10001400, false}, chat.systemMessageCellTemplates[1]},
        {{10000600, false}, chat.imageCellTemplates[1]},
        {{10001200, false}, chat.imageCellTemplates[1]},  // Image_ForcePopup
        {{10000700, false}, chat.artifactCellTemplates[1]},
        {{10000800, false}, chat.blankCellViewTemplate},  // Stat
        {{10001000, false}, chat.blankCellViewTemplate},  // Monolog
        {{10001300, false}, chat.blankCellViewTemplate},  // Animation
        {{10000100, false}, chat.blankCellViewTemplate},  // Blank
    };
    for (const Case& c : cases) {
        chat.data = {c.entry};
        Platform::ListCell* cell = chat.GetCellView(0, 0);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(c.cellTemplate);
        EXPECT_EQ(cell->CellIdentifier(), c.cellTemplate->CellIdentifier()) << c.entry.id;
        EXPECT_EQ(static_cast<Cell*>(cell)->id, c.entry.id);
    }
    // A name cell is 100 high, a blank cell 0.
    chat.data = {{10000300, true}, {10001000, false}};
    chat.GetCellView(0, 0);
    chat.GetCellView(1, 1);
    EXPECT_EQ(chat.data[0].height, 100);
    EXPECT_EQ(chat.data[1].height, 0);
}

TEST_F(ChatListLayout, APositionWithoutATemplateStopsTheRunAndSaysWhichNode) {
    Table::ChatData[10000300].position = 5;
    harness.Start(10000300);
    ASSERT_TRUE(harness.RunUntilIdle());
    ASSERT_EQ(harness.storyErrors.size(), 1u);
    EXPECT_EQ(harness.storyErrors[0].nodeId, 10000300);
    EXPECT_NE(harness.storyErrors[0].reason.find("node 10000300 needs thumbnail cell template 5"),
              std::string::npos)
        << harness.storyErrors[0].reason;
}

TEST_F(ChatListLayout, AnEntryThatCannotBeFilledWhileScrollingShowsBlankAndIsReported) {
    auto& chat = harness.chat;
    chat.data = {{10000300, false}, {10099900, false}, {10000400, false}};
    // Outside any run (the reader scrolls it into view): the frame goes on.
    ASSERT_NO_THROW(List().Reload(0));
    ASSERT_TRUE(List().CellAt(1));
    EXPECT_EQ(List().CellAt(1)->CellIdentifier(), chat.blankCellViewTemplate->CellIdentifier());
    EXPECT_TRUE(List().CellAt(2));
    ASSERT_EQ(harness.storyErrors.size(), 1u);
    EXPECT_EQ(harness.storyErrors[0].nodeId, 10099900);
    // Inside a relayout the run that asked is stopped instead.
    EXPECT_THROW(chat.ResizeScrollRect(true), Platform::LookupError);
}

TEST_F(ChatListLayout, ThePaddingAnAnswerLeavesIsUsedUpByTheMessagesThatFollow) {
    harness.UseFixedHeightCells(100);
    List().SetSpacing(10);
    harness.Start(10008500);
    ASSERT_TRUE(harness.RunUntilIdle());
    ASSERT_EQ(harness.chat.data.back().height, 800);
    EXPECT_EQ(List().BottomPadding(), 100);
    // Answering keeps the choice's height as padding: 100 + 800.
    harness.chat.Runner().Start(harness.chat.ContinueToNextId(0));
    EXPECT_EQ(harness.LogIds(), (Strings{"10008600:name", "10008600"}));
    // 900 - 200 - 10 - 100 - 10.
    EXPECT_EQ(List().BottomPadding(), 580);
    ASSERT_TRUE(harness.RunUntilIdle());
    // 580 - 600 - 10 is below the resting padding.
    EXPECT_EQ(harness.LogIds(), (Strings{"10008600:name", "10008600", "10008700"}));
    EXPECT_EQ(List().BottomPadding(), 100);
}

TEST_F(ChatListLayout, AnAnswersPaddingIsCappedAtTheViewHeight) {
    harness.UseFixedHeightCells(100);
    Table::ChatLanguage[10008500].content = "2500 high/2500 high";
    harness.Start(10008500);
    ASSERT_TRUE(harness.RunUntilIdle());
    DataManager::Id = 10008500;
    Table::ChatData[10008500].nextIndices = {0, 0, 0, 0};
    harness.chat.Runner().Start(harness.chat.ContinueToNextId(1));
    EXPECT_EQ(List().BottomPadding(), static_cast<int>(std::ceil(ViewHeight())));
}

TEST_F(ChatListLayout, SnapToTopAfterABlankMakesTheWholeViewPadding) {
    harness.Start(10003000);
    ASSERT_TRUE(harness.RunUntilIdle());
    harness.Start(10008000);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(List().BottomPadding(), static_cast<int>(std::ceil(ViewHeight())));
    // Every earlier message scrolled out of sight.
    EXPECT_EQ(harness.driver.FindVisibleText("The event fails."), nullptr);
}

TEST_F(ChatListLayout, SnapToTopAfterAMessageMakesItAndItsNameCellTheTopLine) {
    harness.UseFixedHeightCells(100);
    harness.Start(10008100);
    ASSERT_TRUE(harness.RunUntilIdle());
    ASSERT_EQ(harness.LogIds(), (Strings{"10008100:name", "10008100"}));
    EXPECT_EQ(List().BottomPadding(), static_cast<int>(std::ceil(ViewHeight() - 300 - 100)));
    // The view ends with the padding: the name cell is the view's top line (the spacing
    // between it and the message is not left out of the padding, so it sits that much higher).
    EXPECT_FLOAT_EQ(List().ScrollPosition(), List().ScrollSize());
    EXPECT_NEAR(List().EntryTop(0) - List().ScrollPosition(), -List().Spacing(), 1);
}

TEST_F(ChatListLayout, SnapToTopAfterAMessageTallerThanTheViewLeavesTheRestingPadding) {
    harness.UseFixedHeightCells(100);
    Table::ChatLanguage[10008100].content = "2500 a very long message";
    harness.Start(10008100);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(List().BottomPadding(), Corvane::UI::ChatUIComponent::DefaultScrollerBottomPadding);
}

TEST_F(ChatListLayout, ARelayoutAtTheRestingPaddingLeavesItAlone) {
    harness.Start(10003000);
    ASSERT_TRUE(harness.RunUntilIdle());
    harness.chat.ResizeScrollRect(true);
    harness.chat.ResizeScrollRect(false);
    EXPECT_EQ(List().BottomPadding(), 100);
}

TEST_F(ChatListLayout, TheListFollowsTheNewestMessageOnlyWhenItWasOnScreen) {
    harness.UseFixedHeightCells(100);
    Table::ChatLanguage[10003100].content = "100 The event holds.";
    for (int i = 0; i < 40; ++i) harness.chat.data.emplace_back(10003100, false);
    harness.chat.ResizeScrollRect(true);
    ASSERT_GT(List().ScrollSize(), 0);
    // At the end: the next message moves the view with it.
    harness.Start(10003200);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_FLOAT_EQ(List().ScrollPosition(), List().ScrollSize());
    // Scrolled up: the next message leaves the view where the reader put it, measured anyway.
    Table::ChatLanguage[10003200].content = "250 The event fails.";
    List().SetScrollPosition(300);
    harness.Start(10003200);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_FLOAT_EQ(List().ScrollPosition(), 300);
    EXPECT_EQ(harness.chat.data.back().height, 250);
    EXPECT_EQ(List().CellAt(static_cast<int>(harness.chat.data.size()) - 1), nullptr);
}

TEST_F(ChatListLayout, KeepingTheReadersPlaceMeasuresTheNewEntriesOffScreenWithoutACellForEach) {
    // Real cells: what is measured off screen is what the entry measures when it is shown.
    const std::int32_t nodes[] = {10000300, 10000400, 10000500, 10000600, 10000700, 10001400};
    for (int i = 0; i < 400; ++i) harness.chat.data.emplace_back(nodes[i % 6], false);
    harness.chat.ResizeScrollRect(false);
    EXPECT_FLOAT_EQ(List().ScrollPosition(), 0);
    std::vector<float> offScreen;
    for (const auto& entry : harness.chat.data) {
        ASSERT_GT(entry.height, 0) << entry.id;
        offScreen.push_back(entry.height);
    }
    EXPECT_LT(List().ActiveCellCount() + List().RecycledCellCount(), 60);
    // Filled by the list's own path, as when it is scrolled into view, each measures the same.
    for (std::size_t i = 0; i < harness.chat.data.size(); ++i) {
        harness.chat.data[i].height = 0;
        harness.chat.GetCellView(static_cast<int>(i), 0);
    }
    for (std::size_t i = 0; i < harness.chat.data.size(); ++i)
        EXPECT_FLOAT_EQ(harness.chat.data[i].height, offScreen[i]) << i;
}

}  // namespace

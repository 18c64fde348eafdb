/*
 * Looks at the two cells with a fixed height: the blank one, which reports 0, and the thumbnail
 * cell, which shows a speaker's portrait and name and reports 100. Both receive a node number
 * through SetData and keep it as their id. The last two cases cover what is thrown when a name
 * record or the text of the layout is absent.
 */
#include <gtest/gtest.h>

#include "CellTestScene.h"
#include "chat/cells/ThumbnailCell.h"
#include "platform/core/Errors.h"

using namespace ChatCellTests;
using Corvane::UIExtension::ChatUIComponentExtension::ChatCellView;
using Corvane::UIExtension::ChatUIComponentExtension::ThumbnailCell;

TEST(ChatCellView, ABlankCellIsAlwaysZeroHighAndRemembersItsNode) {
    CellTestScene scene;
    auto& blank = scene.Cell<ChatCellView>("BlankCell");
    // Starts away from 0, so that the cell has to write the value itself.
    float height = 123;
    blank.SetData(10000700, height);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(blank.id, 10000700);
}

TEST(ThumbnailCell, ANameCellShowsThePortraitAndTheNameAndIs100High) {
    CellTestScene scene;
    CellTestScene::AddThumbnail(1, "mira");
    CellTestScene::AddName(101, "Mira");
    CellTestScene::AddNode(10000300, NormalDialog, "Are you awake?", 1, 1, 101);
    for (const char* prefab : {"ThumbnailCellOther", "ThumbnailCellPlayer"}) {
        auto& cell = scene.Cell<ThumbnailCell>(prefab);
        float height = 0;
        cell.SetData(10000300, height);
        EXPECT_EQ(height, 100) << prefab;
        EXPECT_EQ(cell.id, 10000300);
        EXPECT_EQ(cell.text->String(), "Mira");
        ASSERT_NE(cell.thumbnailImage->Sprite(), nullptr) << prefab;
        EXPECT_EQ(cell.thumbnailImage->Sprite()->name, "Images/Thumbnails/mira");
    }
}

TEST(ThumbnailCell, ASpeakerWithoutANameRecordIsALookupError) {
    CellTestScene scene;
    // The portrait exists, which leaves the unknown name 999 as the only cause of the error.
    CellTestScene::AddThumbnail(1, "mira");
    CellTestScene::AddNode(10000300, NormalDialog, "Are you awake?", 1, 1, 999);
    auto& cell = scene.Cell<ThumbnailCell>("ThumbnailCellOther");
    float height = 0;
    EXPECT_THROW(cell.SetData(10000300, height), Platform::LookupError);
}

TEST(ThumbnailCell, ATemplateWithoutItsTextIsReportedByName) {
    CellTestScene scene;
    auto* cell = scene.root->Add<ThumbnailCell>("Bare");
    // Caught by hand because the message matters too: it has to carry the node's name, "Bare", so
    // that the faulty template can be found.
    try {
        cell->Initialize();
        FAIL() << "no error";
    } catch (const Platform::NullReference& e) {
        EXPECT_NE(std::string(e.what()).find("Bare: the layout gives no text"), std::string::npos)
            << e.what();
    }
}

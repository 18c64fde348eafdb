/*
 * Loads the chat's cell and popover templates by prefab name and checks them in two ways: that
 * each has the expected class with its parts connected, and that cells filled with story nodes
 * draw properly. The drawing tests register nodes first, then let Gallery fill and stack the
 * cells, save the frame as a picture, and sample pixels at the places where the cells report their
 * parts. No stored picture is compared; the checks rest on a few fixed colours, on positions, and
 * on how many pixels differ from a reference pixel taken from the same frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellTestScene.h"
#include "chat/cells/ImageCell.h"
#include "chat/cells/NormalDialogCell.h"
#include "chat/cells/SelectCell.h"
#include "chat/cells/ThumbnailCell.h"
#include "chat/popovers/AnimationPopoverUIComponent.h"
#include "chat/popovers/ImagePopoverUIComponent.h"
#include "chat/popovers/MonologPopoverUIComponent.h"
#include "platform/text/TextSystem.h"
#include "platform/ui/RawImage.h"

using namespace ChatCellTests;
using namespace Corvane::UIExtension::ChatUIComponentExtension;
using Platform::Testing::CountPixelsUnlike;

namespace {

// A throw while fetching the template becomes a failure that names the prefab, and the test goes
// on. The direct Template calls in the test below have no such guard, so a throw there ends that
// test.
template <class T>
void ExpectPrefabOf(CellTestScene& scene, const std::string& name) {
    EXPECT_NO_THROW(scene.Template<T>(name)) << name;
}

}  // namespace

TEST(ChatPrefabTypes, EveryShippedTemplateIsItsClassWithItsPartsWired) {
    CellTestScene scene;
    ExpectPrefabOf<ChatCellView>(scene, "BlankCell");
    for (const char* name : {"ThumbnailCellPlayer", "ThumbnailCellOther"}) {
        auto& cell = scene.Template<ThumbnailCell>(name);
        EXPECT_NE(cell.thumbnailImage, nullptr) << name;
        EXPECT_NE(cell.text, nullptr) << name;
    }
    for (const char* name : {"NormalDialogCellPlayer", "NormalDialogCellOther", "SystemMessageCell",
                             "SystemMessage2Cell"}) {
        auto& cell = scene.Template<NormalDialogCell>(name);
        EXPECT_NE(cell.imageTransform, nullptr) << name;
        EXPECT_NE(cell.text, nullptr) << name;
        // Wrapping one side in std::string makes this compare the text; two const char pointers
        // would compare addresses. The two dialog bubbles may be 720 wide, the two system messages
        // 840.
        EXPECT_FLOAT_EQ(cell.maxWidth, name == std::string("NormalDialogCellPlayer") ||
                                               name == std::string("NormalDialogCellOther")
                                           ? 720.0f
                                           : 840.0f)
            << name;
    }
    for (const char* name : {"ImageCellPlayer", "ImageCellOther", "ArtifactCellPlayer",
                             "ArtifactCellOther", "AnimationCell"}) {
        EXPECT_NE(scene.Template<ImageCell>(name).button, nullptr) << name;
    }
    const std::pair<const char*, std::size_t> choices[] = {
        {"SelectCell2", 2}, {"SelectCell3", 3}, {"SelectCell4", 4}};
    for (const auto& [name, count] : choices) {
        auto& cell = scene.Template<SelectCell>(name);
        // Both sizes are asserted, not just expected: a template with the wrong number of answers
        // ends the test before its buttons are followed.
        ASSERT_EQ(cell.buttons.size(), count) << name;
        ASSERT_EQ(cell.selectIndices.size(), count) << name;
        for (auto* button : cell.buttons) EXPECT_NE(button->text, nullptr) << name;
    }
    auto& monolog = scene.Template<Corvane::UI::MonologPopoverUIComponent>("MonologPopover");
    EXPECT_NE(monolog.backgroundImageRectTransform, nullptr);
    EXPECT_NE(monolog.thumbnailImage, nullptr);
    EXPECT_NE(monolog.text, nullptr);
    // Unlike the pointers around it, this is a setting stored in the prefab, which has to arrive
    // switched on.
    EXPECT_TRUE(monolog.resizeElementsOnActive);
    EXPECT_NE(scene.Template<Corvane::UI::ImagePopoverUIComponent>("ImagePopover").contentImage,
              nullptr);
    EXPECT_NE(
        scene.Template<Corvane::UI::AnimationPopoverUIComponent>("AnimationPopover").contentImage,
        nullptr);
}

namespace {

// The cells stacked as the chat list stacks them, over the chapter's background: what a
// player sees of a conversation.
class Gallery {
public:
    static constexpr float Spacing = 12;

    // Registers what the nodes of both tests refer to: their AddNode calls pass 1 together with
    // 101, and 2 together with 102. A Gallery therefore has to exist before the first cell is
    // filled.
    explicit Gallery(CellTestScene& scene) : _scene(scene) {
        auto* background = scene.Scene().MainLayer().Add<Platform::RawImage>("Background");
        background->FillParent();
        background->SetTexture(
            Platform::Resources::LoadTexture("Images/ChatViewBackgrounds/harbour_blue"));
        // As the first sibling the background stays behind the cells, which are added to the scene
        // later.
        background->SetAsFirstSibling();
        CellTestScene::AddThumbnail(1, "mira");
        CellTestScene::AddThumbnail(2, "jun");
        CellTestScene::AddName(101, "Mira");
        CellTestScene::AddName(102, "준");
    }

    // Fills a cell from its node and places it under the previous one. The node must have been
    // added before, since SetData looks it up by number.
    template <class T>
    T& Add(const std::string& prefab, std::int32_t num) {
        T& cell = _scene.Cell<T>(prefab);
        float height = 0;
        // The height comes back through the reference, so the cell has to be filled before it can
        // be sized and before the next position is known.
        cell.SetData(num, height);
        // Anchored along the parent's top edge with the pivot on the cell's own top, the cell
        // spans the full width and a negative y moves it down. A first cell 60 high starts at 150,
        // and the next at 150 + 60 + 12 = 222.
        cell.SetAnchors({0, 1}, {1, 1});
        cell.SetPivot({0.5f, 1});
        cell.SetAnchoredPosition({0, -_top});
        cell.SetSizeDelta({0, height});
        _top += height + Spacing;
        return cell;
    }
    void Skip(float height) { _top += height; }

private:
    // Held by reference, so the scene must outlive the gallery; the tests declare it first.
    CellTestScene& _scene;
    float _top = 150;  // the list's top padding
};

// The casts drop fractions, so an edge can be off by up to a pixel. Samples are therefore taken
// some pixels inside a rectangle, not on its border.
Platform::PixelRect ScreenRectOf(Platform::Testing::SceneDriver& driver,
                                 const Platform::Node& node) {
    const Platform::Rect r = driver.ScreenRect(node);
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
            static_cast<int>(r.height)};
}

// A point well inside a bubble, clear of its text: near its lower right corner.
Platform::Pixel InsideCorner(Platform::Testing::SceneDriver& driver, const Platform::Node& bubble) {
    // For a bubble at 100, 300 that is 400 wide and 80 high, the pixel read is 480, 370.
    const Platform::PixelRect r = ScreenRectOf(driver, bubble);
    return driver.ReadPixel(r.x + r.width - 20, r.y + r.height - 10);
}

// Each colour channel may differ by 6, so an expected 0x2E, which is 46, accepts 40 to 52. Alpha
// is not compared.
void ExpectNear(Platform::Pixel actual, Platform::Pixel expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 6) << what;
    EXPECT_NEAR(actual.g, expected.g, 6) << what;
    EXPECT_NEAR(actual.b, expected.b, 6) << what;
}

}  // namespace

// Renders a conversation through the shipped templates, in Latin and Korean, for a person to
// look at (chat-cells-messages.png, chat-cells-pictures.png beside the tests), and checks
// what the picture can show cheaply: each side's bubble colour, text drawn inside them, the
// portraits and pictures drawn where they stand.
TEST(ChatPrefabTypes, AConversationLooksLikeAMessenger) {
    CellTestScene scene;
    Gallery gallery(scene);
    CellTestScene::AddNode(10000200, SystemMessage, "Mira has joined the chat.", 0);
    CellTestScene::AddNode(10000300, NormalDialog,
                           "Are you awake? The lanterns on the harbour went out. All of them, at "
                           "once.",
                           1, 1, 101);
    CellTestScene::AddNode(10000310, NormalDialog, "Look.;Not one left burning.", 1, 1, 101);
    CellTestScene::AddNode(10000400, NormalDialog, "I'm here. What do you mean, at once?", 0);
    CellTestScene::AddNode(10000410, NormalDialog, "지금 갈게. 부두에서 기다려.", 0);
    CellTestScene::AddNode(10000500, NormalDialog, "미라, 부두에 있는 거 너야?;누구랑 같이 있어?",
                           1, 2, 102);
    CellTestScene::AddNode(10000600, 12, "The signal wavers.", 0);

    // The order of these calls is the order on screen from top to bottom. A name cell and the
    // bubble under it are two cells filled from the same node, and the references are kept for the
    // pixel checks.
    gallery.Add<NormalDialogCell>("SystemMessageCell", 10000200);
    auto& mira = gallery.Add<ThumbnailCell>("ThumbnailCellOther", 10000300);
    auto& first = gallery.Add<NormalDialogCell>("NormalDialogCellOther", 10000300);
    gallery.Add<NormalDialogCell>("NormalDialogCellOther", 10000310);
    auto& player = gallery.Add<NormalDialogCell>("NormalDialogCellPlayer", 10000400);
    auto& korean = gallery.Add<NormalDialogCell>("NormalDialogCellPlayer", 10000410);
    gallery.Add<ThumbnailCell>("ThumbnailCellOther", 10000500);
    auto& jun = gallery.Add<NormalDialogCell>("NormalDialogCellOther", 10000500);
    auto& signal = gallery.Add<NormalDialogCell>("SystemMessage2Cell", 10000600);

    const std::string path = std::string(LF_BINARY_DIR) + "/tests/chat-cells-messages.png";
    ASSERT_TRUE(scene.driver.SaveFrame(path)) << path;

    auto& driver = scene.driver;
    ExpectNear(InsideCorner(driver, *first.imageTransform), {0x2E, 0x3A, 0x5C, 255}, "others");
    ExpectNear(InsideCorner(driver, *player.imageTransform), {0xF2, 0xB4, 0x5A, 255}, "player");
    const Platform::PixelRect playerBubble = ScreenRectOf(driver, *player.imageTransform);
    const Platform::PixelRect otherBubble = ScreenRectOf(driver, *first.imageTransform);
    // Only the outer edge of each bubble is checked, as the inner one moves with the length of the
    // text.
    EXPECT_GT(playerBubble.x + playerBubble.width, 1000) << "the player's side is the right";
    EXPECT_LT(otherBubble.x, 200) << "the others' side is the left";
    // The reference colour is read from each cell's own bubble, so one loop serves cells of
    // different colours. Text that is not drawn would leave its rectangle in the bubble's colour
    // and the count near zero.
    for (const NormalDialogCell* cell : {&first, &player, &korean, &jun, &signal}) {
        const Platform::PixelRect text = ScreenRectOf(driver, *cell->text);
        EXPECT_GT(
            CountPixelsUnlike(driver.Pixels(), text, InsideCorner(driver, *cell->imageTransform)),
            200)
            << cell->text->String();
    }
    // The reference is a pixel near the portrait's own corner: a flat patch would hardly differ
    // from it, while a drawn picture does in thousands of places.
    const Platform::PixelRect portrait = ScreenRectOf(driver, *mira.thumbnailImage);
    EXPECT_GT(CountPixelsUnlike(driver.Pixels(), portrait,
                                driver.ReadPixel(portrait.x + 2, portrait.y + 2)),
              2000);
}

TEST(ChatPrefabTypes, PicturesAndAChoiceLookFinished) {
    CellTestScene scene;
    Gallery gallery(scene);
    CellTestScene::AddNode(10000500, Image, "harbour_dark", 1, 1, 101);
    CellTestScene::AddNode(10001300, Artifact, "keeper_lantern", 1, 1, 101);
    CellTestScene::AddNode(10000800, Select, "Go down to the harbour/Stay inside and wait", 0);

    gallery.Add<ThumbnailCell>("ThumbnailCellOther", 10000500);
    auto& picture = gallery.Add<ImageCell>("ImageCellOther", 10000500);
    auto& artifact = gallery.Add<ImageCell>("ArtifactCellOther", 10001300);
    auto& choice = gallery.Add<SelectCell>("SelectCell2", 10000800);
    // The gallery only fills and places the cell, so the visibility call is made by hand, before
    // time runs for the pulse.
    choice.OnVisibilityChanged();
    scene.driver.RunFor(0.6);  // the answers halfway through their pulse

    const std::string path = std::string(LF_BINARY_DIR) + "/tests/chat-cells-pictures.png";
    ASSERT_TRUE(scene.driver.SaveFrame(path)) << path;

    auto& driver = scene.driver;
    for (const ImageCell* cell : {&picture, &artifact}) {
        const Platform::PixelRect r = ScreenRectOf(driver, *cell->button);
        EXPECT_GT(r.width, 400);
        // The rounded corner lets the background through; the middle shows the picture.
        const Platform::Pixel corner = driver.ReadPixel(r.x + 1, r.y + 1);
        const Platform::Pixel middle = driver.ReadPixel(r.x + r.width / 2, r.y + r.height / 2);
        // Packs three channels into one number, so that a difference in any of them counts: 1, 2,
        // 3 becomes 65536 + 512 + 3 = 66051.
        EXPECT_NE(corner.r * 65536 + corner.g * 256 + corner.b,
                  middle.r * 65536 + middle.g * 256 + middle.b);
    }
    for (const auto* button : choice.buttons) {
        const Platform::PixelRect r = ScreenRectOf(driver, *button);
        // Taken 40 in from the left edge at half height, this pixel serves twice: as the pill's
        // colour and as the reference its text must stand out from.
        const Platform::Pixel pill = driver.ReadPixel(r.x + 40, r.y + r.height / 2);
        EXPECT_GT(pill.r, 120) << "a gold pill";
        // Brightness alone would let white or grey pass; red well above blue is what makes the
        // colour warm.
        EXPECT_GT(pill.r, pill.b + 40) << "a gold pill";
        EXPECT_GT(CountPixelsUnlike(driver.Pixels(), ScreenRectOf(driver, *button->text), pill, 40),
                  200);
    }
}

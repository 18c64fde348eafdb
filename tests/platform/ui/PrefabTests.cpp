/*
 * Checks how JSON prefabs become node trees. Parse, or Load through a cache, turns a text into a
 * reusable prefab, resolving "@" references against the layout values and rejecting faults with a
 * message that names the file, the node and the key. Build, Instantiate and BuildInto then make
 * independent trees from it, and FindRequired and ValuesOf read the result. Layout values, cache,
 * string source, resource check and type registry are process-wide, so the fixtures put them back
 * around a test. Layout values have to be loaded before the parse that refers to them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "platform/core/Errors.h"
#include "platform/resources/TempAssets.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/ListCell.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/PrefabTypes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using namespace Platform;

// Base of the prefab tests. gtest makes a new fixture object for each test, and with it a new set
// of temporary assets.
class PrefabTest : public testing::Test {
protected:
    Platform::Testing::TempAssets assets{"prefab"};

    void SetUp() override {
        LayoutValues::ResetForTests();
        Prefab::ClearCache();
        Prefab::SetStringSource(nullptr);
    }
    void TearDown() override {
        LayoutValues::ResetForTests();
        Prefab::ClearCache();
        Prefab::SetStringSource(nullptr);
        // A check set by a test may capture the fixture, which is gone afterwards, so it must not
        // stay installed.
        PrefabKeys::SetResourceCheck(nullptr);
        // Nodes destroyed during the test are freed here and not left for the next one.
        Node::CollectDestroyed();
    }

    // The prefab is let go once the tree is built, so callers also show that a tree, free values
    // included, can be used without holding its prefab. The file name is only a label for
    // messages; the text comes from the argument.
    static std::unique_ptr<Node> BuildText(const std::string& json) {
        return Prefab::Parse(json, "Test.json")->Build();
    }
};

// Every platform type with every key it takes, and what the built nodes then hold.
const char* EveryTypePrefab = R"({
  "type": "Node", "name": "Screen", "comment": "for the reader",
  "anchorMin": [0, 0.25], "anchorMax": [1, 0.75], "pivot": [0, 1],
  "anchoredPosition": [12, -34], "sizeDelta": [-20, 40], "scale": [2, 0.5], "rotation": 15,
  "groupAlpha": 0.5, "clipsChildren": true, "blocksInput": true, "inputEnabled": false,
  "values": {"maxWidth": 720, "padding": [36, 28], "label": "hi", "snap": true,
             "tint": "#FF000080", "count": 3, "names": ["A", "B"], "steps": [0.5, 1]},
  "children": [
    {"type": "Image", "name": "Bubble", "anchor": [0.5, 1], "active": false,
     "sprite": "Images/Bubble", "imageType": "Sliced", "border": [1, 2, 3, 4],
     "preserveAspect": true, "color": [0.1, 0.2, 0.3, 0.4], "raycastTarget": true},
    {"type": "Image", "name": "Native", "sprite": "Images/Bubble", "nativeSize": true, "border": 7},
    {"type": "RawImage", "name": "Picture", "texture": "Images/Bubble", "color": "#00FF00"},
    {"type": "Text", "name": "Label", "text": "Hello", "font": "Fonts/RobotoCondensed-Regular",
     "fontSize": 44, "horizontalAlign": "Right", "verticalAlign": "Bottom", "richText": false,
     "wrap": false, "lineSpacing": 1.25, "color": "#102030"},
    {"type": "PushButton", "name": "Ok", "interactable": false, "targetGraphic": "Glow",
     "children": [{"type": "Image", "name": "Glow"}]},
    {"type": "Dropdown", "name": "Choice", "options": ["one", "two", "three"], "value": 2,
     "itemHeight": 80, "maxListHeight": 400,
     "children": [{"type": "Text", "name": "Label", "fontSize": 30}]},
    {"type": "Slider", "name": "Volume", "wholeNumbers": true, "minValue": 0, "maxValue": 10,
     "value": 7, "interactable": false,
     "children": [{"type": "Image", "name": "Handle", "sizeDelta": [80, 80]}]},
    {"type": "ScrollView", "name": "Scroll", "vertical": false, "horizontal": true,
     "inertia": false, "decelerationRate": 0.2, "elastic": false, "elasticity": 0.3,
     "scrollSensitivity": 5,
     "children": [{"type": "Node", "name": "Content", "children": [{"type": "Text", "name": "Row"}]}]},
    {"type": "RecyclingList", "name": "List", "topPadding": 150, "bottomPadding": 60, "spacing": 12},
    {"type": "ListCell", "name": "Cell", "cellIdentifier": "dialog"}
  ]
})";

TEST_F(PrefabTest, EveryNodeTypeAndFieldComesThroughTheBuild) {
    // The picture has to exist before the build: nativeSize takes its 40 x 30 from it, and the
    // sprite and texture checks below read its width.
    assets.Png("Images/Bubble.png", 40, 30);
    auto root = BuildText(EveryTypePrefab);

    EXPECT_EQ(root->Name(), "Screen");
    EXPECT_EQ(root->AnchorMin(), (Vec2{0, 0.25f}));
    EXPECT_EQ(root->AnchorMax(), (Vec2{1, 0.75f}));
    EXPECT_EQ(root->Pivot(), (Vec2{0, 1}));
    EXPECT_EQ(root->AnchoredPosition(), (Vec2{12, -34}));
    EXPECT_EQ(root->SizeDelta(), (Vec2{-20, 40}));
    EXPECT_EQ(root->LocalScale(), (Vec2{2, 0.5f}));
    EXPECT_FLOAT_EQ(root->Rotation(), 15);
    EXPECT_FLOAT_EQ(root->GroupAlpha(), 0.5f);
    EXPECT_TRUE(root->ClipsChildren());
    EXPECT_TRUE(root->BlocksInput());
    EXPECT_FALSE(root->InputEnabled());
    ASSERT_EQ(root->ChildCount(), 10u);
    const char* order[] = {"Bubble", "Native", "Picture", "Label", "Ok",
                           "Choice", "Volume", "Scroll",  "List",  "Cell"};
    // Relies on the count asserted above, since Child throws for an index past the end.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(root->Child(i)->Name(), order[i]);

    // Free values are not tied to a type until Get names one: two numbers read as a Vec2, a hex
    // string as a Color, an array as a vector of its element type.
    const NodeValues& values = ValuesOf(*root);
    EXPECT_FLOAT_EQ(values.Get<float>("maxWidth"), 720);
    EXPECT_EQ(values.Get<Vec2>("padding"), (Vec2{36, 28}));
    EXPECT_EQ(values.Get<std::string>("label"), "hi");
    EXPECT_TRUE(values.Get<bool>("snap"));
    EXPECT_EQ(values.Get<Color>("tint"), Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(values.Get<int>("count"), 3);
    EXPECT_EQ(values.Get<std::vector<std::string>>("names"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(values.Get<std::vector<float>>("steps"), (std::vector<float>{0.5f, 1}));

    auto& bubble = FindRequired<Image>(*root, "Bubble");
    EXPECT_FALSE(bubble.ActiveSelf());
    // The single key "anchor" sets both corners to the same point.
    EXPECT_EQ(bubble.AnchorMin(), (Vec2{0.5f, 1}));
    EXPECT_EQ(bubble.AnchorMax(), (Vec2{0.5f, 1}));
    ASSERT_TRUE(bubble.Sprite());
    EXPECT_EQ(bubble.Sprite()->Width(), 40);
    EXPECT_EQ(bubble.ImageType(), Image::Type::Sliced);
    EXPECT_EQ(bubble.Border(), (Image::Insets{1, 2, 3, 4}));
    EXPECT_TRUE(bubble.PreserveAspect());
    EXPECT_EQ(bubble.Color(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(bubble.RaycastTarget());

    auto& native = FindRequired<Image>(*root, "Native");
    // The size delta comes from the picture, and a border given as one number applies to all four
    // sides.
    EXPECT_EQ(native.SizeDelta(), (Vec2{40, 30}));
    EXPECT_EQ(native.Border(), (Image::Insets{7, 7, 7, 7}));

    auto& picture = FindRequired<RawImage>(*root, "Picture");
    ASSERT_TRUE(picture.Texture());
    EXPECT_EQ(picture.Texture()->w, 40);
    // Six hex digits leave alpha at 1.
    EXPECT_EQ(picture.Color(), (Color{0, 1, 0, 1}));

    auto& label = FindRequired<Text>(*root, "Label");
    EXPECT_EQ(label.String(), "Hello");
    EXPECT_EQ(label.Style().font, "Fonts/RobotoCondensed-Regular");
    EXPECT_FLOAT_EQ(label.Style().size, 44);
    EXPECT_EQ(label.Style().horizontalAlign, HorizontalAlign::Right);
    EXPECT_EQ(label.Style().verticalAlign, VerticalAlign::Bottom);
    EXPECT_FALSE(label.Style().richText);
    EXPECT_FALSE(label.Style().wrap);
    EXPECT_FLOAT_EQ(label.Style().lineSpacing, 1.25f);
    EXPECT_EQ(label.Color(), Color::FromBytes(0x10, 0x20, 0x30));

    auto& ok = FindRequired<PushButton>(*root, "Ok");
    EXPECT_FALSE(ok.Interactable());
    // The path in targetGraphic starts at the button, not at the prefab's root. It names a child
    // declared in the same entry, so it can be looked up only once the children exist.
    EXPECT_EQ(ok.TargetGraphic(), &FindRequired<Image>(ok, "Glow"));

    auto& choice = FindRequired<Dropdown>(*root, "Choice");
    EXPECT_EQ(choice.Options(), (std::vector<std::string>{"one", "two", "three"}));
    // The value counts from 0, so 2 selects "three", which the caption then shows.
    EXPECT_EQ(choice.Value(), 2);
    EXPECT_FLOAT_EQ(choice.ItemHeight(), 80);
    EXPECT_FLOAT_EQ(choice.MaxListHeight(), 400);
    // The entry named like the drop-down's own caption styled it; no second label was added.
    EXPECT_EQ(choice.ChildCount(), 2u);
    EXPECT_FLOAT_EQ(choice.CaptionText()->Style().size, 30);
    EXPECT_EQ(choice.CaptionText()->String(), "three");

    auto& volume = FindRequired<Slider>(*root, "Volume");
    EXPECT_TRUE(volume.WholeNumbers());
    EXPECT_FLOAT_EQ(volume.MinValue(), 0);
    EXPECT_FLOAT_EQ(volume.MaxValue(), 10);
    EXPECT_FLOAT_EQ(volume.Value(), 7);
    EXPECT_FALSE(volume.Interactable());
    // The class brings its own parts, so a single entry in the file still gives three children.
    // The entry named Handle restyles the existing handle instead of adding another.
    EXPECT_EQ(volume.ChildCount(), 3u);
    EXPECT_EQ(volume.Handle()->SizeDelta(), (Vec2{80, 80}));

    auto& scroll = FindRequired<ScrollView>(*root, "Scroll");
    EXPECT_FALSE(scroll.Vertical());
    EXPECT_TRUE(scroll.Horizontal());
    EXPECT_FALSE(scroll.Inertia());
    EXPECT_FLOAT_EQ(scroll.DecelerationRate(), 0.2f);
    EXPECT_FALSE(scroll.Elastic());
    EXPECT_FLOAT_EQ(scroll.Elasticity(), 0.3f);
    EXPECT_FLOAT_EQ(scroll.ScrollSensitivity(), 5);
    // Content is a part of the scroll view as well, so the Row listed below it lands in the view's
    // own content node.
    EXPECT_EQ(&FindRequired<Text>(scroll, "Content/Row"), scroll.Content()->Child(0));

    auto& list = FindRequired<RecyclingList>(*root, "List");
    EXPECT_EQ(list.TopPadding(), 150);
    EXPECT_EQ(list.BottomPadding(), 60);
    EXPECT_FLOAT_EQ(list.Spacing(), 12);

    EXPECT_EQ(FindRequired<ListCell>(*root, "Cell").CellIdentifier(), "dialog");
}

TEST_F(PrefabTest, LeftOutKeysKeepTheDefaultsOfTheClass) {
    auto root = BuildText(R"({"type": "Text"})");
    // Comparing with a freshly made Text, not with fixed numbers, lets a default change in the
    // class without breaking this test.
    Text plain;
    EXPECT_EQ(root->Name(), plain.Name());
    EXPECT_EQ(root->SizeDelta(), plain.SizeDelta());
    EXPECT_EQ(static_cast<Text&>(*root).Style(), plain.Style());
    EXPECT_TRUE(root->ActiveSelf());
}

TEST_F(PrefabTest, AStringCodeShowsTheUiStringOfThePlayersLanguage) {
    const char* json = R"({"type": "Text", "stringCode": 205})";
    // With no string source a code gives an empty text and is not an error. Once a source is set,
    // it is called with the number from the file.
    EXPECT_EQ(static_cast<Text&>(*BuildText(json)).String(), "");
    Prefab::SetStringSource([](int code) { return "string " + std::to_string(code); });
    EXPECT_EQ(static_cast<Text&>(*BuildText(json)).String(), "string 205");
}

TEST_F(PrefabTest, ReferencesReadTheLayoutValuesWhereverAValueGoes) {
    LayoutValues::LoadText(R"({
        "Palette": {"gold": "#FFC66B"},
        "Type": {"message": 44},
        "Chat": {"bubble": {"maxWidth": 720, "inset": 36}, "handle": "at sign"}
    })");
    // A reference may stand for a whole value, for one element of an array or for a free value. A
    // doubled "@" is the escape: it gives one literal "@" and looks nothing up.
    auto root = BuildText(R"({
        "type": "Text", "color": "@Palette.gold", "fontSize": "@Type.message",
        "anchoredPosition": ["@Chat.bubble.inset", 8], "text": "@@home",
        "values": {"maxWidth": "@Chat.bubble.maxWidth", "name": "@Chat.handle"}
    })");
    auto& text = static_cast<Text&>(*root);
    EXPECT_EQ(text.Color(), Color::FromBytes(0xFF, 0xC6, 0x6B));
    EXPECT_FLOAT_EQ(text.Style().size, 44);
    EXPECT_EQ(text.AnchoredPosition(), (Vec2{36, 8}));
    EXPECT_EQ(text.String(), "@home");
    EXPECT_FLOAT_EQ(ValuesOf(text).Get<float>("maxWidth"), 720);
    EXPECT_EQ(ValuesOf(text).Get<std::string>("name"), "at sign");
}

TEST_F(PrefabTest, TheSharedValuesFileResolvesEveryReferenceOfTheExample) {
    // Reads real content from the source tree, whose root the build has to supply as
    // LF_SOURCE_DIR. Changing the badge's colour or the size of its count there means changing the
    // numbers expected here.
    ASSERT_TRUE(LayoutValues::LoadFile(std::filesystem::path(LF_SOURCE_DIR) /
                                       "content/Layout/Values.json"));
    auto prefab = Prefab::ParseFile(std::filesystem::path(LF_SOURCE_DIR) /
                                    "content/Layout/Prefabs/Examples/Badge.json");
    auto root = prefab->Build();
    EXPECT_EQ(static_cast<Image&>(*root).Color(), Color::FromBytes(0xFF, 0xC6, 0x6B));
    EXPECT_FLOAT_EQ(FindRequired<Text>(*root, "Count").Style().size, 30);
}

// One faulty prefab and what its error must say. Only parts of the message are listed, so wording
// outside them may change. The label in what doubles as the test's name, so it must still differ
// from the others after CaseName has dropped spaces and punctuation.
struct BadPrefab {
    const char* what;
    const char* json;
    std::vector<std::string> expected;  // parts of the message
};

// gtest finds this function through the argument's type and prints the short label in place of the
// struct's raw bytes.
void PrintTo(const BadPrefab& bad, std::ostream* out) {
    *out << bad.what;
}

// "a key given twice" -> "AKeyGivenTwice", the case's name in the test list.
std::string CaseName(const testing::TestParamInfo<BadPrefab>& info) {
    // gtest refuses names with spaces or punctuation, so those characters are dropped and the next
    // one kept is raised. Other letters keep their case: "bad JSON" becomes "BadJSON".
    std::string name;
    bool upper = true;
    for (const char* c = info.param.what; *c; ++c) {
        // The cast matters, because isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

// Adds a BadPrefab parameter to the fixture, so resets and assets work as in the plain tests.
class PrefabErrorTest : public PrefabTest, public testing::WithParamInterface<BadPrefab> {};

TEST_P(PrefabErrorTest, NamesTheFileTheNodeAndTheKey) {
    // One case needs the gold entry: "@Palette.gold" is found and then refused because a colour is
    // not a number, whereas "@Palette.gld" is refused as unknown.
    LayoutValues::LoadText(R"({"Palette": {"gold": "#FFC66B"}})");
    const BadPrefab& bad = GetParam();
    try {
        Prefab::Parse(bad.json, "Layout/Prefabs/Chat/Bad.json");
        // Reached only when Parse accepts the text. An exception of an unrelated type passes the
        // handler by and fails the test as well.
        FAIL() << bad.what << ": no error";
    } catch (const PrefabError& error) {
        std::string message = error.what();
        // With position 0, rfind can match only at the very start, so this checks that the message
        // begins with the file.
        EXPECT_EQ(message.rfind("Layout/Prefabs/Chat/Bad.json: ", 0), 0u) << message;
        for (const std::string& part : bad.expected)
            EXPECT_NE(message.find(part), std::string::npos) << bad.what << ": " << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefabErrorTest,
    testing::Values(
        BadPrefab{"bad JSON",
                  "{\n  \"type\": \"Node\",\n  \"name\": \n}",
                  {"not JSON", "line 4, column 1"}},
        BadPrefab{"not an object", R"([1, 2])", {"a node is a JSON object"}},
        BadPrefab{"unknown key",
                  R"({"type": "Node", "name": "Cell", "children": [
                       {"type": "Image", "name": "Bubble", "children": [
                         {"type": "Text", "name": "Text", "colour": [1, 1, 1]}]}]})",
                  {": Cell/Bubble/Text: colour: unknown key for a Text"}},
        BadPrefab{"a key of another type",
                  R"({"type": "Image", "name": "Cell", "fontSize": 20})",
                  {": Cell: fontSize: unknown key for a Image"}},
        BadPrefab{"unknown type",
                  R"({"type": "Node", "name": "Cell", "children": [{"type": "Imgae"}]})",
                  {": Cell/children[0]: type: unknown type \"Imgae\"", "known: ", "Image"}},
        BadPrefab{"missing type", R"({"name": "Cell"})", {"type: missing"}},
        BadPrefab{"unknown value reference",
                  R"({"type": "Text", "name": "Name", "color": "@Palette.gld"})",
                  {": Name: color: unknown value \"@Palette.gld\""}},
        BadPrefab{"unknown reference in the values",
                  R"({"type": "Node", "name": "Cell", "values": {"gap": "@Chat.gap"}})",
                  {": Cell: values.gap: unknown value \"@Chat.gap\""}},
        BadPrefab{"value of the wrong form",
                  R"({"type": "Text", "name": "Name", "fontSize": "large"})",
                  {": Name: fontSize: expected a number, not \"large\""}},
        BadPrefab{"reference to a value of the wrong form",
                  R"({"type": "Text", "name": "Name", "fontSize": "@Palette.gold"})",
                  {": Name: fontSize: expected a number"}},
        BadPrefab{"a name that is not one of the choices",
                  R"({"type": "Text", "name": "Name", "horizontalAlign": "Centre"})",
                  {"horizontalAlign: expected one of \"Left\", \"Center\", \"Right\""}},
        BadPrefab{"a key given twice",
                  R"({"type": "Text", "fontSize": 20, "fontSize": 30})",
                  {"fontSize: given twice"}},
        BadPrefab{"two ways of one thing",
                  R"({"type": "Text", "name": "Name", "text": "a", "stringCode": 3})",
                  {": Name: stringCode: given with \"text\""}},
        BadPrefab{
            "a part of another type",
            R"({"type": "Slider", "name": "Volume", "children": [{"type": "Text", "name": "Handle"}]})",
            {": Volume/children[0]: type: \"Handle\" is the Image part", "cannot be a Text"}},
        BadPrefab{"a part styled twice",
                  R"({"type": "Slider", "name": "V", "children": [
                       {"type": "Image", "name": "Fill"}, {"type": "Image", "name": "Fill"}]})",
                  {": V/Fill: name: the part Fill is styled twice"}},
        BadPrefab{
            "a name with a slash", R"({"type": "Node", "name": "a/b"})", {"name: a name holds no"}},
        BadPrefab{"children not an array",
                  R"({"type": "Node", "name": "N", "children": {}})",
                  {": N: children: expected an array"}},
        BadPrefab{"a child path that is not there",
                  R"({"type": "PushButton", "name": "Ok", "targetGraphic": "Glow"})",
                  {": Ok: targetGraphic: no Graphic at \"Glow\""}},
        BadPrefab{"a resource name leaving the assets",
                  R"({"type": "Image", "name": "I", "sprite": "../secret"})",
                  {": I: sprite: \"../secret\" is not a resource name"}}),
    CaseName);

TEST_F(PrefabTest, ALoadedPrefabNamesItsFileInTheAssets) {
    // The key is wrong because a Text calls it fontSize. The node has no name, so the message uses
    // the class's default, Text. Load is given the name without its extension, while the error
    // shows the file with it.
    assets.Write("Layout/Prefabs/Chat/Bad.json", R"({"type": "Text", "size": 3})");
    try {
        Prefab::Load("Layout/Prefabs/Chat/Bad");
        FAIL() << "no error";
    } catch (const PrefabError& error) {
        EXPECT_STREQ(error.what(),
                     "Layout/Prefabs/Chat/Bad.json: Text: size: unknown key for a Text");
    }
    // A file that is not there and a name that climbs out of the assets raise the same error type
    // as a faulty text.
    EXPECT_THROW(Prefab::Load("Layout/Prefabs/Chat/Missing"), PrefabError);
    EXPECT_THROW(Prefab::Load("../Layout/Prefabs/Chat/Bad"), PrefabError);
}

TEST_F(PrefabTest, WithAResourceCheckAMissingPictureFailsTheParse) {
    assets.Png("Images/Here.png", 4, 4);
    // The check gets the resource name as the prefab writes it, without an extension, so the
    // lambda adds one. Parse is what calls it, so a missing picture is found before any node is
    // built.
    PrefabKeys::SetResourceCheck([this](PrefabKeys::ResourceKind, const std::string& name) {
        return std::filesystem::exists(assets.Root() / (name + ".png"));
    });
    EXPECT_NO_THROW(Prefab::Parse(R"({"type": "Image", "sprite": "Images/Here"})", "P.json"));
    try {
        Prefab::Parse(R"({"type": "Image", "sprite": "Images/Gone"})", "P.json");
        FAIL() << "no error";
    } catch (const PrefabError& error) {
        EXPECT_STREQ(error.what(),
                     "P.json: Image: sprite: no picture \"Images/Gone\" in the assets");
    }
}

TEST_F(PrefabTest, FindRequiredNamesThePathAndThePrefab) {
    // An Image named Text is deliberate: name and class disagree, so a lookup can fail by type as
    // well as by path.
    auto root = Prefab::Parse(R"({"type": "ListCell", "name": "Cell", "children": [
        {"type": "Image", "name": "Bubble", "children": [{"type": "Image", "name": "Text"}]}]})",
                              "Layout/Prefabs/Chat/Cell.json")
                    ->Build();
    EXPECT_EQ(&FindRequired<Image>(*root, "Bubble/Text"), root->Find("Bubble/Text"));
    try {
        // Nothing lies at this path, so the message repeats the path as asked for, with the type
        // that was wanted.
        FindRequired<Text>(*root, "Bubble/Label");
        FAIL() << "no error";
    } catch (const LookupError& error) {
        EXPECT_STREQ(error.what(),
                     "Layout/Prefabs/Chat/Cell.json: Cell: no Text at \"Bubble/Label\"");
    }
    try {
        // The search starts at Bubble, yet the message gives that node's full path from the
        // prefab's root, Cell/Bubble.
        FindRequired<Text>(FindRequired<Image>(*root, "Bubble"), "Text");
        FAIL() << "no error";
    } catch (const LookupError& error) {
        EXPECT_STREQ(error.what(),
                     "Layout/Prefabs/Chat/Cell.json: Cell/Bubble: \"Text\" is a Image, not a Text");
    }
    // A node that no prefab made has no file to name, but the failed lookup still raises a
    // LookupError.
    Node loose("Loose");
    EXPECT_THROW(FindRequired<Node>(loose, "Nothing"), LookupError);
}

TEST_F(PrefabTest, InstancesOfOneTemplateAreIndependent) {
    auto prefab = Prefab::Parse(R"({"type": "ListCell", "name": "Cell", "sizeDelta": [0, 200],
        "values": {"gap": 8},
        "children": [{"type": "Text", "name": "Text", "text": "template", "color": "#FFFFFF"}]})",
                                "Cell.json");
    Node parent;
    // The new node goes under the parent, which owns it and keeps the reference valid to the end
    // of the test.
    Node& first = prefab->Instantiate(parent);
    Node& second = prefab->Instantiate(parent);
    ASSERT_NE(&first, &second);
    // The first instance is changed in text, colour, size, children and activity, matching the
    // five checks on the second below. Anything shared between the two would show up there.
    FindRequired<Text>(first, "Text").SetText("changed");
    FindRequired<Text>(first, "Text").SetColor(Color::Clear());
    first.SetSizeDelta({0, 900});
    first.Add<Node>("Extra");
    first.SetActive(false);

    auto& untouched = FindRequired<Text>(second, "Text");
    EXPECT_EQ(untouched.String(), "template");
    EXPECT_EQ(untouched.Color(), Color::White());
    EXPECT_EQ(second.SizeDelta(), (Vec2{0, 200}));
    EXPECT_EQ(second.ChildCount(), 1u);
    EXPECT_TRUE(second.ActiveSelf());
    // A later instance is made from the file, not from what an instance became.
    auto third = prefab->Build();
    EXPECT_EQ(FindRequired<Text>(*third, "Text").String(), "template");
    EXPECT_EQ(third->SizeDelta(), (Vec2{0, 200}));
    // The free values are the template's, shared by instances and their copies.
    EXPECT_EQ(first.PrefabValues(), second.PrefabValues());
    EXPECT_EQ(first.Clone()->PrefabValues(), first.PrefabValues());
    // The copy lives until the end of this statement, long enough for Get to hand back its number.
    EXPECT_FLOAT_EQ(ValuesOf(*second.Clone()).Get<float>("gap"), 8);
}

TEST_F(PrefabTest, LoadKeepsAParsedPrefabUntilTheLayoutValuesChange) {
    LayoutValues::LoadText(R"({"Type": {"message": 44}})");
    assets.Write("Layout/Prefabs/Cell.json", R"({"type": "Text", "fontSize": "@Type.message"})");
    // Kept for the comparison after the reload: while this prefab is alive, a newly parsed one
    // cannot take over its address.
    auto first = Prefab::Load("Layout/Prefabs/Cell");
    EXPECT_EQ(Prefab::Load("Layout/Prefabs/Cell"), first);
    EXPECT_EQ(first->Name(), "Layout/Prefabs/Cell.json");

    // References are resolved while parsing, so the cached prefab holds the old 44. New layout
    // values have to make it stale, and the next Load parses again and gets 50.
    LayoutValues::LoadText(R"({"Type": {"message": 50}})");
    auto reloaded = Prefab::Load("Layout/Prefabs/Cell");
    EXPECT_NE(reloaded, first);
    EXPECT_FLOAT_EQ(static_cast<Text&>(*reloaded->Build()).Style().size, 50);

    // A changed file alone goes unnoticed: Load keeps returning the cached prefab until
    // ClearCache, and only then is the 12 read.
    assets.Write("Layout/Prefabs/Cell.json", R"({"type": "Text", "fontSize": 12})");
    EXPECT_EQ(Prefab::Load("Layout/Prefabs/Cell"), reloaded);
    Prefab::ClearCache();
    EXPECT_FLOAT_EQ(static_cast<Text&>(*Prefab::Load("Layout/Prefabs/Cell")->Build()).Style().size,
                    12);
}

TEST_F(PrefabTest, FreeValuesAreReadWithTheirDefaultsAndRefusedInAnotherForm) {
    auto prefab = Prefab::Parse(R"({"type": "Node", "name": "Cell", "values": {"maxWidth": 720},
        "children": [{"type": "Node", "name": "Bubble", "values": {"padding": [36, 28], "delay": "soon"}}]})",
                                "Cell.json");
    EXPECT_FLOAT_EQ(prefab->Value<float>("maxWidth"), 720);
    // The default stands in only for an absent key. Without one, a missing key is an error, and a
    // value of the wrong form is an error either way: delay throws below although 1 was offered.
    EXPECT_FLOAT_EQ(prefab->Value<float>("spacing", 12), 12);
    EXPECT_EQ(prefab->Values("Bubble").Get<Vec2>("padding"), (Vec2{36, 28}));
    // The path given to Values starts below the root, while NodePath includes the root's name.
    EXPECT_EQ(prefab->Values("Bubble").NodePath(), "Cell/Bubble");
    // Turns a read into its error text, so the expectations can compare whole messages. A read
    // that succeeds gives "no error", which then shows up in the failed comparison.
    auto message = [](auto read) {
        try {
            read();
        } catch (const PrefabError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { prefab->Value<float>("spacing"); }),
              "Cell.json: Cell: values.spacing: missing");
    EXPECT_EQ(message([&] { prefab->Values("Bubble").Get<float>("delay", 1); }),
              "Cell.json: Cell/Bubble: values.delay: expected a number");
    EXPECT_EQ(message([&] { prefab->Values("Bubble/Text"); }),
              "Cell.json: Cell: no node at \"Bubble/Text\"");
    // A node without a prefab gives an empty set of values, not an error.
    EXPECT_FALSE(ValuesOf(Node()).Has("maxWidth"));
}

// A class of a higher layer, with keys of its own on top of its base's.
class BadgeCell : public ListCell {
public:
    // The node's default name is the class name. The copy constructor is public because CloneSelf
    // copies through make_unique, which can reach only public constructors.
    BadgeCell() : ListCell("BadgeCell") {}
    BadgeCell(const BadgeCell&) = default;
    float pulse = 0;
    Text* count = nullptr;

protected:
    // The inherited function cannot make a BadgeCell, so without this override a clone would lose
    // pulse and count or be refused.
    std::unique_ptr<Node> CloneSelf() const override { return std::make_unique<BadgeCell>(*this); }
};

// Makes BadgeCell known to the prefab parser for one test at a time. Registration follows the base
// set-up and is undone before the base tear-down.
class RegisteredPrefabTypeTest : public PrefabTest {
protected:
    void SetUp() override {
        PrefabTest::SetUp();
        // The second name is an already registered type whose keys the new one takes over. A key
        // pairs a JSON name with a setter: Float passes the number on, while Child takes a path,
        // finds the Text there and passes that node. So count is the string "Count" in the file
        // and a pointer in the object.
        PrefabTypes::Register<BadgeCell>(
            "BadgeCell", "ListCell",
            {PrefabKeys::Float<BadgeCell>("pulse", [](BadgeCell& c, float v) { c.pulse = v; }),
             PrefabKeys::Child<BadgeCell, Text>("count",
                                                [](BadgeCell& c, Text& t) { c.count = &t; })});
    }
    void TearDown() override {
        PrefabTypes::ResetForTests();
        PrefabTest::TearDown();
    }
};

// Mixes keys from three levels: pulse and count belong to BadgeCell, cellIdentifier to ListCell,
// and name and sizeDelta to plain nodes.
const char* BadgePrefab = R"({"type": "BadgeCell", "name": "Badge", "cellIdentifier": "badge",
    "sizeDelta": [96, 64], "pulse": 1.5, "count": "Count",
    "children": [{"type": "Text", "name": "Count", "text": "3"}]})";

TEST_F(RegisteredPrefabTypeTest, ARegisteredTypeTakesItsKeysAndItsBasesKeys) {
    auto prefab = Prefab::Parse(BadgePrefab, "Badge.json");
    EXPECT_EQ(prefab->RootType(), "BadgeCell");
    Node parent;
    auto& badge = prefab->Instantiate<BadgeCell>(parent);
    EXPECT_EQ(badge.Parent(), &parent);
    EXPECT_FLOAT_EQ(badge.pulse, 1.5f);
    // The pointer has to lead into this instance's own tree, not to a Count in the template or in
    // another instance.
    EXPECT_EQ(badge.count, &FindRequired<Text>(badge, "Count"));
    EXPECT_EQ(badge.CellIdentifier(), "badge");
    EXPECT_EQ(badge.SizeDelta(), (Vec2{96, 64}));
    // The prefab's root is a BadgeCell, so a request for a Slider is refused and not cast blindly.
    EXPECT_THROW(prefab->Instantiate<Slider>(parent), PrefabError);
    // Messages name a registered class by its prefab name.
    EXPECT_EQ(PrefabTypes::NameOf(typeid(BadgeCell)), "BadgeCell");
}

TEST_F(RegisteredPrefabTypeTest, APrefabBuildsIntoTheObjectItsClassMade) {
    auto prefab = Prefab::Parse(BadgePrefab, "Badge.json");
    BadgeCell cell;
    // Fills an object that already exists, here one on the stack: its name changes from BadgeCell
    // to Badge, and the child from the file is added below it.
    prefab->BuildInto(cell);
    EXPECT_EQ(cell.Name(), "Badge");
    EXPECT_EQ(cell.count, &FindRequired<Text>(cell, "Count"));
    EXPECT_FLOAT_EQ(cell.pulse, 1.5f);
    ListCell notABadge;
    // The target must be of the prefab's root class or derived from it. A ListCell has no pulse to
    // set, so the badge prefab is refused, while the plain cell prefab below goes into a
    // BadgeCell.
    EXPECT_THROW(prefab->BuildInto(notABadge), PrefabError);
    // A plain ListCell prefab builds into any cell class.
    auto plain = Prefab::Parse(R"({"type": "ListCell", "cellIdentifier": "x"})", "Plain.json");
    BadgeCell other;
    plain->BuildInto(other);
    EXPECT_EQ(other.CellIdentifier(), "x");
}

TEST_F(RegisteredPrefabTypeTest, TheRegistryRefusesAnUnknownBaseAndForgetsTestTypes) {
    // A base that was not registered is refused here, at registration, and not at the first parse.
    // A base type therefore has to be registered before the types built on it.
    EXPECT_THROW(PrefabTypes::Register<BadgeCell>("Other", "NoSuchType"), std::invalid_argument);
    ASSERT_TRUE(PrefabTypes::Find("BadgeCell"));
    auto parsed = Prefab::Parse(BadgePrefab, "Badge.json");
    // Takes out the types that tests added and keeps the built-in ones. TearDown calls it again,
    // so it also has to cope with nothing left to remove.
    PrefabTypes::ResetForTests();
    EXPECT_FALSE(PrefabTypes::Find("BadgeCell"));
    EXPECT_TRUE(PrefabTypes::Find("RecyclingList"));
    EXPECT_THROW(Prefab::Parse(BadgePrefab, "Badge.json"), PrefabError);
    // A prefab parsed before keeps the type it was parsed with.
    EXPECT_FLOAT_EQ(static_cast<BadgeCell&>(*parsed->Build()).pulse, 1.5f);
}

}  // namespace

/*
 * Builds the tables that turn the JSON values of a prefab into setter calls on the platform's
 * widgets, and registers each table under a type name. A table entry pairs a key with a way to
 * read its value and a small setter. The Read functions here cover value shapes particular to
 * these widgets and raise PrefabValueError when the shape does not fit.
 * RegisterPlatformPrefabTypes is the only way in, and it links the tables into a tree of base
 * types. Where two entries touch the same property, their order in the table matters.
 */
#include "platform/ui/PlatformPrefabTypes.h"

#include <algorithm>

#include "platform/resources/Resources.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ListCell.h"
#include "platform/ui/PrefabTypes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Platform {

namespace {

using namespace PrefabKeys;

// A single number scales both axes alike, so 1.5 gives {1.5, 1.5}, while the elements of an array
// are left to ReadVector. Any other kind, null and strings included, raises an error that quotes
// the value.
Vec2 ReadScale(const nlohmann::json& value) {
    if (value.is_number()) return {value.get<float>(), value.get<float>()};
    if (value.is_array()) return ReadVector(value);
    throw PrefabValueError("expected a number or [x, y], not " + value.dump());
}

// The four numbers run left, bottom, right, top, which is a different order from ReadPadding
// below. One number serves all sides: 12 gives {12, 12, 12, 12}, while [4, 8, 4, 8] gives 4 at the
// left and right and 8 at the bottom and top.
Image::Insets ReadBorder(const nlohmann::json& value) {
    if (value.is_number()) {
        int all = ReadInt(value);
        return {all, all, all, all};
    }
    // The length is tested before an element is read, so an array of three or five falls through
    // to the error instead of being padded or cut.
    if (value.is_array() && value.size() == 4)
        return {ReadInt(value[0]), ReadInt(value[1]), ReadInt(value[2]), ReadInt(value[3])};
    throw PrefabValueError("expected a number or [left, bottom, right, top], not " + value.dump());
}

// An empty array gives an empty list, and the items keep their order. A lone string is refused
// rather than taken as a list of one.
std::vector<std::string> ReadStrings(const nlohmann::json& value) {
    if (!value.is_array()) throw PrefabValueError("expected an array of strings");
    std::vector<std::string> strings;
    for (const auto& item : value) strings.push_back(ReadString(item));
    return strings;
}

// Changes part of a text's style by copying it, editing the copy and writing it back whole.
// Starting from the current style keeps what other keys have set: an edit of lineSpacing leaves
// richText as it was.
template <class T>
void EditStyle(T& text, const std::function<void(TextStyle&)>& edit) {
    TextStyle style = text.Style();
    edit(style);
    text.SetStyle(style);
}

// The anchor entry sets both corners to one point and stands ahead of anchorMin and anchorMax, so
// either of those can still move its own corner: anchor [0, 1] with anchorMax [1, 1] ends
// stretched along the parent's top edge. sizeDelta is passed on raw, so it equals the size only
// while the anchors meet; with stretched anchors it is a difference from the anchored span.
std::vector<PrefabKey> NodeKeys() {
    return {
        Bool<Node>("active", [](Node& n, bool v) { n.SetActive(v); }),
        Vector<Node>("anchor", [](Node& n, Vec2 v) { n.SetAnchors(v, v); }),
        Vector<Node>("anchorMin", [](Node& n, Vec2 v) { n.SetAnchorMin(v); }),
        Vector<Node>("anchorMax", [](Node& n, Vec2 v) { n.SetAnchorMax(v); }),
        Vector<Node>("pivot", [](Node& n, Vec2 v) { n.SetPivot(v); }),
        Vector<Node>("anchoredPosition", [](Node& n, Vec2 v) { n.SetAnchoredPosition(v); }),
        Vector<Node>("sizeDelta", [](Node& n, Vec2 v) { n.SetSizeDelta(v); }),
        Typed<Node, Vec2>("scale", ReadScale, [](Node& n, Vec2 v) { n.SetLocalScale(v); }),
        Float<Node>("rotation", [](Node& n, float v) { n.SetRotation(v); }),
        Float<Node>("groupAlpha", [](Node& n, float v) { n.SetGroupAlpha(v); }),
        Bool<Node>("clipsChildren", [](Node& n, bool v) { n.SetClipsChildren(v); }),
        Bool<Node>("blocksInput", [](Node& n, bool v) { n.SetBlocksInput(v); }),
        Bool<Node>("inputEnabled", [](Node& n, bool v) { n.SetInputEnabled(v); }),
    };
}

// These setters take a Graphic and not a concrete widget, so an entry added here has to make sense
// for pictures and texts alike.
std::vector<PrefabKey> GraphicKeys() {
    return {
        ColorValue<Graphic>("color", [](Graphic& g, Color v) { g.SetColor(v); }),
        Bool<Graphic>("raycastTarget", [](Graphic& g, bool v) { g.SetRaycastTarget(v); }),
    };
}

// The picture is loaded when the sprite entry is applied, not when the table is built. The sprite
// entry stands before nativeSize so that the size is taken with the new sprite already in place.
std::vector<PrefabKey> ImageKeys() {
    return {
        Resource<Image>(
            "sprite", ResourceKind::Picture,
            [](Image& i, const std::string& v) { i.SetSprite(Resources::LoadSprite(v)); }),
        Enum<Image, Image::Type>("imageType",
                                 {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}},
                                 [](Image& i, Image::Type v) { i.SetType(v); }),
        Typed<Image, Image::Insets>("border", ReadBorder,
                                    [](Image& i, Image::Insets v) { i.SetBorder(v); }),
        Bool<Image>("preserveAspect", [](Image& i, bool v) { i.SetPreserveAspect(v); }),
        Bool<Image>("nativeSize",
                    [](Image& i, bool v) {
                        // False does not undo anything: it leaves the size as the other keys or
                        // the defaults made it.
                        if (v) i.SetNativeSize();
                    }),
    };
}

// The value names a picture just as Image's sprite does, but it is loaded through LoadTexture
// instead of LoadSprite.
std::vector<PrefabKey> RawImageKeys() {
    return {
        Resource<RawImage>(
            "texture", ResourceKind::Picture,
            [](RawImage& r, const std::string& v) { r.SetTexture(Resources::LoadTexture(v)); }),
    };
}

// The text and stringCode entries both write the text itself, so a node given both keeps the one
// applied last; the code is looked up once and only the resulting string is set. SetAlignment
// takes both axes, so each alignment entry passes the other axis as the style now has it: "Right"
// on a text aligned to the middle gives right and middle, whichever key comes first.
std::vector<PrefabKey> TextKeys() {
    return {
        String<Text>("text", [](Text& t, std::string v) { t.SetText(std::move(v)); }),
        Int<Text>("stringCode", [](Text& t, int v) { t.SetText(PrefabUiString(v)); }),
        Resource<Text>("font", ResourceKind::Font,
                       [](Text& t, const std::string& v) { t.SetFont(v); }),
        Float<Text>("fontSize", [](Text& t, float v) { t.SetFontSize(v); }),
        Enum<Text, HorizontalAlign>(
            "horizontalAlign",
            {{"Left", HorizontalAlign::Left},
             {"Center", HorizontalAlign::Center},
             {"Right", HorizontalAlign::Right}},
            [](Text& t, HorizontalAlign v) { t.SetAlignment(v, t.Style().verticalAlign); }),
        Enum<Text, VerticalAlign>(
            "verticalAlign",
            {{"Top", VerticalAlign::Top},
             {"Middle", VerticalAlign::Middle},
             {"Bottom", VerticalAlign::Bottom}},
            [](Text& t, VerticalAlign v) { t.SetAlignment(t.Style().horizontalAlign, v); }),
        Bool<Text>("richText",
                   [](Text& t, bool v) { EditStyle(t, [v](TextStyle& s) { s.richText = v; }); }),
        Bool<Text>("wrap", [](Text& t, bool v) { t.SetWrap(v); }),
        Float<Text>(
            "lineSpacing",
            [](Text& t, float v) { EditStyle(t, [v](TextStyle& s) { s.lineSpacing = v; }); }),
    };
}

// The button gets a plain pointer to the graphic and no ownership. Such a pointer is what Node's
// OnCloned hook exists for: a copied button has to point at the copy's graphic, not the
// original's.
std::vector<PrefabKey> PushButtonKeys() {
    return {
        Bool<PushButton>("interactable", [](PushButton& b, bool v) { b.SetInteractable(v); }),
        Child<PushButton, Graphic>("targetGraphic",
                                   [](PushButton& b, Graphic& g) { b.SetTargetGraphic(&g); }),
    };
}

// The options stand before the value, so the choice is made with its list already in place.
std::vector<PrefabKey> DropdownKeys() {
    return {
        Typed<Dropdown, std::vector<std::string>>(
            "options", ReadStrings,
            [](Dropdown& d, std::vector<std::string> v) { d.SetOptions(std::move(v)); }),
        Int<Dropdown>("value", [](Dropdown& d, int v) { d.SetValueWithoutNotify(v); }),
        Float<Dropdown>("itemHeight", [](Dropdown& d, float v) { d.SetItemHeight(v); }),
        Float<Dropdown>("maxListHeight", [](Dropdown& d, float v) { d.SetMaxListHeight(v); }),
    };
}

// SetRange wants both ends, so each range entry passes the other end as it stands. On a slider
// running from 0 to 1, minValue -5 gives -5 to 1, and maxValue 5 then gives -5 to 5.
std::vector<PrefabKey> SliderKeys() {
    // Whole numbers and the range before the value, so the value is kept as given.
    return {
        Bool<Slider>("wholeNumbers", [](Slider& s, bool v) { s.SetWholeNumbers(v); }),
        Float<Slider>("minValue", [](Slider& s, float v) { s.SetRange(v, s.MaxValue()); }),
        Float<Slider>("maxValue", [](Slider& s, float v) { s.SetRange(s.MinValue(), v); }),
        Float<Slider>("value", [](Slider& s, float v) { s.SetValueWithoutNotify(v); }),
        Bool<Slider>("interactable", [](Slider& s, bool v) { s.SetInteractable(v); }),
    };
}

std::vector<PrefabKey> InputFieldKeys() {
    // The limit before the text, so a text given with it is cut as the player's typing is.
    return {
        Int<InputField>("characterLimit", [](InputField& f, int v) { f.SetCharacterLimit(v); }),
        String<InputField>("text", [](InputField& f, std::string v) { f.SetText(v); }),
        Bool<InputField>("interactable", [](InputField& f, bool v) { f.SetInteractable(v); }),
    };
}

// Switches and amounts are separate keys: giving elasticity does not itself call SetElastic, nor
// does decelerationRate call SetInertia.
std::vector<PrefabKey> ScrollViewKeys() {
    return {
        Bool<ScrollView>("vertical", [](ScrollView& s, bool v) { s.SetVertical(v); }),
        Bool<ScrollView>("horizontal", [](ScrollView& s, bool v) { s.SetHorizontal(v); }),
        Bool<ScrollView>("inertia", [](ScrollView& s, bool v) { s.SetInertia(v); }),
        Float<ScrollView>("decelerationRate",
                          [](ScrollView& s, float v) { s.SetDecelerationRate(v); }),
        Bool<ScrollView>("elastic", [](ScrollView& s, bool v) { s.SetElastic(v); }),
        Float<ScrollView>("elasticity", [](ScrollView& s, float v) { s.SetElasticity(v); }),
        Float<ScrollView>("scrollSensitivity",
                          [](ScrollView& s, float v) { s.SetScrollSensitivity(v); }),
    };
}

// Holds only what the list adds to ScrollView, its registered base. The paddings are read as whole
// numbers, the spacing as a float.
std::vector<PrefabKey> RecyclingListKeys() {
    return {
        Int<RecyclingList>("topPadding", [](RecyclingList& l, int v) { l.SetTopPadding(v); }),
        Int<RecyclingList>("bottomPadding", [](RecyclingList& l, int v) { l.SetBottomPadding(v); }),
        Float<RecyclingList>("spacing", [](RecyclingList& l, float v) { l.SetSpacing(v); }),
    };
}

// The order here is left, right, top, bottom, unlike ReadBorder, and fractions are kept. So [10,
// 10, 4, 0] pads both sides by 10 and the top by 4, and 2.5 alone pads all four sides by 2.5.
LayoutGroup::Padding ReadPadding(const nlohmann::json& value) {
    if (value.is_number()) {
        const float all = value.get<float>();
        return {all, all, all, all};
    }
    // The elements are checked first because get<float> would turn true into 1 and would raise the
    // JSON library's own error for a string, where a PrefabValueError is wanted.
    if (value.is_array() && value.size() == 4 &&
        std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); })) {
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                value[3].get<float>()};
    }
    throw PrefabValueError("wants a number or [left, right, top, bottom]");
}

// The strings in the two Enum lists are the spellings a prefab may use, so a new Axis or Alignment
// value needs a pair here before a prefab can name it.
std::vector<PrefabKey> LayoutGroupKeys() {
    using Axis = LayoutGroup::Axis;
    using Alignment = LayoutGroup::Alignment;
    return {
        Enum<LayoutGroup, Axis>("axis",
                                {{"Vertical", Axis::Vertical}, {"Horizontal", Axis::Horizontal}},
                                [](LayoutGroup& g, Axis v) { g.SetStackAxis(v); }),
        Typed<LayoutGroup, LayoutGroup::Padding>(
            "padding", ReadPadding,
            [](LayoutGroup& g, LayoutGroup::Padding v) { g.SetPadding(v); }),
        Float<LayoutGroup>("spacing", [](LayoutGroup& g, float v) { g.SetSpacing(v); }),
        Enum<LayoutGroup, Alignment>(
            "childAlignment",
            {{"Start", Alignment::Start}, {"Center", Alignment::Center}, {"End", Alignment::End}},
            [](LayoutGroup& g, Alignment v) { g.SetChildAlignment(v); }),
        Bool<LayoutGroup>("fitContent", [](LayoutGroup& g, bool v) { g.SetFitContent(v); }),
        Bool<LayoutGroup>("fitParent", [](LayoutGroup& g, bool v) { g.SetFitParent(v); }),
    };
}

}  // namespace

// The second argument names the base type, and each base is registered above the types that build
// on it; keep that order when adding one. A Dropdown, for example, reaches Node by way of
// PushButton, Image and Graphic. This has to run before a prefab that uses these names is built.
void RegisterPlatformPrefabTypes() {
    // The empty base name makes Node the root of the type tree.
    PrefabTypes::Register<Node>("Node", "", NodeKeys());
    // Graphic goes in through RegisterBase, unlike the others, as it is there to lend its keys to
    // Image, RawImage and Text.
    PrefabTypes::RegisterBase<Graphic>("Graphic", "Node", GraphicKeys());
    PrefabTypes::Register<Image>("Image", "Graphic", ImageKeys());
    PrefabTypes::Register<RawImage>("RawImage", "Graphic", RawImageKeys());
    PrefabTypes::Register<Text>("Text", "Graphic", TextKeys());
    PrefabTypes::Register<PushButton>("PushButton", "Image", PushButtonKeys());
    PrefabTypes::Register<Dropdown>("Dropdown", "PushButton", DropdownKeys());
    PrefabTypes::Register<Slider>("Slider", "Node", SliderKeys());
    PrefabTypes::Register<InputField>("InputField", "Image", InputFieldKeys());
    PrefabTypes::Register<ScrollView>("ScrollView", "Node", ScrollViewKeys());
    PrefabTypes::Register<RecyclingList>("RecyclingList", "ScrollView", RecyclingListKeys());
    PrefabTypes::Register<LayoutGroup>("LayoutGroup", "Node", LayoutGroupKeys());
    // With a single key of its own, this type has its table written in place.
    PrefabTypes::Register<ListCell>(
        "ListCell", "Node", {String<ListCell>("cellIdentifier", [](ListCell& c, std::string v) {
            c.SetCellIdentifier(std::move(v));
        })});
}

}  // namespace Platform

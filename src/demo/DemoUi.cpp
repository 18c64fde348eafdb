/*
 * Lays out one screen that exercises the widgets: pictures made in code, text in several scripts,
 * a button, slider and dropdown, a plain scroll view and a recycling list. The constructor
 * registers the demo with the scene, creates the screen node and lets each Build method add its
 * part at fixed coordinates. Listeners capture the demo itself and write their results into label
 * pointers kept as members. The list pulls its rows from a TextListSource, which the demo owns.
 */
#include "demo/DemoUi.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/app/Scene.h"
#include "platform/core/Surface.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace App {

using namespace Platform;

namespace {

// Places a node by its top-left corner in the parent, y down from the parent's top, as a
// layout is read off a mock-up.
template <class T>
T* Place(T* node, float x, float y, float width, float height) {
    // Anchor and pivot share the top-left corner, so the position is that corner's offset. The y
    // axis points up, hence the negation below: a y of 140 is stored as -140.
    node->SetAnchors({0, 1}, {0, 1});
    node->SetPivot({0, 1});
    node->SetSizeDelta({width, height});
    node->SetAnchoredPosition({x, -y});
    return node;
}

Text* AddText(Node& parent, const char* name, std::string text, float size, Color color) {
    auto* t = parent.Add<Text>(name, std::move(text));
    t->SetFontSize(size);
    t->SetColor(color);
    return t;
}

Text* AddCentredLabel(Node& parent, std::string text, float size) {
    Text* label = AddText(parent, "Label", std::move(text), size, Color::White());
    // The label takes the parent's whole area, so centring the text inside it centres it on the
    // parent.
    label->FillParent();
    label->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    return label;
}

// A warm glow that fades out from the centre: a picture made in code, so the demo needs no
// asset to show a raw texture and a sprite.
SurfacePtr GlowSurface(int size, SDL_Color inner, SDL_Color outer) {
    SurfacePtr surface =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    // Pixels are written directly below, and SDL requires a surface that needs locking to be
    // locked for that.
    SDL_LockSurface(surface.get());
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres and scales to -1 to 1. For size 128, x 0 gives (0.5 - 64) /
            // 64 = -0.992 and x 127 gives +0.992, so the glow is symmetrical.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            // Corners lie about 1.4 from the centre; without the cap the colour would run past the
            // outer one and the alpha below zero.
            const float t = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            // Rows are stepped by pitch, not by width times 4, because SDL may pad them. RGBA32
            // fixes the byte order as red, green, blue, alpha on every platform.
            Uint8* p = pixels + y * surface->pitch + x * 4;
            p[0] = static_cast<Uint8>(inner.r + (outer.r - inner.r) * t);
            p[1] = static_cast<Uint8>(inner.g + (outer.g - inner.g) * t);
            p[2] = static_cast<Uint8>(inner.b + (outer.b - inner.b) * t);
            // Squaring t keeps the middle solid and drops the alpha faster near the rim: t 0.5
            // gives 191, t 1 gives 0.
            p[3] = static_cast<Uint8>(255.0f * (1.0f - t * t));
        }
    }
    SDL_UnlockSurface(surface.get());
    return surface;
}

// A small chequered sprite, drawn sliced so its border squares keep their size.
SpritePtr FrameSprite() {
    SurfacePtr surface =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The centre needs its own test: its x + y is 2, which is even, so the chequer rule
            // alone would paint it like the corners. The four edge squares have an odd sum and
            // come out dark.
            const bool centre = x == 1 && y == 1;
            const bool dark = (x + y) % 2 == 1;
            SDL_Rect r{x * 8, y * 8, 8, 8};
            SDL_FillRect(surface.get(), &r,
                         centre ? SDL_MapRGBA(surface->format, 40, 60, 90, 255)
                         : dark ? SDL_MapRGBA(surface->format, 240, 200, 120, 255)
                                : SDL_MapRGBA(surface->format, 250, 240, 220, 255));
        }
    }
    return MakeSprite("Demo/Frame", std::move(surface));
}

}  // namespace

TextListSource::TextListSource(RecyclingList& list, int count) : _list(list), _count(count) {
    // The template is owned here and is not added to the screen; it serves as the pattern passed
    // to GetFreeCell.
    _template = std::make_unique<ListCell>("TextCell");
    _template->SetCellIdentifier("TextCell");
    auto* background = _template->Add<Image>("Background");
    background->FillParent();
    background->SetColor(Color::FromBytes(255, 255, 255, 18));
    Text* label = AddText(*_template, "Label", "", 40, Color::FromBytes(230, 235, 245));
    label->FillParent();
    // On a label stretched over its parent the size is relative, so this makes it 40 units
    // narrower than the row.
    label->SetSizeDelta({-40, 0});
    label->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    label->SetWrap(false);
}

TextListSource::~TextListSource() = default;

// A cell may come back from an earlier row, so both text and background are set on every call;
// anything left out would show the old row's value. Index 0 gives "Entry 1" with alpha 18, index 1
// gives "Entry 2" with alpha 40.
ListCell* TextListSource::GetCellView(int dataIndex, int) {
    ListCell* cell = _list.GetFreeCell(*_template);
    cell->Find<Text>("Label")->SetText("Entry " + std::to_string(dataIndex + 1));
    // Every other row a little lighter, so the rows read as rows while scrolling.
    cell->Find<Image>("Background")
        ->SetColor(Color::FromBytes(255, 255, 255, dataIndex % 2 == 0 ? 18 : 40));
    return cell;
}

// Ownership of the source goes to the caller's pointer while the list receives a raw one, so the
// caller must keep it alive for as long as the list asks for rows. It is set before Reload so that
// the list has something to load from.
RecyclingList& AddTextList(Node& parent, std::unique_ptr<TextListSource>& source, int count) {
    auto* list = parent.Add<RecyclingList>("List");
    list->FillParent();
    list->SetClipsChildren(true);
    source = std::make_unique<TextListSource>(*list, count);
    list->SetDataSource(source.get());
    list->Reload(0.0f);
    return *list;
}

DemoUi::DemoUi(Scene& scene) : _scene(scene) {
    scene.Register(*this);
    _screen = scene.MainLayer().Add<Node>("Demo");
    _screen->FillParent();
    auto* background = _screen->Add<Image>("Background");
    background->FillParent();
    background->SetColor(Color::FromBytes(24, 30, 44));

    Text* title = Place(
        AddText(*_screen, "Title", "Lanternfall widget demo", 64, Color::FromBytes(255, 214, 140)),
        40, 30, 1000, 90);
    title->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    BuildPictures(*_screen);
    BuildTexts(*_screen);
    BuildControls(*_screen);
    BuildScrollView(*_screen);
    BuildList(*_screen);

    _backLabel = Place(AddText(*_screen, "BackLabel", "Back key: not pressed", 32,
                               Color::FromBytes(170, 180, 200)),
                       40, 1870, 560, 44);
    // The returned handle is kept because the destructor needs it to remove exactly this listener.
    _backListener = scene.onBackKey.AddListener([this] {
        ++_backPresses;
        _backLabel->SetText("Back key: pressed " + std::to_string(_backPresses) + " times");
    });
}

DemoUi::~DemoUi() {
    // The scene is only referenced and can outlive the demo; a listener left behind would run on a
    // destroyed object at the next back key.
    _scene.onBackKey.RemoveListener(_backListener);
    // Skipped when the screen is already destroyed, so it is not destroyed twice.
    if (_screen && !_screen->IsDestroyed()) _screen->Destroy();
}

DemoUi& DemoUi::Get() {
    return _component.Get("Cannot find DemoUi from the Main Scene");
}

void DemoUi::BuildPictures(Node& screen) {
    auto* raw = Place(screen.Add<RawImage>("Picture"), 40, 140, 240, 240);
    raw->SetTexture(GlowSurface(128, {255, 236, 170, 255}, {220, 90, 30, 255}));

    auto* sprite = Place(screen.Add<Image>("Sprite"), 300, 140, 240, 240);
    sprite->SetSprite(FrameSprite());
    sprite->SetType(Image::Type::Sliced);
    // Matches the 8-pixel squares of FrameSprite. At one unit per pixel the corners stay 8 by 8
    // and the centre stretches to 240 - 16 = 224 units each way.
    sprite->SetBorder({8, 8, 8, 8});

    auto* panel = Place(screen.Add<Image>("Panel"), 560, 140, 480, 240);
    panel->SetColor(Color::FromBytes(60, 160, 130, 200));
    AddCentredLabel(*panel, "A coloured panel", 44);
}

void DemoUi::BuildTexts(Node& screen) {
    struct Line {
        const char* name;
        const char* text;
    };
    // One line per script, plus size and colour tags.
    const std::vector<Line> lines = {
        {"Latin", "Latin <size=60>big</size> <color=#ff9a40>orange</color> text"},
        {"Cyrillic", "Кириллица: съешь же ещё этих булок"},
        {"Vietnamese", "Tiếng Việt: Xin chào thế giới"},
        {"Hangul", "한국어: 다람쥐 헌 쳇바퀴에 타고파"},
        {"Han", "中文：你好，世界。日本語：こんにちは"},
        {"Thai", "ภาษาไทย: สวัสดีชาวโลก"},
    };
    // Lines are 80 high and 86 apart, leaving gaps of 6. The sixth starts at 400 + 5 * 86 = 830
    // and ends at 910, just above the controls at 930; a seventh would overlap them.
    float y = 400;
    for (const Line& line : lines) {
        Place(AddText(screen, line.name, line.text, 44, Color::White()), 40, y, 1000, 80);
        y += 86;
    }
}

void DemoUi::BuildControls(Node& screen) {
    _button = Place(screen.Add<PushButton>("ClickButton"), 40, 930, 480, 120);
    _button->SetColor(Color::FromBytes(58, 123, 213));
    _buttonLabel = AddCentredLabel(*_button, "Clicks: 0", 48);
    _button->onClick.AddListener([this] {
        ++_clicks;
        _buttonLabel->SetText("Clicks: " + std::to_string(_clicks));
    });

    _sliderLabel =
        Place(AddText(screen, "SliderLabel", "Slider: 50", 40, Color::White()), 560, 930, 480, 50);
    _slider = Place(screen.Add<Platform::Slider>("Slider"), 580, 995, 440, 50);
    _slider->SetRange(0, 100);
    _slider->SetWholeNumbers(true);
    // Sets the start value without an event; the label was already created with the matching text
    // "Slider: 50".
    _slider->SetValueWithoutNotify(50);
    _slider->Background()->SetColor(Color::FromBytes(70, 80, 100));
    _slider->Fill()->SetColor(Color::FromBytes(255, 190, 90));
    _slider->Handle()->SetColor(Color::White());
    _slider->onValueChanged.AddListener([this](float value) {
        // The cast keeps the label short, as to_string on a float would print six decimals.
        _sliderLabel->SetText("Slider: " + std::to_string(static_cast<int>(value)));
    });

    _dropdown = Place(screen.Add<Dropdown>("Dropdown"), 40, 1070, 480, 100);
    _dropdown->SetColor(Color::FromBytes(90, 70, 140));
    _dropdown->SetOptions({"Lantern", "Candle", "Torch", "Firefly", "Moon"});
    // The open list is copied from the template: its background, one item per option.
    if (auto* listBackground = dynamic_cast<Image*>(_dropdown->Template())) {
        listBackground->SetColor(Color::FromBytes(34, 28, 56));
    }
    if (auto* item = _dropdown->Template()->Find<PushButton>("Item")) {
        item->SetColor(Color::FromBytes(120, 96, 180, 120));
    }
    // The path goes through the item, since the label is its child. Each template part is looked
    // up and tested, so a missing one merely keeps its default look.
    if (auto* itemLabel = _dropdown->Template()->Find<Text>("Item/Item Label")) {
        itemLabel->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
        itemLabel->SetColor(Color::White());
    }
    if (Text* caption = _dropdown->CaptionText()) {
        caption->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
        caption->SetFontSize(44);
        caption->SetColor(Color::White());
    }
    // Starts with the first option's name, because the listener below writes the label only when
    // the value changes.
    _dropdownLabel = Place(AddText(screen, "DropdownLabel", "Chosen: Lantern", 40, Color::White()),
                           560, 1095, 480, 50);
    _dropdown->onValueChanged.AddListener([this](int value) {
        // The value is an index into the options: 2 gives "Chosen: Torch". An index outside them
        // throws from at() and does not read past the end.
        _dropdownLabel->SetText("Chosen: " + _dropdown->Options().at(static_cast<size_t>(value)));
    });
}

void DemoUi::BuildScrollView(Node& screen) {
    auto* frame = Place(screen.Add<Image>("ScrollFrame"), 40, 1190, 480, 660);
    frame->SetColor(Color::FromBytes(16, 20, 30));
    auto* view = frame->Add<ScrollView>("ScrollView");
    view->FillParent();
    view->SetClipsChildren(true);
    Node* content = view->Content();
    const int rows = 16;
    // 16 rows of 90 make 1440 units in a frame 660 high, so there are 780 units to scroll.
    content->SetHeight(static_cast<float>(rows) * 90.0f);
    for (int i = 0; i < rows; ++i) {
        // Each 80-high row sits in a 90-high slot with 5 units free above and below; the last runs
        // from 1355 to 1435, inside the content.
        auto* row = Place(content->Add<Image>("Row" + std::to_string(i)), 10,
                          static_cast<float>(i) * 90.0f + 5.0f, 460, 80);
        // The shade shifts row by row and stays within a byte: the last row, i 15, has red 190 and
        // blue 70. Many more rows would leave that range, blue first, from i 27 on.
        row->SetColor(Color::FromBytes(40 + i * 10, 70, 160 - i * 6));
        Text* label = AddCentredLabel(*row, "Scroll row " + std::to_string(i + 1), 36);
        label->SetName("Label");
    }
}

void DemoUi::BuildList(Node& screen) {
    auto* frame = Place(screen.Add<Image>("ListFrame"), 560, 1190, 480, 660);
    frame->SetColor(Color::FromBytes(16, 20, 30));
    // The source is stored in a member so that it lives on after this method, while the list keeps
    // using it for its 1000 entries.
    _list = &AddTextList(*frame, _listSource, 1000);
}

}  // namespace App

#pragma once
// The widget demo: one screen with every kind of widget the game's screens are built from,
// for a person to look at in a window and for tests to drive headless. It is a scene
// component, found like the game's screens through a static Get.
#include <memory>
#include <string>

#include "platform/app/Component.h"
#include "platform/ui/ListCell.h"
#include "platform/ui/RecyclingList.h"

namespace Platform {
class Dropdown;
class Node;
class PushButton;
class Scene;
class Slider;
class Text;
}  // namespace Platform

namespace App {

// A data source of numbered one-line text cells ("Entry 1", ...), each 80 units high.
class TextListSource final : public Platform::RecyclingListDataSource {
public:
    TextListSource(Platform::RecyclingList& list, int count);
    ~TextListSource() override;

    int GetNumberOfCells() override { return _count; }
    float GetCellViewSize(int) override { return 80.0f; }
    Platform::ListCell* GetCellView(int dataIndex, int cellIndex) override;

private:
    Platform::RecyclingList& _list;
    int _count;
    std::unique_ptr<Platform::ListCell> _template;
};

// A recycling list of text cells filling its parent, loaded and scrolled to the top.
Platform::RecyclingList& AddTextList(Platform::Node& parent,
                                     std::unique_ptr<TextListSource>& source, int count);

class DemoUi final : public Platform::Component {
public:
    // Builds the screen in the scene's main layer and registers itself with the scene.
    explicit DemoUi(Platform::Scene& scene);
    ~DemoUi() override;

    static DemoUi& Get();

    int Clicks() const { return _clicks; }
    Platform::Node& Screen() const { return *_screen; }
    Platform::PushButton& Button() const { return *_button; }
    Platform::Slider& Slider() const { return *_slider; }
    Platform::Dropdown& GetDropdown() const { return *_dropdown; }
    Platform::RecyclingList& List() const { return *_list; }
    // The number of times the back key reached the demo.
    int BackPresses() const { return _backPresses; }

private:
    void BuildPictures(Platform::Node& screen);
    void BuildTexts(Platform::Node& screen);
    void BuildControls(Platform::Node& screen);
    void BuildScrollView(Platform::Node& screen);
    void BuildList(Platform::Node& screen);

    Platform::Scene& _scene;
    Platform::Node* _screen = nullptr;
    Platform::PushButton* _button = nullptr;
    Platform::Text* _buttonLabel = nullptr;
    Platform::Slider* _slider = nullptr;
    Platform::Text* _sliderLabel = nullptr;
    Platform::Dropdown* _dropdown = nullptr;
    Platform::Text* _dropdownLabel = nullptr;
    Platform::RecyclingList* _list = nullptr;
    Platform::Text* _backLabel = nullptr;
    std::unique_ptr<TextListSource> _listSource;
    int _clicks = 0;
    int _backPresses = 0;
    int _backListener = 0;

    static inline Platform::CachedComponent<DemoUi> _component;
};

}  // namespace App

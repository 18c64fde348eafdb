#pragma once
// A headless scene (with its tween manager) and fresh registries and services: what every
// test of the presentation services starts from.
#include "platform/core/ServiceSlot.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/LayoutValues.h"
#include "presentation/CommonData.h"
#include "support/SceneDriver.h"
#include "tables/Table.h"

namespace Platform::Testing {

struct FreshRegistries {
    FreshRegistries() {
        Platform::ResetServicesForTests();
        Platform::LayoutValues::ResetForTests();
        ::Table::ResetForTests();
        Corvane::Utility::CommonData::defaultFont = "Fonts/NotoSans-Bold";
    }
    ~FreshRegistries() {
        Platform::ResetServicesForTests();
        Platform::LayoutValues::ResetForTests();
        ::Table::ResetForTests();
    }
};

struct UiTestScene {
    FreshRegistries registries;
    Platform::Testing::SceneDriver driver;
    Platform::TweenManager& tweens = driver.Scene().Tweens();

    Platform::Scene& Scene() { return driver.Scene(); }
};

inline void AddUiString(std::int32_t code, std::string content) {
    ::Language record;
    record.num = code;
    record.content = std::move(content);
    ::Table::Language.Add(code, std::move(record));
}

}  // namespace Platform::Testing

#pragma once
// The layout values a designer tunes without a rebuild (sizes, paddings, spacings, delays,
// colours): one JSON file, "Layout/values.json" in the asset directory, read at start. Code
// asks for a value by key with its default beside it, so a missing file or key changes
// nothing. Keys are paths through nested objects: "Panel.list.spacing" reads
// {"Panel": {"list": {"spacing": 12}}}.
//
// Value forms: numbers; colours as [r, g, b, a] from 0 to 1 (a optional) or "#RRGGBB" /
// "#RRGGBBAA"; vectors as [x, y]; strings. A value of the wrong form is reported once to the
// log and its default used.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

namespace Platform {

class LayoutValues {
public:
    static constexpr const char* FileName = "Layout/values.json";

    // Reads the file below AssetDirectory::Root(); returns whether it was there and sound. A
    // file that cannot be parsed is reported and leaves every value at its default.
    static bool Load();
    static bool LoadFile(const std::filesystem::path& path);
    static bool LoadText(std::string_view jsonText);

    static float Float(std::string_view key, float fallback);
    static int Int(std::string_view key, int fallback);
    static Platform::Color Color(std::string_view key, Platform::Color fallback);
    static Vec2 Vector(std::string_view key, Vec2 fallback);
    static std::string String(std::string_view key, std::string_view fallback);
    static bool Has(std::string_view key);
    // The value at a key path as the file gives it, or null: for prefabs, whose "@key"
    // references read the same values as code does.
    static const nlohmann::json* Find(std::string_view key);
    // Counts the loads and test changes, so that what was made from the values (a parsed
    // prefab) knows when to be made again.
    static unsigned Generation();

    // The value forms, shared with the prefabs' own values.
    static bool ParseColor(const nlohmann::json& value, Platform::Color& color);
    static bool ParseVector(const nlohmann::json& value, Vec2& vector);

    // Test-only: sets one value as if the file had it, and forgets every value.
    static void SetForTests(std::string_view key, nlohmann::json value);
    static void ResetForTests();

private:
    static const nlohmann::json* Lookup(std::string_view key);
    static void ReportWrongForm(std::string_view key, const char* expected);
};

}  // namespace Platform

/*
 * Runs the prefab checker on folders written afresh for each test and compares its count and its
 * messages. SetUp lays down a sound values file, one picture and one font; the test adds prefabs
 * or overwrites the values, and Run passes the paths to Check. Install is tested apart from that,
 * as a copy from one folder to another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PrefabCheck.h"
#include "platform/resources/TempAssets.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

class PrefabCheckTest : public testing::Test {
protected:
    // Must stay the first member: the paths below are built from it in declaration order.
    Platform::Testing::TempDirectory dir{"prefabcheck"};
    fs::path prefabs = dir / "Prefabs";
    fs::path assets = dir / "assets";
    fs::path values = dir / "assets/Layout/values.json";

    void SetUp() override {
        Write(values, R"({"Palette": {"gold": "#FFC66B"}, "Type": {"message": 44}})");
        Platform::Testing::TempAssets::WritePng(assets / "Images/UI/Frame.png", 8, 8);
        Write(assets / "Fonts/NotoSans-Bold.json", "{}");
    }
    // These calls reset state held outside the fixture, which would otherwise carry over into the
    // next test in the same process.
    void TearDown() override {
        Platform::LayoutValues::ResetForTests();
        Platform::Prefab::ClearCache();
    }

    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Without assets the option stays nullopt, which turns the picture and font lookups off.
    PrefabCheck::Result Run(bool withAssets = true) {
        PrefabCheck::Options options{prefabs, values, std::nullopt};
        if (withAssets) options.assets = assets;
        return PrefabCheck::Check(options);
    }
};

TEST_F(PrefabCheckTest, SoundPrefabsInNestedFoldersPass) {
    Write(prefabs / "Chat/Cell.json", R"({"type": "Image", "sprite": "Images/UI/Frame",
        "color": "@Palette.gold", "children": [
          {"type": "Text", "font": "Fonts/NotoSans-Bold", "fontSize": "@Type.message"}]})");
    Write(prefabs / "Popup.json", R"({"type": "Node"})");
    Write(prefabs / "README.md", "not a prefab");
    const auto result = Run();
    // Cell.json in its subfolder and Popup.json count; README.md does not.
    EXPECT_EQ(result.checked, 2);
    // The message is evaluated only on failure, when the list has a front element.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
}

TEST_F(PrefabCheckTest, EveryBrokenFileIsReportedWithItsPathNodeAndKey) {
    // Keys are case-sensitive: "fontsize" is unknown although "fontSize" is accepted for a Text.
    Write(prefabs / "A.json", R"({"type": "Node", "name": "A", "children": [
        {"type": "Text", "name": "Label", "fontsize": 3}]})");
    Write(prefabs / "B.json", R"({"type": "Text", "name": "B", "color": "@Palette.golden"})");
    Write(prefabs / "C.json", R"({"type": "Node"})");
    const auto result = Run();
    // Broken files count as checked too, and A's error does not keep B and C from being read.
    EXPECT_EQ(result.checked, 3);
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(result.errors[0],
              (prefabs / "A.json").string() + ": A/Label: fontsize: unknown key for a Text");
    EXPECT_EQ(result.errors[1], (prefabs / "B.json").string() +
                                    ": B: color: unknown value \"@Palette.golden\" (not in "
                                    "Layout/values.json)");
}

TEST_F(PrefabCheckTest, PicturesAndFontsMustBeInTheAssets) {
    // Sprites and fonts are named without an extension, as with Images/UI/Frame for the Frame.png
    // from SetUp.
    Write(prefabs / "A.json", R"({"type": "Image", "name": "A", "sprite": "Images/UI/Gone"})");
    Write(prefabs / "B.json", R"({"type": "Text", "name": "B", "font": "Fonts/Missing"})");
    const auto result = Run();
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_NE(result.errors[0].find(": A: sprite: no picture \"Images/UI/Gone\" in the assets"),
              std::string::npos);
    EXPECT_NE(result.errors[1].find(": B: font: no font \"Fonts/Missing\" in the assets"),
              std::string::npos);
    // The same two prefabs pass once no assets folder is given.
    EXPECT_TRUE(Run(false).errors.empty());
}

TEST_F(PrefabCheckTest, TheValuesFileMustBeSoundAndPlain) {
    // Palette.gold exists, so the error is about using a reference here at all, not about a
    // missing target.
    Write(values, R"({"Palette": {"gold": "#FFC66B", "accent": "@Palette.gold"}})");
    auto result = Run();
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find(": Palette.accent: \"@Palette.gold\": values in the values "
                                    "file are plain values"),
              std::string::npos);
    Write(values, "[1, 2]");
    // TearDown has not run since the first call, so this holds only if Check reads the values file
    // anew each time.
    result = Run();
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("not a JSON object"), std::string::npos);
}

TEST_F(PrefabCheckTest, InstallCopiesThePrefabsAndRemovesOnesNoLongerThere) {
    Write(prefabs / "Chat/Cell.json", R"({"type": "Node"})");
    const fs::path target = assets / "Layout/Prefabs";
    // Old.json is only in the target, so it stands for a prefab deleted from the source since an
    // earlier install.
    Write(target / "Chat/Old.json", "{}");
    PrefabCheck::Install(prefabs, target);
    EXPECT_TRUE(fs::exists(target / "Chat/Cell.json"));
    EXPECT_FALSE(fs::exists(target / "Chat/Old.json"));
    std::ifstream in(target / "Chat/Cell.json");
    // The empty braces are the end-of-stream iterator, so the whole file is compared with what was
    // written.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"type": "Node"})");
}

}  // namespace

/*
 * Checks that names which could lead out of the asset root are refused, and that a file is read
 * whole through a request that is either waited for or already done on return. The root and the
 * read mode are set through static calls, so they last beyond the test that sets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/AssetDirectory.h"
#include "support/TempDirectory.h"

using Platform::AssetDirectory;

TEST(AssetDirectory, RefusesNamesThatCouldLeaveTheDirectory) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Two dots are refused only as a whole path segment, so "a..b" passes. The explicit length of
    // 10 keeps the zero byte in its name; without it the string would end at "Images/a", a good
    // name.
    const Case cases[] = {
        {"Images/Thumbnails/Anna", true},
        {"Sounds/click.ogg", true},
        {"a..b/c", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"Images/../../x", false},
        {"Images/..", false},
        {"Images\\x", false},
        {std::string("Images/a\0b", 10), false},
        {"C:/Windows", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetDirectory::IsSafeName(c.name), c.safe) << c.name;
        EXPECT_EQ(AssetDirectory::Resolve(c.name).has_value(), c.safe) << c.name;
    }
}

TEST(AssetDirectory, ReadsWholeFilesAsynchronously) {
    const Platform::Testing::TempDirectory temp("assetdir");
    const std::filesystem::path& dir = temp.Path();
    { std::ofstream(dir / "x.bytes", std::ios::binary) << std::string("ab\0cd", 5); }
    // The stream above was a temporary, so its five bytes are already written out and the file
    // closed.
    AssetDirectory::SetRoot(dir);
    EXPECT_EQ(AssetDirectory::RootWithSlash(), dir.string() + "/");

    auto read = AssetDirectory::ReadAsync(dir / "x.bytes");
    read->Wait();
    ASSERT_TRUE(read->IsDone());
    EXPECT_TRUE(read->Succeeded());
    EXPECT_EQ(read->Bytes(), (std::vector<std::uint8_t>{'a', 'b', 0, 'c', 'd'}));

    auto missing = AssetDirectory::ReadAsync(dir / "none.bytes");
    missing->Wait();
    // A failed read still counts as done, so callers must ask Succeeded before using the bytes.
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_TRUE(missing->Bytes().empty());
}

TEST(AssetDirectory, ReadsCanCompleteAtOnceForHeadlessRuns) {
    const Platform::Testing::TempDirectory temp("assetdir");
    const std::filesystem::path& dir = temp.Path();
    { std::ofstream(dir / "y.bytes", std::ios::binary) << "xyz"; }
    AssetDirectory::SetReadsCompleteAtOnce(true);
    auto read = AssetDirectory::ReadAsync(dir / "y.bytes");
    // Switched back before the checks, so other tests keep reading asynchronously.
    AssetDirectory::SetReadsCompleteAtOnce(false);
    EXPECT_TRUE(read->IsDone());  // no wait: done when ReadAsync returns
    EXPECT_EQ(read->Bytes().size(), 3u);
}

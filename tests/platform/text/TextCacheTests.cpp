#include "platform/text/TextCache.h"

#include <gtest/gtest.h>

#include <string>

using Platform::TextCache;

TEST(TextCache, EvictsTheLeastRecentlyUsedByCountAndByCost) {
    TextCache<int> cache(3, 100);
    cache.Store("a", 1, 10);
    cache.Store("b", 2, 10);
    cache.Store("c", 3, 10);
    ASSERT_NE(cache.Find("a"), nullptr);  // "b" is now the oldest
    cache.Store("d", 4, 10);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(cache.Cost(), 30u);

    // Replacing a key counts its new cost only.
    cache.Store("a", 5, 40);
    EXPECT_EQ(cache.Cost(), 60u);
    EXPECT_EQ(*cache.Find("a"), 5);

    // Over the budget the oldest go first; the newest stays even when it alone is too dear.
    cache.Store("e", 6, 50);
    EXPECT_EQ(cache.Find("c"), nullptr);
    EXPECT_NE(cache.Find("d"), nullptr);  // the budget is a bound, reached exactly
    EXPECT_EQ(cache.Cost(), 100u);
    const int& kept = cache.Store("huge", 7, 500);
    EXPECT_EQ(kept, 7);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Cost(), 500u);

    cache.SetCapacity(0);
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Cost(), 0u);
}

TEST(TextCache, KeysTellEveryInputApart) {
    Platform::TextStyle style;
    auto base = Platform::TextCacheKey("ab", style, 100, 0, 1, "en");
    auto other = style;
    other.lineSpacing = 1.5f;
    EXPECT_NE(Platform::TextCacheKey("ab", other, 100, 0, 1, "en"), base);
    other = style;
    other.richText = false;
    EXPECT_NE(Platform::TextCacheKey("ab", other, 100, 0, 1, "en"), base);
    other = style;
    other.color.a = 10.0f / 255.0f;
    EXPECT_NE(Platform::TextCacheKey("ab", other, 100, 0, 1, "en"), base);
    EXPECT_NE(Platform::TextCacheKey("ab", style, 100, 1, 1, "en"), base);
    EXPECT_NE(Platform::TextCacheKey("ab", style, 100, 0, 2, "en"), base);
    EXPECT_NE(Platform::TextCacheKey("ab", style, 100, 0, 1, "ko"), base);
    // Lengths are part of the key, so text and font cannot trade characters.
    auto moved = style;
    moved.font = "b" + style.font;
    EXPECT_NE(Platform::TextCacheKey("a", moved, 100, 0, 1, "en"), base);
}

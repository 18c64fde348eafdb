/*
 * Checks the easing curves against a table of values at 0, a quarter, a half and 1, then the
 * default curve and the clamping of input outside that range.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/tween/Ease.h"

namespace Platform {
namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float at0;
    float atQuarter;
    float atHalf;
    float at1;
};

// The quarter column tells the in-out curves from a straight line, which the half cannot.
const EaseCase cases[] = {
    {"Linear", Ease::Linear, 0, 0.25f, 0.5f, 1},
    {"InQuad", Ease::InQuad, 0, 0.0625f, 0.25f, 1},
    {"OutQuad", Ease::OutQuad, 0, 0.4375f, 0.75f, 1},
    {"InOutQuad", Ease::InOutQuad, 0, 0.125f, 0.5f, 1},
    {"InCubic", Ease::InCubic, 0, 0.015625f, 0.125f, 1},
    {"OutCubic", Ease::OutCubic, 0, 0.578125f, 0.875f, 1},
    {"InOutCubic", Ease::InOutCubic, 0, 0.0625f, 0.5f, 1},
    {"InExpo", Ease::InExpo, 0, 0.0055243f, 0.03125f, 1},
    {"OutExpo", Ease::OutExpo, 0, 0.8232233f, 0.96875f, 1},
    {"InOutExpo", Ease::InOutExpo, 0, 0.015625f, 0.5f, 1},
};

// Shows the curve's name in failure messages instead of raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndPassesThroughItsCurve) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly, the middle within a tolerance. InExpo shows why 0 matters:
    // 2^(10 * (0.25 - 1)) = 2^-7.5 gives the table's 0.0055243, but the same formula at 0 gives
    // 2^-10, not 0.
    EXPECT_EQ(EaseValue(c.ease, 0), c.at0);
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.atQuarter, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-6f);
    // Exactly 1, so that a finished tween sits on its end value.
    EXPECT_EQ(EaseValue(c.ease, 1), c.at1);
}

// The name becomes part of the test's name, so it must be unique and hold just letters and digits.
INSTANTIATE_TEST_SUITE_P(Eases, EaseTable, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, DefaultIsOutQuadAndInputOutsideTheRangeIsClamped) {
    EXPECT_EQ(Ease::Default, Ease::OutQuad);
    // Unclamped, cubing 1.5 would give 3.375.
    EXPECT_EQ(EaseValue(Ease::OutCubic, -0.5f), 0);
    EXPECT_EQ(EaseValue(Ease::InCubic, 1.5f), 1);
}

}  // namespace
}  // namespace Platform

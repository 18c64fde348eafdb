/*
 * Checks that a ServiceSlot hands out the object set last, throws its own message when empty, and
 * lets go only of the object it holds at the time. The slot keeps a reference to objects that live
 * in the test bodies, and one static slot serves the whole fixture. TearDown therefore empties it
 * after each test, or the next one would find a pointer to a dead local.
 */
#include "platform/core/ServiceSlot.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform {
namespace {

struct Chime {
    virtual ~Chime() = default;
    virtual int Ring() { return 1; }
};

struct LoudChime : Chime {
    int Ring() override { return 2; }
};

class ServiceSlotTest : public ::testing::Test {
protected:
    void TearDown() override { ResetServicesForTests(); }

    static inline ServiceSlot<Chime> chime{"No chime is plugged in"};
};

TEST_F(ServiceSlotTest, AnEmptySlotSaysWhatIsMissingAndFindsNothing) {
    EXPECT_EQ(chime.Find(), nullptr);
    try {
        chime.Get();
        // Reached only when Get returns instead of throwing; without it a silent Get would let the
        // test pass.
        FAIL() << "an empty slot has nothing to give";
    } catch (const NullReference& e) {
        EXPECT_EQ(std::string(e.what()), "No chime is plugged in");
    }
}

TEST_F(ServiceSlotTest, GetAndFindGiveWhatWasPluggedInLastWithoutOwningIt) {
    Chime plain;
    LoudChime loud;
    chime.Set(plain);
    EXPECT_EQ(&chime.Get(), &plain);
    chime.Set(loud);
    EXPECT_EQ(chime.Get().Ring(), 2);
    EXPECT_EQ(chime.Find(), &loud);
}

TEST_F(ServiceSlotTest, AnOwnerThatGoesReleasesOnlyItself) {
    Chime first;
    Chime second;
    chime.Set(first);
    chime.Set(second);
    chime.Release(first);  // the first owner goes after the second took over
    EXPECT_EQ(chime.Find(), &second);
    chime.Release(second);
    EXPECT_EQ(chime.Find(), nullptr);
}

TEST_F(ServiceSlotTest, OneResetEmptiesEverySlot) {
    // A slot made inside the test is emptied as well, so the reset is not tied to the static one.
    ServiceSlot<Chime> other{"No other chime"};
    Chime a;
    Chime b;
    chime.Set(a);
    other.Set(b);
    ResetServicesForTests();
    EXPECT_EQ(chime.Find(), nullptr);
    EXPECT_EQ(other.Find(), nullptr);
}

}  // namespace
}  // namespace Platform

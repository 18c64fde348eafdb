#pragma once
// Tests run under the game's identity (its name, the marks its files carry), as the program
// does after main has set it: they check those names and bytes. Including this header in any
// file of a test program sets it before each of its tests.
#include <gtest/gtest.h>

#include "app/Identity.h"
#include "platform/device/AppIdentity.h"

namespace Platform::Testing {

class GameIdentity : public ::testing::Environment {
public:
    void SetUp() override { Platform::AppIdentity::Set(App::Identity()); }
};

inline ::testing::Environment* const gameIdentity =
    ::testing::AddGlobalTestEnvironment(new GameIdentity);

}  // namespace Platform::Testing

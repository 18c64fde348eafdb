/*
 * Checks which of two addresses StorePage::Open chooses: the app address if the desktop can open
 * it, otherwise the web address, and an empty string if neither will do. The fixture puts a small
 * script in place of the link opener, and the script writes the address it receives to a file.
 * Opened reads that file, so a test can compare what Open returned with what was really passed on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/device/Device.h"
#include "platform/device/StorePage.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using Platform::StorePage;

class StorePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            std::ofstream script(recorder);
            // Writing to ".part" and renaming it means that Opened can never read a half-written
            // record.
            script << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << record.string() << ".part'\n"
                   << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
        }
        fs::permissions(recorder, fs::perms::owner_all);
        Platform::Device::SetUrlOpenerForTests(recorder.string());
    }
    // The opener is a setting of the whole process and would otherwise keep naming a script that
    // is deleted with the directory.
    void TearDown() override { Platform::Device::SetUrlOpenerForTests("xdg-open"); }

    // Waits up to 5 seconds, because the script runs in its own process. If no record appears, the
    // line stays empty and the comparison in the test fails.
    std::string Opened() {
        for (int i = 0; i < 500 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::string line;
        std::getline(in, line);
        return line;
    }

    // Must stay ahead of recorder and record: members are initialised in the order of declaration,
    // and both paths are built from it.
    Platform::Testing::ScratchDirectory dir;
    fs::path recorder = dir / "opener";
    fs::path record = dir / "record";
};

TEST_F(StorePageTest, AStoreAppAddressHasNoHandlerOnADesktopSoTheWebPageOpens) {
    const std::string web = "https://play.google.com/store/apps/details?id=com.corvane.lanternfall";
    EXPECT_EQ(StorePage::Open("market://details?id=com.corvane.lanternfall", web), web);
    EXPECT_EQ(Opened(), web);
}

TEST_F(StorePageTest, AnAddressTheDesktopCanOpenIsOpenedItself) {
    const std::string app = "https://apps.example.org/lanternfall";
    EXPECT_EQ(StorePage::Open(app, "https://example.org/other"), app);
    EXPECT_EQ(Opened(), app);
}

TEST_F(StorePageTest, NothingOpensWhenNeitherAddressCan) {
    EXPECT_EQ(StorePage::Open("market://details?id=x", "file:///etc/passwd"), "");
}

}  // namespace

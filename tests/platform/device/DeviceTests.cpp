/*
 * Checks what Device tells about the system and the player, namely locale, date, identifier and
 * names, and how it opens links, escapes text and draws random numbers. Much of this rests on
 * state of the whole process, such as environment variables, a fixed date, the remembered
 * identifier and the random seed, so the order of calls within a test matters. Forgetting the
 * remembered identifier plays the part of a new run, which then has only the stored file to go by.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "platform/device/AppIdentity.h"
#include "platform/device/Device.h"
#include "support/FileSystemFaults.h"
#include "support/GameIdentity.h"
#include "support/ScratchDirectory.h"

using namespace Platform;
namespace fs = std::filesystem;

TEST(Device, ParsesLocaleNames) {
    struct Case {
        const char* name;
        const char* language;
        const char* region;
        const char* script;
    };
    // An encoding after the dot and a modifier after the @ are dropped, and letter case is put
    // right, so JA_jp gives ja and JP. Chinese gets its script from the region, Hant for TW and HK
    // and Hans for CN, unless the name states one as zh_Hant_SG does; plain zh gets none. Names
    // without a language, such as C or 1234, leave all three fields empty.
    const Case cases[] = {
        {"ko_KR.UTF-8", "ko", "KR", ""},
        {"pt_BR", "pt", "BR", ""},
        {"fr_FR@euro", "fr", "FR", ""},
        {"zh_TW.UTF-8", "zh", "TW", "Hant"},
        {"zh_HK", "zh", "HK", "Hant"},
        {"zh_CN.GB18030", "zh", "CN", "Hans"},
        {"zh", "zh", "", ""},
        {"zh_Hant_SG", "zh", "SG", "Hant"},
        {"en-US", "en", "US", ""},
        {"JA_jp", "ja", "JP", ""},
        {"C", "", "", ""},
        {"C.UTF-8", "", "", ""},
        {"POSIX", "", "", ""},
        {"", "", "", ""},
        {"1234", "", "", ""},
    };
    for (const Case& c : cases) {
        const SystemLocale locale = Device::ParseLocale(c.name);
        EXPECT_EQ(locale.language, c.language) << c.name;
        EXPECT_EQ(locale.region, c.region) << c.name;
        EXPECT_EQ(locale.script, c.script) << c.name;
    }
}

TEST(Device, SystemLanguageTakesTheFirstSetVariable) {
    setenv("LANG", "ru_RU.UTF-8", 1);
    // An empty variable is passed over like an unset one, so LANG decides here. Once filled,
    // LC_MESSAGES goes before LANG, and LC_ALL before both.
    setenv("LC_MESSAGES", "", 1);
    unsetenv("LC_ALL");
    EXPECT_EQ(Device::SystemLanguage().language, "ru");
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Device::SystemLanguage().language, "ja");
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(Device::SystemLanguage().script, "Hant");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(Device::SystemLanguage().language, "");
}

TEST(Device, TodayIsTheLocalDateUnlessFixed) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const LocalDate today = Device::Today();
    // Allow for midnight passing between the two reads.
    if (today.day == local.tm_mday) {
        // tm_mon counts from 0 and tm_year from 1900, so February 2026 is stored as 1 and 126.
        EXPECT_EQ(today.month, local.tm_mon + 1);
        EXPECT_EQ(today.year, local.tm_year + 1900);
    }
    Device::SetTodayForTests(LocalDate{2026, 2, 5});
    EXPECT_EQ(Device::Today().day, 5);
    Device::SetTodayForTests(std::nullopt);
    // The real day may also be the 5th, so nothing stricter than a possible day can be expected
    // once the fixed date is gone.
    EXPECT_GE(Device::Today().day, 1);
}

TEST(Device, IdentifierIsKeptAcrossRunsAndRemadeWhenDamaged) {
    Platform::Testing::ScratchDirectory dir;
    // An identifier remembered from an earlier test would be returned without anything being
    // stored in this directory.
    Device::ForgetIdentifierForTests();
    const std::string first = Device::Identifier();
    EXPECT_EQ(first.size(), 32u);
    Device::ForgetIdentifierForTests();  // as a new run would
    EXPECT_EQ(Device::Identifier(), first);
    std::ofstream(dir / "device-id") << "not an identifier";
    Device::ForgetIdentifierForTests();
    const std::string remade = Device::Identifier();
    EXPECT_NE(remade, first);
    EXPECT_EQ(remade.size(), 32u);
    // Shows that the new identifier was stored and not merely used for the current run.
    Device::ForgetIdentifierForTests();
    EXPECT_EQ(Device::Identifier(), remade);
    // The file starts with a valid identifier, so a reader that looked only at the first 32
    // characters or trimmed blanks would accept it.
    std::ofstream(dir / "device-id") << first << std::string(5000, ' ');  // too long to be one
    Device::ForgetIdentifierForTests();
    const std::string again = Device::Identifier();
    EXPECT_NE(again, first);
    Device::ForgetIdentifierForTests();
    EXPECT_EQ(Device::Identifier(), again);
}

// The preferences are signed under a key made from the identifier: a read that merely failed
// must not replace it, or every preference would read as its default from then on.
TEST(Device, AFailedReadOfTheIdentifierDoesNotReplaceIt) {
    Platform::Testing::ScratchDirectory dir;
    Device::ForgetIdentifierForTests();
    const std::string stored = Device::Identifier();
    // Forgotten in the parent before the child starts, so that neither the child nor the last
    // check below can answer from memory.
    Device::ForgetIdentifierForTests();
    const std::string report = Platform::Testing::InChildWhere(
        {{SYS_read, EIO, Platform::Testing::NextDescriptor()}}, [&] {
            // With the read failing, the caller still gets a well-formed identifier of 32
            // characters, but a different one that serves this run only. The empty string reports
            // success.
            const std::string forThisRun = Device::Identifier();
            return forThisRun.size() == 32 && forThisRun != stored ? "" : "no identifier";
        });
    EXPECT_EQ(report, "");
    // This reads the file again and shows that the child did not write its temporary identifier
    // over the stored one.
    EXPECT_EQ(Device::Identifier(), stored);
}

TEST(Device, DescribesTheMachine) {
    EXPECT_FALSE(Device::Model().empty());
    EXPECT_FALSE(Device::Name().empty());
    EXPECT_NE(Device::OperatingSystem().find("Linux"), std::string::npos);
    EXPECT_EQ(Device::AppVersion(), "0.1.0");
}

TEST(Device, OpensOnlyWebAndMailLinksAndPassesThemAsOneArgument) {
    Platform::Testing::ScratchDirectory dir;
    const fs::path recorder = dir / "opener";
    const fs::path record = dir / "record";
    {
        // The inner scope closes the script before it is used: its text must be on disk, and Linux
        // refuses to execute a file that is still open for writing.
        std::ofstream script(recorder);
        // Records the number of arguments and the first argument on a line each. The output goes
        // to a ".part" file that is then renamed, so the record appears only when complete and the
        // wait below can go by its existence alone.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".part'\n"
               << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
    }
    fs::permissions(recorder, fs::perms::owner_all);
    Device::SetUrlOpenerForTests(recorder.string());

    // A shell would split this address at the blank, run the command in $( ) and end at the
    // semicolon. The file "pwned" would give that away.
    const std::string url = "https://example.com/a b?q=$(touch " + (dir / "pwned").string() + ");x";
    ASSERT_TRUE(Device::OpenUrl(url));
    // The opener is a process of its own, so its record may come later; this waits up to 500 * 10
    // ms, or 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record);
    std::string count, received;
    std::getline(in, count);
    std::getline(in, received);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(received, url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));

    // Besides other schemes this covers text that a program would take for an option, an empty
    // string, and a web address with a line break in it.
    for (const char* refused : {"file:///etc/passwd", "-help", "javascript:alert(1)", "",
                                "https://a\nb", "steam://run/1"}) {
        EXPECT_FALSE(Device::OpenUrl(refused)) << refused;
    }
    // The scheme is compared without regard to letter case.
    EXPECT_TRUE(Device::IsOpenableUrl("MAILTO:support@example.com"));
    Device::SetUrlOpenerForTests(dir / "no-such-program");
    // An allowed address still yields false when the opener cannot be started.
    EXPECT_FALSE(Device::OpenUrl("https://example.com"));
}

// Letters, digits and the signs - _ . ~ pass unchanged, and other bytes become a percent sign with
// two uppercase hex digits. The work is done by byte, so é, which is two bytes in UTF-8, gives two
// escapes.
TEST(Device, EscapesUrlsWithPercentTwentyForBlanks) {
    EXPECT_EQ(Device::EscapeUrl("Pixel 7"), "Pixel%207");
    EXPECT_EQ(Device::EscapeUrl("a-b_c.d~e"), "a-b_c.d~e");
    EXPECT_EQ(Device::EscapeUrl("\n*+&=/"), "%0A%2A%2B%26%3D%2F");
    EXPECT_EQ(Device::EscapeUrl("é"), "%C3%A9");
}

TEST(Device, RandomRangeStaysInsideAndCoversItsRange) {
    Device::SeedRandom(42);
    std::set<int> seen;
    // The upper bound is excluded, so 0 to 4 can give four values. In 2000 draws a missing one is
    // practically impossible, and the fixed seed makes the sequence repeatable.
    for (int i = 0; i < 2000; ++i) {
        const int r = Device::RandomRange(0, 4);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 4);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Device::RandomRange(3, 4), 3);
    // Equal bounds leave no value below the upper one; the bound itself is returned.
    EXPECT_EQ(Device::RandomRange(5, 5), 5);
    Device::SeedRandom(7);
    const int a = Device::RandomRange(0, 1000000);
    Device::SeedRandom(7);
    EXPECT_EQ(Device::RandomRange(0, 1000000), a);
}

TEST(Device, TheAppIdentifierIsTheProgramsName) {
    EXPECT_EQ(Device::AppIdentifier(), "lanternfall");
    AppIdentity other;
    other.name = "Other Game";
    AppIdentity::Set(other);
    EXPECT_EQ(Device::AppIdentifier(), "Other Game");
    // The prefix is the name in capitals, with the blank turned into an underscore and another one
    // added at the end.
    EXPECT_EQ(other.EnvironmentPrefix(), "OTHER_GAME_");
    // The identity belongs to the whole process, so the game's own one is put back for the tests
    // that follow.
    AppIdentity::Set(App::Identity());
}

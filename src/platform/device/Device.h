#pragma once
// Facts about the device and the system the game runs on, and the few things it asks of the
// system (open a link, a random number).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The system's language as the locale names it: ISO 639 language in lower case ("pt"), ISO 3166
// region in upper case ("BR", may be empty) and the script where it can be told ("Hant" for
// Traditional Chinese, "Hans" for Simplified, else empty). An unset or "C" locale gives an
// empty language.
struct SystemLocale {
    std::string language;
    std::string region;
    std::string script;
};

struct LocalDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // day of the month, 1 to 31
};

class Device {
public:
    // From LC_ALL, LC_MESSAGES and LANG, the first one set, as the C library chooses.
    static SystemLocale SystemLanguage();
    // Parses a POSIX locale name such as "zh_TW.UTF-8" or "pt_BR@euro".
    static SystemLocale ParseLocale(std::string_view name);

    static LocalDate Today();
    // Tests fix the date; nullopt returns to the system clock.
    static void SetTodayForTests(std::optional<LocalDate> date);

    static std::string Model();            // the machine's product name, else "PC"
    static std::string Name();             // the host name the player gave the machine
    static std::string OperatingSystem();  // e.g. "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0)"
    static std::string AppVersion();       // the program's version, e.g. "0.1.0"
    static std::string AppIdentifier();    // the program's name (AppIdentity)

    // A random identifier made on first use and kept in the data directory, so it stays the
    // same across runs: 32 lower-case hexadecimal digits.
    static std::string Identifier();
    static void ForgetIdentifierForTests();

    // Opens a web or mail link with the desktop's handler (xdg-open), without waiting for it.
    // Only http, https and mailto links are passed on: links come from downloaded catalogues,
    // and a file: or custom-scheme link could start anything. The link goes to the handler as
    // one argument, never through a shell. Returns whether the handler was started.
    static bool OpenUrl(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    // The program used in place of xdg-open; tests point it at a recorder.
    static void SetUrlOpenerForTests(std::string program);

    // Percent-encodes everything but the unreserved characters of RFC 3986 (a blank is "%20").
    static std::string EscapeUrl(std::string_view text);

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int RandomRange(int minInclusive, int maxExclusive);
    static void SeedRandom(std::uint64_t seed);
};

}  // namespace Platform

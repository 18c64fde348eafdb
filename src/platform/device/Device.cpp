/*
 * Answers questions about the machine from environment variables, system files and system calls,
 * with a fallback when a source is missing, so callers get a usable value and no exception for an
 * absent file. Locale names pass through ParseLocale, whether they come from the environment or
 * straight from a caller. OpenUrl checks each link with IsOpenableUrl before starting another
 * program. The fixed date, the opener program and the random generator are process-wide state
 * behind small accessor functions, changed by the setters and SeedRandom without a lock.
 */
#include "platform/device/Device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "platform/device/AppIdentity.h"

extern char** environ;

namespace Platform {
namespace {

std::optional<LocalDate>& FixedToday() {
    static std::optional<LocalDate> date;
    return date;
}

std::string& UrlOpener() {
    static std::string program = "xdg-open";
    return program;
}

// Seeded from the system on first use, then shared by all RandomRange calls. Drawing a number
// changes the generator, so calls must not overlap between threads.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters: passing a negative char to tolower is undefined, and
    // bytes above 0x7f are negative where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// An empty text counts as not alphabetic, which lets ParseLocale reject a name such as "_BR",
// whose first part is empty.
bool IsAlpha(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
}

std::string Trim(std::string text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// A file that cannot be opened leaves the line empty, so callers test for an empty text and need
// no separate error path.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

std::string OsReleaseName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 can match only at the start, so this is a prefix test. The prefix
        // is 12 characters long, hence substr(12) below.
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string value = line.substr(12);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) {
            value = value.substr(1, value.size() - 2);
        }
        return value;
    }
    return {};
}

// Which script a Chinese locale's region implies.
std::string ChineseScriptFor(const std::string& region) {
    if (region == "TW" || region == "HK" || region == "MO") return "Hant";
    if (region == "CN" || region == "SG" || region == "MY") return "Hans";
    return {};
}

}  // namespace

// "zh_TW.UTF-8" is cut to "zh_TW", split into "zh" and "TW", and ends as language "zh", region
// "TW", script "Hant". A name without a usable language gives an all-empty result.
SystemLocale Device::ParseLocale(std::string_view name) {
    SystemLocale locale;
    // find returns npos, the largest value, for a missing mark, so the minimum is the earlier of
    // the two, or the whole name when neither occurs.
    name = name.substr(0, std::min(name.find('.'), name.find('@')));
    if (name.empty() || name == "C" || name == "POSIX") return locale;
    std::vector<std::string_view> parts;
    while (!name.empty()) {
        const std::size_t cut = name.find_first_of("_-");
        parts.push_back(name.substr(0, cut));
        name = cut == std::string_view::npos ? std::string_view{} : name.substr(cut + 1);
    }
    if (!IsAlpha(parts[0])) return locale;
    locale.language = Lower(parts[0]);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // Four letters mean a script, so "zh-hans-HK" gets "Hans" and region "HK". Any other part
        // becomes the region if none is set yet, which also admits digits as in "es_419".
        if (parts[i].size() == 4 && IsAlpha(parts[i])) {
            locale.script = Upper(parts[i].substr(0, 1)) + Lower(parts[i].substr(1));
        } else if (locale.region.empty()) {
            locale.region = Upper(parts[i]);
        }
    }
    // The region decides only when the name gave no script itself; an explicit one wins.
    if (locale.language == "zh" && locale.script.empty()) {
        locale.script = ChineseScriptFor(locale.region);
    }
    return locale;
}

SystemLocale Device::SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, but "C" does not: LC_ALL=C with LANG=pt_BR stops at
        // LC_ALL and gives an empty language.
        if (value != nullptr && value[0] != '\0') return ParseLocale(value);
    }
    return {};
}

LocalDate Device::Today() {
    if (FixedToday()) return *FixedToday();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124, 1, 29 becomes 2024, 2, 29.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Device::SetTodayForTests(std::optional<LocalDate> date) {
    FixedToday() = date;
}

std::string Device::Model() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "PC" : model;
}

std::string Device::Name() {
    char host[256] = {};
    // One byte less than the buffer is offered, so the last stays zero and a name that fills the
    // space is still terminated.
    if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return "unknown";
    return host;
}

std::string Device::OperatingSystem() {
    utsname system{};
    std::string kernel = ::uname(&system) == 0
                             ? std::string(system.sysname) + " " + std::string(system.release)
                             : std::string("Linux");
    const std::string release = OsReleaseName();
    return release.empty() ? kernel : release + " (" + kernel + ")";
}

std::string Device::AppVersion() {
    return LF_APP_VERSION;
}

std::string Device::AppIdentifier() {
    return AppIdentity::Get().name;
}

bool Device::IsOpenableUrl(std::string_view url) {
    const std::string lower = Lower(url.substr(0, 8));
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 ||
                        lower.rfind("mailto:", 0) == 0;
    // Control characters are refused, including the zero byte, at which the C string built in
    // OpenUrl would end early. Blanks and bytes from 0x80 up pass.
    const bool printable = std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    return scheme && printable && url.size() <= 8192;
}

void Device::SetUrlOpenerForTests(std::string program) {
    UrlOpener() = std::move(program);
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) return false;
    std::string program = UrlOpener();
    // A string_view need not end in a zero byte and argv wants writable pointers, so both
    // arguments are local copies that live until the spawn returns.
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The handler may run as long as it likes; someone has to collect it so it leaves no zombie.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait before the child ends, so only EINTR repeats it. The
        // thread holds its own copy of the process id, since OpenUrl has usually returned by then.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// Works byte by byte, so "é" in UTF-8 becomes "%C3%A9". Separators such as "/" and "?" are encoded
// too: pass one component, not a whole address.
std::string Device::EscapeUrl(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(digits[byte >> 4]);
            out.push_back(digits[byte & 0x0f]);
        }
    }
    return out;
}

int Device::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: RandomRange(1, 7) gives 1 to 6.
    // The check above keeps the bounds in order and the subtraction from overflowing.
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(Generator());
}

// Restarts the shared sequence. RandomRange builds its distribution afresh on each call, so
// nothing from before the seeding carries over.
void Device::SeedRandom(std::uint64_t seed) {
    Generator().seed(seed);
}

}  // namespace Platform

/*
 * Turns the argument list into one CommandLine value, or into nothing and a reason.
 * ParseCommandLine first walks the arguments in order, handing values to small strict parsers that
 * accept a text only when it is consumed to its end. Once the walk is over, it checks the language
 * and the combinations of options, so the order in which options are given does not affect those
 * checks. The first problem found ends the parse, and its message is the one the caller gets.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "collections/CollectionTour.h"
#include "tables/Languages.h"

namespace App {
namespace {

// Splits at the first x and needs both numbers to fill their side exactly: 540x960 gives 540 and
// 960, while 540x960x2 fails because the second number stops before the end. Both sides must lie
// between 1 and 16384. Width and height may already be changed when the result is false, so a
// caller must drop them then.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [p1, e1] = std::from_chars(begin, begin + x, width);
    auto [p2, e2] = std::from_chars(begin + x + 1, end, height);
    return e1 == std::errc() && e2 == std::errc() && p1 == begin + x && p2 == end && width > 0 &&
           height > 0 && width <= 16384 && height <= 16384;
}

// Accepts 0 and up. The end pointer check refuses trailing characters such as 12a, the sign check
// refuses -1, and an empty text or a number too large for an int fails in from_chars.
bool ParseCount(const std::string& text, int& value) {
    auto [p, e] = std::from_chars(text.data(), text.data() + text.size(), value);
    return e == std::errc() && p == text.data() + text.size() && value >= 0;
}

// Calls `take` with each comma-separated part of `text`, blanks around it trimmed; false as
// soon as one returns false.
template <class Take>
bool ForEachListed(const std::string& text, Take take) {
    // A text without commas is one part, and an empty text is one empty part, so `take` is called
    // at least once.
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        while (!part.empty() && part.front() == ' ') part.erase(part.begin());
        while (!part.empty() && part.back() == ' ') part.pop_back();
        if (!take(part)) return false;
        if (comma == std::string::npos) return true;
        // After a trailing comma, start equals the text's size, which substr allows: "0,1," yields
        // 0, 1 and then an empty part. Refusing empty parts is left to `take`.
        start = comma + 1;
    }
}

// Comma-separated button indices, "0,1,0"; blanks around each are allowed, nothing else.
bool ParseAnswers(const std::string& text, std::vector<int>& answers) {
    return ForEachListed(text, [&](const std::string& part) {
        int value = 0;
        // Buttons run from 0 to 3. Parts before a bad one have already been appended when this
        // fails, so the list is of use only on success.
        if (part.empty() || !ParseCount(part, value) || value > 3) return false;
        answers.push_back(value);
        return true;
    });
}

// Comma-separated tab names, "timeline,history"; each one a collection tab.
bool ParseVisits(const std::string& text, std::vector<std::string>& visits) {
    return ForEachListed(text, [&](const std::string& part) {
        if (!Corvane::UI::CollectionTour::TabOf(part)) return false;
        visits.push_back(part);
        return true;
    });
}

// Built from the table of languages, so the error message for --lang follows that table when a
// language is added. The separator goes in before every code but the first.
std::string TableLanguageList() {
    std::string list;
    for (Corvane::Data::Languages language : Corvane::Data::TableLanguages) {
        if (!list.empty()) list += ", ";
        list += Corvane::Data::LanguageCode(language);
    }
    return list;
}

// A whole number of `Number`'s range and nothing else: a chat id as the test console takes
// one (32 bits), a seed (64 bits).
template <class Number>
bool ParseWhole(const std::string& text, Number& number) {
    // from_chars takes a minus sign only for signed types, so -5 is a valid chat id but not a
    // valid seed. It skips no leading blanks and takes no plus sign, and a number outside the
    // type's range is an error rather than wrapped.
    auto [p, e] = std::from_chars(text.data(), text.data() + text.size(), number);
    return e == std::errc() && p == text.data() + text.size() && !text.empty();
}

}  // namespace

// One string joined from adjacent literals, so a line of help ends only where a \n is written. The
// defaults named in it, 540x960 and 200 runs, repeat the initial values in CommandLine and must be
// changed together with them.
std::string UsageText() {
    return "Usage: lanternfall [options]\n"
           "\n"
           "A chat-story game.\n"
           "\n"
           "Options:\n"
           "  --help              show this text and exit\n"
           "  --assets DIR        read the game's assets from DIR (default: the build's assets)\n"
           "  --data-dir DIR      keep saves in DIR (default: $XDG_DATA_HOME/lanternfall)\n"
           "  --headless          run without a window, on the manual clock\n"
           "  --window WxH        window size in pixels (default 540x960)\n"
           "  --lang CODE         start in a language (ENG, KOR, JPN, ...), as if chosen in the "
           "game\n"
           "  --demo-ui           show the widget demo scene instead of the game\n"
           "  --dev               a development run: the test console opens with F12\n"
           "  --warp CHATID       start the game at chat node CHATID, with an empty chat log,\n"
           "                      as the test console's jump does\n"
           "  --frames N          headless: run N frames after start-up, then exit\n"
           "  --screenshot FILE   save the last frame as a PNG file\n"
           "  --autoplay          with --headless: play the game through as a player would and\n"
           "                      write a transcript of what happens (see the README)\n"
           "  --answers LIST      autoplay: the button to tap at each choice, e.g. 0,1,0 (0 is "
           "the\n"
           "                      top button)\n"
           "  --seed N            autoplay: once LIST is used up, random answers from seed N\n"
           "                      (without it the autoplay stops at that choice)\n"
           "  --transcript FILE   autoplay: write the transcript to FILE (default: standard "
           "output)\n"
           "  --untaken-first FILE  autoplay: once LIST is used up, take the answers a coverage\n"
           "                      file does not list first\n"
           "  --aim FILE          autoplay: once LIST is used up, take the answers that come\n"
           "                      nearest the goals of an aim file first (see the README)\n"
           "  --visit TABS        autoplay: where play stops, open these tabs (timeline,\n"
           "                      history, achievements, characters) and list what they show\n"
           "  --checkpoint N      autoplay: where play stops, restart from the checkpoint of\n"
           "                      timeline record N and play on\n"
           "  --to-ending         autoplay: play on through deaths and dreams, and stop back in\n"
           "                      play after an ending\n"
           "  --through-chapters  autoplay: back in play after a death, dream or ending at a\n"
           "                      node the run has not shown (the next chapter), play on\n"
           "  --explore           with --headless: play the story again and again from a clean\n"
           "                      data directory, unexplored answers first, and print what the\n"
           "                      runs reached (see the README)\n"
           "  --runs N            explore: at most N runs (default 200)\n"
           "  --coverage FILE     explore: write what the runs reached to FILE, for\n"
           "                      lanternfall-graph --coverage\n"
           "  --content DIR       with --dev, in a window: play the content folder DIR, compiled\n"
           "                      at start and again whenever a file in it changes (hot reload)\n";
}

// `args` must not hold the program's name: the walk starts at index 0, and whatever matches no
// option is refused as unknown. When a single-valued option is repeated, the last value stands.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the option and moves i past it, so that the loop does not read
        // it as an option of its own. The next argument is taken whatever it looks like:
        // --transcript --seed sets the transcript to "--seed". When nothing follows, the error is
        // already written and the caller only has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a bad argument elsewhere still makes the whole
            // parse fail.
            line.help = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--demo-ui") {
            line.demoUi = true;
        } else if (arg == "--dev") {
            line.dev = true;
        } else if (arg == "--warp") {
            if (!value(text)) return std::nullopt;
            std::int32_t id = 0;
            // The id must fit 32 bits: 20000100 does, 99999999999 is refused.
            if (!ParseWhole(text, id)) {
                error = "--warp takes a chat id, a whole number such as 20000100";
                return std::nullopt;
            }
            line.warp = id;
        } else if (arg == "--assets") {
            if (!value(line.assetsDir)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(line.dataDir)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(text)) return std::nullopt;
            line.screenshot = text;
        } else if (arg == "--window") {
            if (!value(text)) return std::nullopt;
            if (!ParseSize(text, line.windowWidth, line.windowHeight)) {
                error = "--window takes WIDTHxHEIGHT, for example 540x960";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(text)) return std::nullopt;
            if (!ParseCount(text, line.frames)) {
                error = "--frames takes a whole number of frames";
                return std::nullopt;
            }
        } else if (arg == "--lang") {
            if (!value(line.language)) return std::nullopt;
        } else if (arg == "--autoplay") {
            line.autoplay = true;
        } else if (arg == "--answers") {
            if (!value(text)) return std::nullopt;
            // ParseAnswers appends, so the list is emptied first; a second --answers then replaces
            // the earlier one instead of extending it.
            line.answers.clear();
            if (!ParseAnswers(text, line.answers)) {
                error = "--answers takes button indices 0 to 3 separated by commas, e.g. 0,1,0";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            std::uint64_t seed = 0;
            if (!ParseWhole(text, seed)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
            line.seed = seed;
        } else if (arg == "--transcript") {
            if (!value(text)) return std::nullopt;
            line.transcript = text;
        } else if (arg == "--untaken-first") {
            if (!value(text)) return std::nullopt;
            line.untakenFirst = text;
        } else if (arg == "--aim") {
            if (!value(text)) return std::nullopt;
            line.aim = text;
        } else if (arg == "--visit") {
            if (!value(text)) return std::nullopt;
            // Emptied for the same reason as the answers: the last --visit wins.
            line.visits.clear();
            if (!ParseVisits(text, line.visits)) {
                error =
                    "--visit takes tabs separated by commas: timeline, history, achievements, "
                    "characters";
                return std::nullopt;
            }
        } else if (arg == "--checkpoint") {
            if (!value(text)) return std::nullopt;
            int record = 0;
            if (!ParseCount(text, record)) {
                error = "--checkpoint takes the number of a timeline record";
                return std::nullopt;
            }
            // Stored as an optional, so record 0 still counts as given in the checks below.
            line.checkpoint = record;
        } else if (arg == "--to-ending") {
            line.toEnding = true;
        } else if (arg == "--content") {
            if (!value(line.contentDir)) return std::nullopt;
        } else if (arg == "--through-chapters") {
            line.throughChapters = true;
        } else if (arg == "--explore") {
            line.explore = true;
        } else if (arg == "--runs") {
            if (!value(text)) return std::nullopt;
            // ParseCount lets 0 through, so it is refused here.
            if (!ParseCount(text, line.runs) || line.runs == 0) {
                error = "--runs takes a whole number of runs, at least 1";
                return std::nullopt;
            }
        } else if (arg == "--coverage") {
            if (!value(text)) return std::nullopt;
            line.coverage = text;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (!line.language.empty()) {
        const auto language = Corvane::Data::LanguageFromCode(line.language);
        // Two ways to fail: a code that names no language, and a known language without tables.
        // The order matters, as the language is read only once it is known to be there.
        if (!language || !Corvane::Data::HasTables(*language)) {
            error = "--lang takes a language the game is translated into: " + TableLanguageList();
            return std::nullopt;
        }
    }
    if (line.autoplay && !line.headless) {
        error = "--autoplay plays without a window: add --headless";
        return std::nullopt;
    }
    if (line.explore && !line.headless) {
        error = "--explore plays without a window: add --headless";
        return std::nullopt;
    }
    // A warp fits a windowed game or an autoplay. It is refused with the explorer, with the demo
    // scene, and in a headless run that only counts frames.
    if (line.warp && (line.explore || line.demoUi || (line.headless && !line.autoplay))) {
        error = "--warp starts the game in a window or with --autoplay";
        return std::nullopt;
    }
    // Both need --headless, which was checked above, so this is reached with both set only in a
    // headless run.
    if (line.explore && line.autoplay) {
        error = "--explore and --autoplay are two ways to play: choose one";
        return std::nullopt;
    }
    // Lists count as given when they are not empty, optionals when they hold a value. The seed
    // stands apart because the explorer takes one too: --explore --seed 5 passes, while --seed 5
    // alone is refused.
    if (!line.autoplay && (!line.answers.empty() || line.transcript || line.untakenFirst ||
                           line.aim || !line.visits.empty() || line.checkpoint || line.toEnding ||
                           line.throughChapters || (line.seed && !line.explore))) {
        error =
            "--answers, --transcript, --untaken-first, --aim, --visit, --checkpoint, --to-ending "
            "and "
            "--through-chapters go with --autoplay, --seed with --autoplay or --explore";
        return std::nullopt;
    }
    // An empty contentDir means the option was not given. Otherwise all three conditions must
    // hold: --dev present, --headless absent and --demo-ui absent.
    if (!line.contentDir.empty() && (!line.dev || line.headless || line.demoUi)) {
        error =
            "--content reloads the content of a development run in a window: add --dev, "
            "without --headless or --demo-ui";
        return std::nullopt;
    }
    // `runs` is a plain int with no unset state, so it is compared with the default of a fresh
    // CommandLine, 200. Changing that default in the header keeps this check in step.
    if (!line.explore && (line.coverage || line.runs != CommandLine().runs)) {
        error = "--runs and --coverage go with --explore";
        return std::nullopt;
    }
    return line;
}

}  // namespace App

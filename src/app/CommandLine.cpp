#include "app/CommandLine.h"

#include <charconv>

namespace App {
namespace {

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

bool ParseCount(const std::string& text, int& value) {
    auto [p, e] = std::from_chars(text.data(), text.data() + text.size(), value);
    return e == std::errc() && p == text.data() + text.size() && value >= 0;
}

}  // namespace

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
           "  --demo-ui           show the widget demo scene (also what a window shows for now)\n"
           "  --frames N          headless: run N frames after start-up, then exit\n"
           "  --screenshot FILE   save the last frame as a PNG file\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
            line.help = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--demo-ui") {
            line.demoUi = true;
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
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return line;
}

}  // namespace App

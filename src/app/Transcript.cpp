#include "app/Transcript.h"

namespace App {

namespace {
// Written out whenever this much has gathered, so a long run does not hold it all.
constexpr std::size_t FlushBytes = 64 * 1024;
}  // namespace

Transcript::Transcript(std::FILE* out) : _out(out) {
    _buffer.reserve(FlushBytes + 1024);
}

Transcript::~Transcript() {
    Flush();
}

std::string Transcript::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            case '\r':
                break;
            default:
                escaped.push_back(c);
        }
    }
    return escaped;
}

void Transcript::Line(std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) _buffer.push_back('\t');
        _buffer.append(field);
        first = false;
    }
    _buffer.push_back('\n');
    if (_buffer.size() >= FlushBytes) Flush();
}

void Transcript::Entry(std::int32_t chatId, bool isNameCell, std::string_view speaker,
                       std::string_view text) {
    Line({"entry", std::to_string(chatId), isNameCell ? "name" : "message",
          speaker.empty() ? std::string("-") : Escape(speaker), Escape(text)});
}

void Transcript::Popover(std::int32_t chatId, std::string_view kind) {
    Line({"popover", std::to_string(chatId), kind});
}

void Transcript::Answer(std::int32_t chatId, int button, std::string_view text) {
    Line({"answer", std::to_string(chatId), std::to_string(button), Escape(text)});
}

void Transcript::Command(std::int32_t chatId, std::string_view command, std::string_view parameter,
                         std::string_view value) {
    Line({"command", std::to_string(chatId), command, parameter, Escape(value)});
}

void Transcript::Screen(std::string_view name) {
    Line({"screen", name});
}

void Transcript::End(std::string_view reason) {
    Line({"end", Escape(reason)});
    Flush();
}

void Transcript::Flush() {
    if (_out && !_buffer.empty()) {
        std::fwrite(_buffer.data(), 1, _buffer.size(), _out);
        std::fflush(_out);
    }
    _buffer.clear();
}

}  // namespace App

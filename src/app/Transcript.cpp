/*
 * Gathers the transcript in a memory buffer and writes it to the file in large pieces. The event
 * methods append one line each, a keyword and then tab-separated fields, and finish through
 * EndLine, which flushes once enough has gathered. Free text is escaped on the way in, so that a
 * tab or line break inside it cannot split a field or a line. End and the destructor write out
 * what is left.
 */
#include "app/Transcript.h"

#include <cstdio>

namespace App {

namespace {
// Written out whenever this much has gathered, so a long run does not hold it all.
constexpr std::size_t FlushBytes = 64 * 1024;
}  // namespace

// `out` must stay open until this object is gone, because the destructor still writes to it. The
// extra 1024 bytes leave room for the line that crosses the flush limit.
Transcript::Transcript(std::FILE* out) : _out(out) {
    _buffer.reserve(FlushBytes + 1024);
}

Transcript::~Transcript() {
    Flush();
}

namespace {

// Backslashes are doubled so that a reader can tell an escaped line break from a backslash
// followed by n in the text. Carriage returns are dropped, so CRLF line ends come out like plain
// ones.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                break;
            default:
                out.push_back(c);
        }
    }
}

void AppendNumber(std::string& out, std::int32_t number) {
    // The longest value, -2147483648, takes 11 characters and a closing zero, so 16 are enough.
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", number);
    out.append(digits, static_cast<std::size_t>(length));
}

}  // namespace

std::string Transcript::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    AppendEscaped(escaped, text);
    return escaped;
}

void Transcript::EndLine() {
    _buffer.push_back('\n');
    // Tested only after a complete line, so a flush from here does not stop in the middle of one.
    if (_buffer.size() >= FlushBytes) Flush();
}

void Transcript::Entry(std::int32_t chatId, bool isNameCell, std::string_view speaker,
                       std::string_view text) {
    _buffer += "entry\t";
    AppendNumber(_buffer, chatId);
    _buffer += isNameCell ? "\tname\t" : "\tmessage\t";
    // The dash keeps the field from being empty: chat id 7 with no speaker and the message Hi
    // gives the fields entry, 7, message, - and Hi.
    if (speaker.empty())
        _buffer.push_back('-');
    else
        AppendEscaped(_buffer, speaker);
    _buffer.push_back('\t');
    AppendEscaped(_buffer, text);
    EndLine();
}

// Converts and escapes in one pass instead of calling AppendEscaped, which would keep line feeds
// and leave semicolons alone: a stored `Hi;you` comes out as `Hi\nyou`.
void Transcript::ChatEntry(std::int32_t chatId, std::string_view speaker,
                           std::string_view chatText) {
    _buffer += "entry\t";
    AppendNumber(_buffer, chatId);
    _buffer += "\tmessage\t";
    if (speaker.empty())
        _buffer.push_back('-');
    else
        AppendEscaped(_buffer, speaker);
    _buffer.push_back('\t');
    // As the chat shows it: a stored line feed is dropped, a ";" is a line break.
    for (char c : chatText) {
        switch (c) {
            case '\n':
            case '\r':
                break;
            case ';':
                _buffer += "\\n";
                break;
            case '\t':
                _buffer += "\\t";
                break;
            case '\\':
                _buffer += "\\\\";
                break;
            default:
                _buffer.push_back(c);
        }
    }
    EndLine();
}

void Transcript::Popover(std::int32_t chatId, std::string_view kind) {
    _buffer += "popover\t";
    AppendNumber(_buffer, chatId);
    _buffer.push_back('\t');
    _buffer += kind;
    EndLine();
}

void Transcript::Answer(std::int32_t chatId, int button, std::string_view text) {
    _buffer += "answer\t";
    AppendNumber(_buffer, chatId);
    _buffer.push_back('\t');
    AppendNumber(_buffer, button);
    _buffer.push_back('\t');
    AppendEscaped(_buffer, text);
    EndLine();
}

// Only the value is escaped; command and parameter go in as they are and must hold no tab or line
// break.
void Transcript::Command(std::int32_t chatId, std::string_view command, std::string_view parameter,
                         std::string_view value) {
    _buffer += "command\t";
    AppendNumber(_buffer, chatId);
    _buffer.push_back('\t');
    _buffer += command;
    _buffer.push_back('\t');
    _buffer += parameter;
    _buffer.push_back('\t');
    AppendEscaped(_buffer, value);
    EndLine();
}

void Transcript::Screen(std::string_view name) {
    _buffer += "screen\t";
    _buffer += name;
    EndLine();
}

void Transcript::Popup(std::string_view message, std::string_view button) {
    _buffer += "popup\t";
    AppendEscaped(_buffer, message);
    _buffer.push_back('\t');
    AppendEscaped(_buffer, button);
    EndLine();
}

void Transcript::Visit(std::string_view tab) {
    _buffer += "visit\t";
    _buffer += tab;
    EndLine();
}

void Transcript::Shown(std::string_view tab, std::string_view record, std::string_view state,
                       std::string_view text) {
    _buffer += "shown\t";
    _buffer += tab;
    _buffer.push_back('\t');
    _buffer += record;
    _buffer.push_back('\t');
    _buffer += state;
    _buffer.push_back('\t');
    AppendEscaped(_buffer, text);
    EndLine();
}

void Transcript::Pause(std::string_view reason) {
    _buffer += "pause\t";
    AppendEscaped(_buffer, reason);
    EndLine();
}

void Transcript::Restart(std::int32_t timelineRecord, std::int32_t chatId) {
    _buffer += "restart\t";
    AppendNumber(_buffer, timelineRecord);
    _buffer.push_back('\t');
    AppendNumber(_buffer, chatId);
    EndLine();
}

void Transcript::End(std::string_view reason) {
    _buffer += "end\t";
    AppendEscaped(_buffer, reason);
    EndLine();
    Flush();
}

// The buffer is emptied even when there is no file, so a transcript that writes nothing does not
// keep growing.
void Transcript::Flush() {
    if (_out && !_buffer.empty()) {
        std::fwrite(_buffer.data(), 1, _buffer.size(), _out);
        std::fflush(_out);
    }
    _buffer.clear();
}

}  // namespace App

#pragma once
// The autoplay's transcript: one tab-separated line per event, in the order they happened.
// The format is a stable interface (tests and writers' tools read it; the README describes
// it):
//
//     entry   <chat id>  name|message  <speaker or ->  <shown text>
//     popover <chat id>  monolog|image|animation
//     answer  <chat id>  <button index>  <answer text>
//     command <chat id>  <Command>  <Parameter>  <value>
//     screen  <name>
//     popup   <message>  <button tapped>
//     visit   <tab>
//     shown   <tab>  <record>  locked|open|new  <text>
//     pause   <reason>
//     restart <timeline record>  <chat id>
//     end     <reason>
//
// In texts a line break is written "\n", a tab "\t" and a backslash "\\".
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace App {

class Transcript {
public:
    // Writes to `out` (not owned), flushing in large pieces; null writes nothing.
    explicit Transcript(std::FILE* out);
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    void Entry(std::int32_t chatId, bool isNameCell, std::string_view speaker,
               std::string_view text);
    // A message entry from the chat text as stored (";" a line break, line feeds dropped), as
    // the chat shows it.
    void ChatEntry(std::int32_t chatId, std::string_view speaker, std::string_view chatText);
    void Popover(std::int32_t chatId, std::string_view kind);
    void Answer(std::int32_t chatId, int button, std::string_view text);
    void Command(std::int32_t chatId, std::string_view command, std::string_view parameter,
                 std::string_view value);
    void Screen(std::string_view name);
    void Popup(std::string_view message, std::string_view button);
    void Visit(std::string_view tab);
    void Shown(std::string_view tab, std::string_view record, std::string_view state,
               std::string_view text);
    // A part of the run ended and the run goes on (a checkpoint restart follows).
    void Pause(std::string_view reason);
    void Restart(std::int32_t timelineRecord, std::int32_t chatId);
    void End(std::string_view reason);
    void Flush();

    static std::string Escape(std::string_view text);

private:
    void EndLine();

    std::FILE* _out;
    std::string _buffer;
};

}  // namespace App

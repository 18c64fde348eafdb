/*
 * Measures the story's texts in the chat cells that show them and reports those that do not fit. A
 * first pass over the checked chapters needs no fonts: it asks whether a node's cell has a
 * template and whether a choice has as many answers as buttons. A second pass goes language by
 * language, switching the layout and the shared text system over before it measures, and pairs the
 * parts of a text with the boxes of its cell. A language without its font is left out and the next
 * one follows.
 */
#include "lint/LayoutChecks.h"

#include <set>

#include "chat/cells/ChatText.h"
#include "platform/text/TextSystem.h"
#include "presentation/LanguageText.h"
#include "story/NodeEdges.h"

namespace StoryLint {
namespace {

namespace ChatText = Corvane::UIExtension::ChatUIComponentExtension;
using Corvane::Utility::LanguageText;

std::string NodeLabel(const StoryNode& node) {
    return "node " + std::to_string(node.record.num);
}

// A text cut short for a message.
std::string Shortened(std::string text) {
    // The report prints one finding a line, so a line feed in a quoted text would break that up.
    for (char& c : text)
        if (c == '\n') c = ' ';
    constexpr std::size_t Most = 40;
    if (text.size() <= Most) return text;
    // The limit counts bytes, so the cut steps back over UTF-8 continuation bytes (10xxxxxx) to
    // the start of a character. With three-byte characters, byte 40 lies inside the 14th; the cut
    // moves to 39 and leaves 13 whole characters.
    std::size_t cut = Most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

// Why a text does not fit its box, or empty: a word wider than the box (the layout cuts it
// between characters, or a character stands out), or more lines than the box may take.
std::string FitProblem(const std::string& text, const ChatLayout::Box& box) {
    Platform::TextSystem& system = Platform::TextSystem::Shared();
    // The box must have a label, since the style is read from it; MeasureText skips boxes without
    // one.
    const Platform::TextLayout layout = system.Layout(text, box.label->Style(), box.width);
    const std::string width = std::to_string(static_cast<int>(box.width));
    // Widths come before the line count and the first hit returns, so a text gets at most one
    // problem.
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const Platform::TextLine& line = layout.lines[i];
        // A pixel of rounding is not a word standing out.
        if (line.cutInsideWord || line.width > box.width + 1.0f) {
            // A line cut inside a word holds only that word's start; the word goes on to the
            // first space of the first line that is not cut.
            std::string word = line.text;
            // Lines "extra", "ordin" and "ary day", the first two cut inside the word, give back
            // "extraordinary". A line that is merely too wide skips this loop and is quoted as it
            // stands.
            for (std::size_t j = i + 1; line.cutInsideWord && j < layout.lines.size(); ++j) {
                const std::string& piece = layout.lines[j].text;
                if (layout.lines[j].cutInsideWord) {
                    word += piece;
                    continue;
                }
                // Without a space, find gives npos and substr takes the whole piece.
                word += piece.substr(0, piece.find(' '));
                break;
            }
            return "'" + Shortened(word) + "' is wider than the " + box.what + " (" + width +
                   " units)";
        }
    }
    // A box without maxLines may take as many lines as the text needs.
    if (box.maxLines && static_cast<int>(layout.lines.size()) > *box.maxLines) {
        return "the " + box.what + " takes " + std::to_string(layout.lines.size()) +
               " lines, more than the " + std::to_string(*box.maxLines) + " it may (" +
               box.maxLinesKey + ")";
    }
    return "";
}

class LayoutCheck {
public:
    LayoutCheck(const Story& story, ChatLayout& layout, Report& report)
        : _story(story), _layout(layout), _report(report) {}

    void Run() {
        for (const StoryChapter& chapter : _story.chapters) {
            if (!chapter.checked) continue;
            for (const StoryNode& node : chapter.nodes) {
                const std::string missing = _layout.MissingTemplate(node.record);
                if (!missing.empty())
                    _report.Error("layout", node.at, NodeLabel(node) + ": " + missing);
                CheckAnswers(node);
            }
        }
        for (Languages language : _story.languages) Measure(language);
    }

private:
    void CheckAnswers(const StoryNode& node) {
        const auto buttons = _layout.ButtonsOf(node.record);
        if (!buttons) return;
        // This covers texts that are not shown too. A translation with the wrong number of answers
        // is left out of measuring, so its count has to be compared here. Two answers for three
        // buttons are an error, and so are four.
        for (const auto& [language, text] : node.texts) {
            const std::size_t answers = ChatText::SplitAnswers(text.text).size();
            if (answers == *buttons) continue;
            _report.Error("answers", text.at,
                          NodeLabel(node) + ": the choice cell has " + std::to_string(*buttons) +
                              " answer buttons, but the text has " + std::to_string(answers) +
                              " answer(s); separate them with '/'");
        }
    }

    void Measure(Languages language) {
        _layout.UseLanguage(language);
        Platform::TextSystem::Shared().SetLocale(LanguageText::Locale(language));
        const std::string font(LanguageText::DefaultFont(language));
        // One finding stands for the whole language, with the font's name in place of a file.
        if (!Platform::TextSystem::Shared().HasFont(font)) {
            _report.Error("layout", {font, 0},
                          std::string(Corvane::Data::LanguageCode(language)) +
                              ": the font cannot be loaded from the assets, so the texts of "
                              "this language are not measured");
            return;
        }
        for (const StoryChapter& chapter : _story.chapters) {
            if (!chapter.checked) continue;
            for (const StoryNode& node : chapter.nodes) {
                const auto it = node.texts.find(language);
                if (it != node.texts.end() && it->second.shown) MeasureText(node, it->second);
            }
        }
    }

    void MeasureText(const StoryNode& node, const StoryText& text) {
        std::string error;
        const auto boxes = _layout.BoxesOf(node.record, error);
        if (boxes.empty()) return;  // a missing cell is reported once, above
        const bool choice = StoryTools::AnswerCountOf(node.record) > 0;
        // A choice gives one part for each answer, other texts a single part; part i belongs in
        // box i.
        const std::vector<std::string> parts =
            choice ? ChatText::SplitAnswers(text.text)
                   : std::vector<std::string>{ChatText::PrepareChatText(text.text)};
        // Stops at the shorter of the two lists: with three answers and two buttons, the third
        // answer has no box to be measured in, and CheckAnswers has reported the count.
        for (std::size_t i = 0; i < parts.size() && i < boxes.size(); ++i) {
            if (!boxes[i].label) continue;
            const std::string problem = FitProblem(parts[i], boxes[i]);
            if (problem.empty()) continue;
            // Answers may lack places of their own, as translations read from sources do; the
            // text's place is used then.
            const Place& at = i < text.answerAt.size() ? text.answerAt[i] : text.at;
            _report.Error("fit", at,
                          NodeLabel(node) + (choice ? " answer " + std::to_string(i + 1) : "") +
                              ": " + problem);
        }
    }

    const Story& _story;
    ChatLayout& _layout;
    Report& _report;
};

}  // namespace

// The layout and the shared text system stay on the last language measured; neither is set back.
void CheckLayout(const Story& story, ChatLayout& layout, Report& report) {
    LayoutCheck(story, layout, report).Run();
}

}  // namespace StoryLint

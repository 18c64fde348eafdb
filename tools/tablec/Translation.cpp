/*
 * Collects the English texts of the sources by key, writes them out as translation templates, and
 * lays each language's PO entries over them. TranslateTexts first gives every key its English and
 * replaces it only where an entry passes the checks, so a key that was passed in comes back with a
 * text even if its file is absent or broken. Languages with an absent file gather in _untranslated
 * until ReportUntranslated turns them into warnings, so that call belongs after the last
 * translation.
 */
#include "tablec/Translation.h"

#include <filesystem>

#include "tablec/PoFile.h"
#include "tablec/Text.h"

namespace TableCompiler {
namespace {

// The context must be a decimal number, as UiTexts makes it from the string's code; std::stoi
// throws on a key that does not start with one.
std::string UiComment(const std::map<std::int32_t, std::string>& comments,
                      const std::string& context) {
    const auto it = comments.find(std::stoi(context));
    return it == comments.end() ? "" : it->second;
}

std::string Template(const std::string& title, const std::vector<SourceText>& texts,
                     const std::map<std::int32_t, std::string>* uiComments) {
    std::vector<PoEntry> entries;
    for (const SourceText& t : texts) {
        PoEntry entry;
        entry.context = t.context;
        entry.id = t.text;
        entry.reference = t.reference;
        // The two kinds of comment do not compete: UiTexts sets answers to 0, and chapters are
        // passed without uiComments.
        if (t.answers > 0) {
            entry.comment =
                std::to_string(t.answers) + " answers separated by \"/\"; keep the \"/\"";
        } else if (uiComments) {
            entry.comment = UiComment(*uiComments, t.context);
        }
        entries.push_back(std::move(entry));
    }
    return WritePot(title, entries);
}

}  // namespace

std::vector<SourceText> ChapterTexts(const ChapterScript& chapter) {
    std::vector<SourceText> texts;
    const std::string file = ChaptersDir + "/" + ChapterFile(chapter.chapter) + ".chat";
    for (const auto& n : chapter.nodes) {
        // If this list goes to TranslateTexts, a PO entry for a node skipped here is reported as
        // obsolete, because its key is not among the texts.
        if (!n.translatable || n.text.empty()) continue;
        texts.push_back(
            {std::to_string(n.node.num), n.text, n.answers, file + ":" + std::to_string(n.line)});
    }
    return texts;
}

std::vector<SourceText> UiTexts(const UiStrings& strings) {
    std::vector<SourceText> texts;
    for (const Language& s : strings.records) {
        if (s.content.empty()) continue;
        // Every record with content needs an entry in lineOf, since at() throws when the code is
        // not there. The 0 says that a user-interface string is not a list of answers.
        texts.push_back({std::to_string(s.num), s.content, 0,
                         UiStringsFile + ":" + std::to_string(strings.lineOf.at(s.num))});
    }
    return texts;
}

std::map<std::string, std::string> MakeTemplates(const Sources& sources) {
    std::map<std::string, std::string> templates;
    for (const auto& chapter : sources.chapters) {
        templates[ChapterFile(chapter.chapter) + ".pot"] =
            Template("Lanternfall chat texts, chapter " + std::to_string(chapter.chapter) +
                         ", keyed by chat id.",
                     ChapterTexts(chapter), nullptr);
    }
    templates["ui.pot"] = Template("Lanternfall user-interface strings, keyed by string code.",
                                   UiTexts(sources.uiStrings), &sources.uiStrings.comments);
    return templates;
}

std::map<std::string, std::string> Translator::Translate(Corvane::Data::Languages language,
                                                         const std::string& base,
                                                         const std::vector<SourceText>& texts,
                                                         bool sourceComplete) {
    std::map<std::string, std::string> out;
    // Binding the loop to the texts member keeps the whole temporary Translation alive until the
    // loop ends, so the strings can be moved out of it.
    for (auto& [context, text] : TranslateTexts(language, base, texts, sourceComplete).texts)
        out[context] = std::move(text.text);
    return out;
}

Translation Translator::TranslateTexts(Corvane::Data::Languages language, const std::string& base,
                                       const std::vector<SourceText>& texts, bool sourceComplete) {
    using State = TranslatedText::State;
    Translation out;
    for (const SourceText& t : texts) out.texts[t.context] = {t.text, State::English, 0};
    const std::string code(Corvane::Data::LanguageCode(language));
    // The base language leaves here with file empty and hasFile false, as no PO file is looked
    // for.
    if (language == Corvane::Data::BaseLanguage) return out;
    const std::string relative = TranslationsDir + "/" + code + "/" + base + ".po";
    out.file = _sources.Shown(relative);
    if (!std::filesystem::exists(_sources.dir / relative)) {
        // An absent file is no warning yet; it is remembered, so that a language gets one message
        // for all such files instead of one for each.
        _untranslated[code].push_back(base);
        return out;
    }
    out.hasFile = true;
    const std::string& file = out.file;
    // Both early returns below, for a file that does not parse and for an incomplete source, leave
    // this state in place with the English text.
    for (auto& [context, text] : out.texts) text.state = State::Unchecked;
    auto po = ReadPo(file, file, _diagnostics);
    if (!po) return out;
    std::map<std::string, const PoEntry*> entries;
    for (const PoEntry& entry : po->entries) {
        // emplace keeps the first entry of a repeated key, so that one is compared below. The map
        // points into po->entries, which must not change while it is in use.
        if (!entries.emplace(entry.context, &entry).second) {
            _diagnostics.Error(file, entry.line, "msgctxt \"" + entry.context + "\" appears twice");
        }
    }
    // Repeated keys are the PO file's own errors and are reported by now. Past this point an
    // incomplete source would make good entries look obsolete.
    if (!sourceComplete) return out;
    std::vector<std::string> missing;
    for (const SourceText& t : texts) {
        TranslatedText& text = out.texts[t.context];
        const auto it = entries.find(t.context);
        // These entries skip the checks below, so a fuzzy entry with an old msgid is only counted
        // in the summary and gets no second warning as outdated. An entry both empty and fuzzy
        // gets the state Fuzzy.
        if (it == entries.end() || it->second->str.empty() || it->second->fuzzy) {
            missing.push_back(t.context);
            const bool fuzzy = it != entries.end() && it->second->fuzzy;
            text.state = fuzzy ? State::Fuzzy : State::Missing;
            if (it != entries.end()) {
                text.line = it->second->line;
                text.translation = it->second->str;
            }
            continue;
        }
        const PoEntry& entry = *it->second;
        text.line = entry.line;
        text.translation = entry.str;
        // The msgid must match the current English exactly; a changed comma is enough to bring the
        // English back.
        if (entry.id != t.text) {
            _diagnostics.Warning(file, entry.line,
                                 "outdated: \"" + entry.context +
                                     "\" was translated from an older English text; using English");
            text.state = State::Outdated;
            continue;
        }
        // This check has no continue: the translation is still used if the answer count is right.
        if (base != "ui" && entry.str.find('\n') != std::string::npos) {
            _diagnostics.Warning(file, entry.line,
                                 "\"" + entry.context +
                                     "\": the chat drops line feeds from its texts; write a line "
                                     "break as ';'");
        }
        // Split keeps empty parts, so for three answers "Yes/No" is refused with two parts, while
        // "Yes//No" passes with three.
        if (t.answers > 0 && static_cast<int>(Split(entry.str, '/').size()) != t.answers) {
            _diagnostics.Warning(file, entry.line,
                                 "\"" + entry.context + "\" needs " + std::to_string(t.answers) +
                                     " answers separated by \"/\"; using English");
            text.state = State::WrongAnswers;
            continue;
        }
        text.text = entry.str;
        text.state = State::Translated;
    }
    for (const PoEntry& entry : po->entries) {
        if (!out.texts.contains(entry.context)) {
            _diagnostics.Warning(file, entry.line,
                                 "obsolete: \"" + entry.context + "\" is no longer in the source");
            out.obsoleteEntries.emplace_back(entry.context, entry.line);
        }
    }
    Report(file, missing, texts.size());
    return out;
}

void Translator::Report(const std::string& file, const std::vector<std::string>& missing,
                        std::size_t total) {
    if (missing.empty()) return;
    std::string list;
    for (std::size_t i = 0; i < missing.size() && i < 5; ++i) list += (i ? ", " : "") + missing[i];
    if (missing.size() > 5) list += ", ...";
    _diagnostics.Warning(file, 0,
                         std::to_string(missing.size()) + " of " + std::to_string(total) +
                             " texts untranslated (" + list + "); using English");
}

// A language is listed here as soon as one of its files was absent, and the message names which.
// Clearing the map keeps a second call from repeating the warnings.
void Translator::ReportUntranslated() {
    for (const auto& [code, files] : _untranslated) {
        std::string list;
        for (const auto& f : files) list += (list.empty() ? "" : ", ") + f;
        _diagnostics.Warning(_sources.Shown(TranslationsDir + "/" + code), 0,
                             "no translation files (" + list + "); these tables use English");
    }
    _untranslated.clear();
}

}  // namespace TableCompiler

// lanternfall-tabledump: prints a table file as rows, one record a line, with a header row
// naming the fields. The record kind comes from the file name unless --as names it.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/AssetDirectory.h"
#include "platform/core/Errors.h"
#include "tables/BinaryReader.h"
#include "tables/FieldText.h"
#include "tables/TableFiles.h"
#include "tables/TagManager.h"

namespace {

// The record kinds, wrapped below the usage line.
std::string Usage() {
    std::string usage = "usage: lanternfall-tabledump FILE.bytes [--as RECORD]\n  RECORD:";
    // Counts the characters after the last newline, here the 9 of "  RECORD:", which is also the
    // indent given to continuation lines.
    std::size_t column = usage.size() - usage.rfind('\n') - 1;
    for (const Tables::RecordKindInfo& info : Tables::RecordKinds) {
        // The 1 is the space before each name. A 10-letter name at column 80 would reach 91, so it
        // wraps and leaves column at 20.
        if (column + 1 + info.name.size() > 90) {
            usage += "\n         ";
            column = 9;
        }
        usage += " " + std::string(info.name);
        column += 1 + info.name.size();
    }
    return usage + "\n";
}

void PrintRow(const std::vector<std::pair<std::string, std::string>>& fields, bool names) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) std::fputc('\t', stdout);
        std::fputs((names ? fields[i].first : fields[i].second).c_str(), stdout);
    }
    std::fputc('\n', stdout);
}

// Chat nodes show their kind, verbs and parameters by name beside the stored number.
void NameVocabulary(std::vector<std::pair<std::string, std::string>>& fields) {
    using Tag = TagManager::Table::Tag;
    // Bound by reference, so the label is appended to the caller's text: "3" becomes "3:" plus its
    // name. A number whose lookup gives an empty word stays bare. Zero is skipped for commands and
    // parameters but still looked up for the type.
    for (auto& [name, text] : fields) {
        std::string_view word;
        if (name == "type") {
            word = Tag::Name(Tag::NodeTypeNames, std::stoi(text));
        } else if (name.starts_with("command") && text != "0") {
            word = Tag::Name(Tag::CommandNames, std::stoi(text));
        } else if (name.starts_with("param") && text != "0") {
            word = Tag::Name(Tag::ParameterNames, std::stoi(text));
        }
        if (!word.empty()) text += ":" + std::string(word);
    }
}

// Prints every record; a data error stops at the bad record and is reported with the file.
template <class R>
int Dump(const std::string& file, const std::string& kindName,
         const std::vector<std::uint8_t>& bytes) {
    Tables::BinaryReader reader(bytes);
    std::set<std::int32_t> seen;
    // Raised only after a record passes every check, so on failure it is the zero-based index of
    // the bad record: if the third fails, the message says record 2.
    std::size_t count = 0;
    bool header = false;
    try {
        Tables::ForEachRecord<R>(reader, [&](const R& record) {
            auto fields = Tables::FieldTexts(record);
            if constexpr (std::is_same_v<R, ChatData>) NameVocabulary(fields);
            // The header waits for the first record because the names come from its fields; a
            // table with no records prints no header.
            if (!header) {
                PrintRow(fields, true);
                header = true;
            }
            PrintRow(fields, false);
            // The row is already printed here, so a repeated number shows up as the last row of
            // the output before the error.
            if (!seen.insert(record.NUM()).second) {
                throw Platform::DataError("duplicate record number " +
                                          std::to_string(record.NUM()));
            }
            ++count;
        });
    } catch (const Platform::DataError& error) {
        std::fprintf(stderr, "%s: record %zu: %s\n", file.c_str(), count, error.what());
        return 1;
    }
    // The summary goes to stderr so that stdout holds nothing but rows.
    std::fprintf(stderr, "%s: %zu %s records, %zu bytes\n", file.c_str(), count, kindName.c_str(),
                 bytes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, as;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --as with no value fails this test and ends up as a bad argument, as does a
        // second file name.
        if (arg == "--as" && i + 1 < argc) {
            as = argv[++i];
        } else if (arg == "--help") {
            std::fputs(Usage().c_str(), stdout);
            return 0;
        } else if (file.empty() && !arg.starts_with("--")) {
            file = arg;
        } else {
            std::fprintf(stderr, "lanternfall-tabledump: bad argument '%s'\n%s", arg.c_str(),
                         Usage().c_str());
            return 2;
        }
    }
    if (file.empty()) {
        std::fputs(Usage().c_str(), stderr);
        return 2;
    }
    // Drops the directory and the last extension, so "data/Foo.bytes" is looked up as "Foo".
    const std::string stem = std::filesystem::path(file).stem().string();
    const auto kind = as.empty() ? Tables::KindOfTable(stem) : Tables::KindByRecordName(as);
    if (!kind) {
        // The temporary strings behind these c_str() pointers live until the whole call ends, so
        // the message must be built inside it.
        std::fprintf(
            stderr, "lanternfall-tabledump: %s\n%s",
            as.empty() ? ("'" + stem + "' is no table name; give the record kind with --as").c_str()
                       : ("unknown record kind '" + as + "'").c_str(),
            Usage().c_str());
        return 2;
    }
    const auto bytes = Platform::ReadWholeFile(file);
    if (!bytes) {
        std::fprintf(stderr, "lanternfall-tabledump: cannot read %s\n", file.c_str());
        return 1;
    }
    // Turns the runtime kind into a compile-time type: the tag argument carries no data and only
    // lets R be deduced for Dump, whose result becomes the exit code.
    return Tables::WithRecordType(*kind, [&]<class R>(std::type_identity<R>) {
        return Dump<R>(file, std::string(Tables::RecordName(*kind)), *bytes);
    });
}

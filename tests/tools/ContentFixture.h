/*
 * Builds a small content tree on disk, compiles it, and turns the result into plain values a test
 * can compare. A test constructs the fixture, replaces or adds files with Write, then calls
 * Compile and hands the result to ReadBack, AllErrors or AllWarnings. Compile is given only the
 * folder and the strict flag, so a change has to be on disk before the call.
 */
#pragma once
// A small but complete content folder in a temporary directory, which each test changes
// where its case needs to.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDirectory.h"
#include "tablec/Compiler.h"
#include "tables/BinaryReader.h"
#include "tables/Table.h"
#include "tables/TableFiles.h"

namespace Platform::Testing {

class ContentFixture {
    Platform::Testing::TempDirectory _temp;  // made before `dir`, which names it

public:
    // The ids agree across the files, so changing one means following it everywhere. For example,
    // 10000100 is the message in chapter1.chat and is also named by End, Route and Timeline, while
    // 100 is a row of ui/strings.tsv.
    explicit ContentFixture(const std::string& name) : _temp("content-" + name), dir(_temp.Path()) {
        Write("catalogues/Achievement.tsv",
              "num\timageCode\tinformationCode\texclusiveThumbnail\n1000\ta\t100\tt\n");
        Write("catalogues/Character.tsv",
              "num\tnameCode\tprofileImageCode\twallpaperImageCode\tinformationCode\n0\t100\t1\t1\t"
              "100\n");
        Write("catalogues/CharacterList.tsv",
              "num\tindex\tisMainCharacter\tshowStat\n0\t0\ttrue\tfalse\n");
        Write("catalogues/Credit.tsv", "num\tposition\tname\n1\tStory\t\n");
        Write("catalogues/End.tsv",
              "num\tsubtitleCode\timageCode\tresetID\n5001\t100\tfog\t10000100\n");
        // History, PR and Prologue have a header and no rows, so the folder also holds empty
        // tables.
        Write("catalogues/History.tsv", "num\timageCode\tspriteGroup\tinformationCode\n");
        Write("catalogues/PR.tsv", "Num\tType\tKey\tValue\tComment\n");
        Write("catalogues/Prologue.tsv", "num\ttitleCode\tsubtitleCode\timageCode\tbgm\n");
        Write("catalogues/Route.tsv", "num\tcheckpointCodes\n4000\t10000100\n4001\t\n");
        Write("catalogues/SourceList.tsv", "Num\tImage\n1\tmira\n");
        // Adjacent literals join, so the split header name reads chapterCode, and 11 header names
        // face 11 cells. The cell "4000,4001" is one cell: tabs separate cells, commas do not.
        Write("catalogues/Timeline.tsv",
              "num\tcellType\tseparatedCell\tpositionX\tpositionY\tchapterId\tid\trouteId\tchapterC"
              "ode\t"
              "titleCode\tsprite\n0\t0\tfalse\t1.5\t-2.25\t1\t10000100\t4000,4001\t100\t100\tx\n");
        Write("ui/strings.tsv",
              "num\tcontent\tcomment\n100\tMira\tname\n1000\tFirst\t\n5001\tLost\t\n");
        // The message id is the chapter times 10000000 plus 100, so chapter 2 gets 20000100 and
        // chapter 7 gets 70000100.
        for (int c = 2; c <= 7; ++c) {
            Write("chapters/chapter" + std::to_string(c) + ".chat",
                  "chapter " + std::to_string(c) + "\n" + std::to_string(c * 10000000 + 100) +
                      " SystemMessage: Chapter " + std::to_string(c) + ".\n");
        }
        Write("chapters/chapter1.chat", "chapter 1\n10000100 SystemMessage: Hello.\n");
        // The pictures the catalogues above name, and two fade presets.
        for (const char* picture :
             {"Achievement/a", "Achievement_ExclusiveThumbnail/t", "Thumbnails/mira",
              "CharacterWallpapers/mira", "Ends/fog", "Timelines/x"}) {
            // The pictures are empty files: they can be found by name but not decoded.
            Write("Images/" + std::string(picture) + ".png", "");
        }
        Write("Layout/TransitionPresets.json", "[{}, {}]\n");
    }

    // Replaces the whole file, so a test that changes one row must pass the header and the other
    // rows again. Binary mode keeps each "\n" a single byte on every platform.
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative, std::ios::binary | std::ios::trunc) << text;
    }

    TableCompiler::CompileResult Compile(bool strict = false) const {
        return TableCompiler::Compile(dir, strict);
    }

    std::filesystem::path dir;
};

// The records of one compiled table, read back through the game's own reader.
template <class R>
std::vector<R> ReadBack(const TableCompiler::CompileResult& result, const std::string& table) {
    std::vector<R> records;
    const auto it = result.tables.find(table);
    // A missing table gives the same empty list as a table without records; to tell them apart,
    // look in result.tables.
    if (it == result.tables.end()) return records;
    Tables::BinaryReader reader(it->second);
    // No record count is used: the first Read that returns false ends the loop, and the record it
    // was filling is dropped.
    while (true) {
        R record;
        if (!record.Read(&reader)) break;
        records.push_back(std::move(record));
    }
    return records;
}

// One error to a line, and an empty string when there are none, so a test can both compare and
// print it.
inline std::string AllErrors(const TableCompiler::CompileResult& result) {
    std::string text;
    for (const auto& e : result.diagnostics.Errors()) text += e + "\n";
    return text;
}

inline std::string AllWarnings(const TableCompiler::CompileResult& result) {
    std::string text;
    for (const auto& e : result.diagnostics.Warnings()) text += e + "\n";
    return text;
}

}  // namespace Platform::Testing

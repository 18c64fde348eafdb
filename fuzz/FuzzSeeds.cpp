// Writes the seed corpora of the fuzz targets: for tables_fuzz, one built table file of each
// record kind (behind the byte that picks the kind) and a Tag record; for storage_fuzz, save
// files written through the save store, one value of every type, lists and odd texts included.
//
//   lanternfall-fuzz-seeds ASSETS_DIR OUT_DIR      (writes OUT_DIR/tables_fuzz,
//   OUT_DIR/storage_fuzz, OUT_DIR/cloud_fuzz, OUT_DIR/gamelink_fuzz)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/Identity.h"
#include "platform/storage/SaveDocument.h"
#include "platform/storage/SaveStore.h"
#include "tables/BinaryWriter.h"
#include "tables/FieldWriter.h"
#include "tables/TableFiles.h"
#include "tables/Tag.h"

namespace fs = std::filesystem;
using Platform::SaveDocument;
using Platform::SaveStore;

namespace {

// A failed open leaves the stream in a failed state, so the one check after the write catches a
// missing directory as well as a failed write. The exception ends in main, which prints it and
// returns 1.
void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened gives an empty vector here, not an error; TableSeeds therefore
// tests that the path exists before it calls this.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fuzz target reads its first byte as the record kind.
std::vector<std::uint8_t> WithKind(Tables::RecordKind kind,
                                   const std::vector<std::uint8_t>& bytes) {
    // TableParseFuzz takes this byte modulo RecordKindCount, so a kind below that count comes out
    // as itself and the bytes after it reach the parser of that kind.
    std::vector<std::uint8_t> seed{static_cast<std::uint8_t>(kind)};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
}

// Returns the number of seeds written, the handmade Tag record included. Each seed is named after
// its table, without the .bytes ending of the source.
int TableSeeds(const fs::path& dataDir, const fs::path& out) {
    int written = 0;
    std::set<Tables::RecordKind> seen;
    for (const Tables::TableFile& file : Tables::AllTableFiles()) {
        // Several tables can share a record kind; insert reports false for a kind already in the
        // set, which keeps the corpus at one file a kind at most.
        if (!seen.insert(file.kind).second) continue;
        const fs::path path = dataDir / (std::string(file.name) + ".bytes");
        // A missing table costs its seed, not the run: it is reported on stderr, left out of the
        // count, and the loop goes on.
        if (!fs::exists(path)) {
            std::fprintf(stderr, "fuzz seeds: no %s\n", path.c_str());
            continue;
        }
        WriteFile(out / std::string(file.name), WithKind(file.kind, ReadFile(path)));
        ++written;
    }
    // This record needs no file from the assets. Tag::Fields passes its fields to the FieldWriter,
    // whose output is taken from the BinaryWriter it was built on.
    Tag tag;
    tag.Num = 3;
    tag.Type = "Command";
    tag.NodeType = "Message";
    tag.Command = "wait";
    tag.Parameter = "1.5";
    Tables::BinaryWriter writer;
    Tables::FieldWriter fields(writer);
    Tag::Fields(tag, fields);
    WriteFile(out / "Tag", WithKind(Tables::RecordKind::Tag, writer.Bytes()));
    return written + 1;
}

// The store writes into a scratch directory of its own, and the finished files are then copied up
// into the corpus. That way the seeds have the form the store really writes, whatever that is.
int SaveSeeds(const fs::path& out) {
    const fs::path scratch = out / "store";
    fs::create_directories(scratch);
    // This must come before the first save, because the calls below name just a file and the store
    // supplies the directory.
    SaveStore::SetDirectory(scratch);
    const char* every = "Every.bytes";
    SaveStore::SaveInt32("ChatID", 10000100, every);
    // The smallest integer, a NaN and a negative infinity are edge values that the number writing
    // and reading must cope with.
    SaveStore::SaveInt32("min", std::numeric_limits<std::int32_t>::min(), every);
    SaveStore::SaveSingle("volume", 0.7f, every);
    SaveStore::SaveSingle("nan", std::nanf(""), every);
    SaveStore::SaveSingle("inf", -std::numeric_limits<float>::infinity(), every);
    SaveStore::SaveBoolean("didEndCreditDisplayed", true, every);
    SaveStore::SaveString("text", "한국어 \"q\" \n\\ end", every);
    SaveStore::SaveNull("none", every);
    // MakeList takes the columns with their types first, then the rows, whose values stand in the
    // same order: the second row here is stat 35, isUnlocked true.
    SaveStore::Store("CharactersData",
                     SaveDocument::MakeList({{"stat", "Int32"}, {"isUnlocked", "Boolean"}},
                                            {{0, false}, {35, true}}),
                     every);
    // The second row holds the text "NaN" in a Single column and an empty text, so the list form
    // gets its odd values too.
    SaveStore::Store(
        "ChatLog",
        SaveDocument::MakeList({{"id", "Int32"}, {"stat", "Single"}, {"text", "String"}},
                               {{1, 0.5, "hello"}, {2, "NaN", ""}}),
        every);
    SaveStore::Store(
        "empty", SaveDocument::MakeList(SaveDocument::Json::object(), SaveDocument::Json::array()),
        every);
    SaveStore::SaveInt32("ClearCount", 1, "Small.bytes");
    // The first delete meets a key this file was never given; the save and delete after it then
    // take away the one key it had.
    SaveStore::DeleteKey("ClearCount", "Empty.bytes");
    SaveStore::SaveInt32("gone", 1, "Empty.bytes");
    SaveStore::DeleteKey("gone", "Empty.bytes");
    int written = 0;
    // Overwriting lets the tool run again over an old corpus. The scratch directory lies inside
    // the corpus directory, so it is removed once the copies are made; saves after that would
    // still be aimed at it.
    for (const auto& entry : fs::directory_iterator(scratch)) {
        if (!entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), out / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
        ++written;
    }
    fs::remove_all(scratch);
    return written;
}

// Answers of the cloud-save service as it and its clients have written them.
int CloudSeeds(const fs::path& out) {
    // GameData is itself JSON inside a JSON string, hence the escaped quotes. Adjacent literals
    // join, so the second answer spans two source lines and the list makes seven files, answer0 to
    // answer6.
    const std::vector<std::string> answers = {
        R"({"ResultCode":0,"Description":"saved at 2026-12-24T13:06:21.042Z","GameData":""})",
        R"({"ResultCode":0,"Description":"","GameData":"{\"autoSavedData\":[123,34,102,125],)"
        R"(\"chapterInitialData\":[],\"collectibleItemData\":[0,255]}"})",
        R"({"ResultCode":1,"Description":"nothing saved for this device","GameData":null})",
        R"({"ResultCode":-999})",
        R"({"Description":"no code"})",
        R"({"status":"ok"})",
        "<html>502</html>",
    };
    for (std::size_t i = 0; i < answers.size(); ++i) {
        WriteFile(out / ("answer" + std::to_string(i)),
                  std::vector<std::uint8_t>(answers[i].begin(), answers[i].end()));
    }
    return static_cast<int>(answers.size());
}

// Cross-promotion catalogues: the shape the content server sends, a switched-off one, links
// the store rules must refuse, and a few broken ones.
int GameLinkSeeds(const fs::path& out) {
    // The delimiter c is needed: the javascript link contains a closing bracket followed by a
    // quote, which would end a plain raw string early. The joined literals make six files,
    // catalogue0 to catalogue5.
    const std::vector<std::string> catalogues = {
        R"c({"datas":[{"GooglePlay":{"imageURL":"https://cdn.example/a.png",)c"
        R"c("linkAddress":"market://details?id=com.example.tide"},"AppleAppStore":)c"
        R"c({"imageURL":"https://cdn.example/a.png","linkAddress":"https://apps.example/a"},)c"
        R"c("Size":1},{"GooglePlay":{"imageURL":"https://cdn.example/b.jpg",)c"
        R"c("linkAddress":"https://play.example/b"},"Size":0}],"enable":true})c",
        R"c({"datas":[],"enable":false})c",
        R"c({"datas":[{"GooglePlay":{"linkAddress":"javascript:alert(1)"},"Size":7},)c"
        R"c({"GooglePlay":{"linkAddress":"file:///etc/passwd"}}],"enable":true})c",
        R"c({"datas":[{"Size":1e99}],"enable":"yes"})c",
        R"c({"datas":[[[[[[[[[[]]]]]]]]]]})c",
        "market://details?id=com.example.tide&x=1",
    };
    // Files are named by position, so an entry put in the middle renames the ones after it; add
    // new ones at the end to keep the names steady.
    for (std::size_t i = 0; i < catalogues.size(); ++i) {
        WriteFile(out / ("catalogue" + std::to_string(i)),
                  std::vector<std::uint8_t>(catalogues[i].begin(), catalogues[i].end()));
    }
    return static_cast<int>(catalogues.size());
}

}  // namespace

int main(int argc, char** argv) {
    // The identity carries the file marks of the saves, so it has to be set before SaveSeeds
    // writes through the store.
    Platform::AppIdentity::Set(App::Identity());
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path out = argv[2];
    try {
        // WriteFile does not create directories, so they must exist before any seeds are written.
        // Directories already there are no error.
        fs::create_directories(out / "tables_fuzz");
        fs::create_directories(out / "storage_fuzz");
        fs::create_directories(out / "cloud_fuzz");
        fs::create_directories(out / "gamelink_fuzz");
        const int tables = TableSeeds(assets / "Data", out / "tables_fuzz");
        const int saves = SaveSeeds(out / "storage_fuzz");
        const int answers = CloudSeeds(out / "cloud_fuzz");
        const int catalogues = GameLinkSeeds(out / "gamelink_fuzz");
        std::printf(
            "fuzz seeds: %d table files, %d save files, %d cloud answers, %d catalogues in %s\n",
            tables, saves, answers, catalogues, out.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fuzz seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}

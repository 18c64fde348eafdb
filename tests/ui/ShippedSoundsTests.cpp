/*
 * Checks the shipped sounds against the content that plays them. The names are gathered from the
 * chapters, the prologue table, the animations, the layout and two screens' constants, then loaded
 * through the game's own resource code and decoded by SDL_mixer. The fixture sets the asset root
 * and empties the resource cache, while each test opens the audio device itself, because decoded
 * sizes mean nothing without the device's format. The second test turns the credit music's decoded
 * size into seconds and compares that with the timings in the layout.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/AssetDirectory.h"
#include "platform/resources/AnimationClip.h"
#include "platform/resources/Resources.h"
#include "ui/EndingCreditUIComponent.h"
#include "ui/LoadingUIComponent.h"

namespace fs = std::filesystem;

namespace {

// Names and layouts are read from the source tree, while clips are loaded from LF_ASSETS_DIR, so
// the first test looks at both places.
const fs::path Content = fs::path(LF_SOURCE_DIR) / "content";

// A file that cannot be opened gives an empty string and no error. The JSON readers then throw,
// and the prologue reader reports its missing column.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Searches subdirectories too. A missing directory gives an empty list, which is why the test asks
// for a minimum number of names.
std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    return files;
}

// Every sound the shipped content and the screens play, with where it was found.
std::map<std::string, std::string> ShippedSoundNames() {
    // emplace keeps the first place found for a name, so a sound used in several files is reported
    // with one of them.
    std::map<std::string, std::string> names;
    // A name ends at a space, comma or semicolon: "Play EFM door;" gives "door" as the second
    // group.
    const std::regex play(R"(\bPlay\s+(BGM|EFM)\s+([^\s,;]+))");
    for (const fs::path& chat : FilesIn(Content / "chapters", ".chat")) {
        // Kept in a variable because the regex iterators point into this string for the whole
        // loop.
        const std::string text = ReadText(chat);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), play);
             it != std::sregex_iterator(); ++it)
            names.emplace((*it)[2].str(), chat.filename().string());
    }
    {  // the prologue pages' music: the column headed "bgm"
        std::istringstream lines(ReadText(Content / "catalogues/Prologue.tsv"));
        std::string line;
        int column = -1;
        while (std::getline(lines, line)) {
            // With Windows line ends the last cell would otherwise keep a carriage return, and a
            // heading in that place would not equal "bgm".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> cells;
            std::istringstream row(line);
            for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
            // Until the heading is found each row is tried as the heading row, so `column` is
            // never used as an index while it is -1.
            if (column < 0) {
                for (std::size_t i = 0; i < cells.size(); ++i)
                    if (cells[i] == "bgm") column = static_cast<int>(i);
                continue;
            }
            // getline yields no cell after a trailing tab, so a row can be shorter than the
            // heading row.
            if (column < static_cast<int>(cells.size()) && !cells[column].empty())
                names.emplace(cells[column], "Prologue.tsv");
        }
        EXPECT_GE(column, 0) << "Prologue.tsv has no bgm column";
    }
    for (const fs::path& clip : FilesIn(Content / "Animations", ".json")) {
        for (const Platform::AnimationMark& mark :
             Platform::AnimationClipData::Parse(ReadText(clip)).marks)
            if (mark.call == Platform::AnimationCall::PlayEffectSound)
                names.emplace(mark.argument, clip.filename().string());
    }
    const auto layout = nlohmann::json::parse(ReadText(Content / "Layout/Sound.json"));
    names.emplace(layout.at("Sound").at("buttonClick").get<std::string>(), "Sound.json");
    names.emplace(Corvane::UI::LoadingUIComponent::BackgroundMusic, "the loading screen");
    names.emplace(Corvane::UI::EndingCreditUIComponent::CreditMusic, "the credit roll");
    return names;
}

class ShippedSounds : public ::testing::Test {
protected:
    ShippedSounds() {
        // The 0 keeps a driver that the environment already names; otherwise the dummy driver lets
        // the test run without a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR);
        Platform::Resources::Clear();
    }
    ~ShippedSounds() override {
        // Cached clips hold mixer chunks, so they are let go before the device is closed.
        Platform::Resources::Clear();
        Platform::AudioDevice::Close();
    }
};

}  // namespace

// Each sound the game can be told to play is one of the committed OGG files, and it is the
// file the game finds under that name and decodes to something audible.
TEST_F(ShippedSounds, EveryNameTheContentPlaysIsACommittedOggThatDecodes) {
    const auto names = ShippedSoundNames();
    ASSERT_GE(names.size(), 10u);
    ASSERT_TRUE(Platform::AudioDevice::Open());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS) << "the samples are read below as 16-bit";
    // Chunks are decoded to the device's format, so its real values are used: 44100 Hz, 2 channels
    // and 16 bits would give 44100 * 2 * 2 = 176400 bytes a second.
    const double bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    for (const auto& [name, where] : names) {
        SCOPED_TRACE(name + " (" + where + ")");
        EXPECT_TRUE(fs::is_regular_file(Content / "Sounds" / (name + ".ogg")));
        Platform::AudioClipPtr clip = Platform::Resources::LoadAudioClip("Sounds/" + name);
        ASSERT_NE(clip, nullptr);
        ASSERT_GE(clip->Bytes().size(), 4u);
        // An Ogg file begins with these four bytes, so this looks at the content the loader picked
        // and not at its extension.
        EXPECT_EQ(std::string(clip->Bytes().begin(), clip->Bytes().begin() + 4), "OggS")
            << "the game would play another file under this name";
        Mix_Chunk* chunk = clip->Chunk();
        ASSERT_NE(chunk, nullptr);
        EXPECT_GT(chunk->alen / bytesPerSecond, 0.05);
        bool audible = false;
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        // `alen` counts bytes, two to a sample. One sample beyond 300 either way, out of a
        // possible 32767, is enough to end the search.
        for (Uint32 i = 0; i < chunk->alen / 2 && !audible; ++i)
            audible = std::abs(static_cast<int>(samples[i])) > 300;
        EXPECT_TRUE(audible);
    }
}

// The credit music plays once under a roll of the layout's length, from the fade that opens
// it to the board's fade-in after it: it must not stop before that.
TEST_F(ShippedSounds, TheCreditMusicOutlastsTheRoll) {
    const auto layout = nlohmann::json::parse(ReadText(Content / "Layout/StoryPages.json"));
    // Despite its name the value is used as a length in seconds.
    const double roll = layout.at("StoryPages").at("endingCredits").at("creditAutoScrollSpeed");
    const auto fades = nlohmann::json::parse(ReadText(Content / "Layout/TransitionPresets.json"));
    const double fade = fades.at(0).at("transitionTime");
    ASSERT_TRUE(Platform::AudioDevice::Open());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    Platform::AudioClipPtr clip = Platform::Resources::LoadAudioClip(
        std::string("Sounds/") + Corvane::UI::EndingCreditUIComponent::CreditMusic);
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->Chunk(), nullptr);
    const double seconds =
        clip->Chunk()->alen / double(frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    // The music starts after the fade out; a fade in, the roll, a fade out, the board's fade in.
    EXPECT_GE(seconds, roll + 3 * fade);
}

#pragma once
// The collection tabs read out as a player sees them, and the checkpoint restart taken by its
// timeline record: what the headless autoplay writes into its transcript when it visits the
// tabs, and how it restarts a playthrough from a checkpoint.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::UI {

class CollectionTour {
public:
    struct Entry {
        // The record the entry shows (Timeline, History or Achievement number, character).
        std::string record;
        // "locked", "open", or "new" (open and highlighted as newly reached).
        std::string state;
        // What it shows, "\n" between lines (a picture shows its name).
        std::string text;
    };

    // "timeline", "history", "achievements", "characters": the tab's number, else none.
    static std::optional<std::int32_t> TabOf(std::string_view name);
    // What the tab shows, from the top down (every entry, also those scrolled out of view).
    static std::vector<Entry> ShownEntries(std::int32_t tabUIType);
    // Taps the checkpoint of Timeline record `record` and confirms its question. The empty
    // text when the restart began (the game screen is then entered afresh), else why not.
    static std::string RestartFromCheckpoint(std::int32_t record);
};

}  // namespace Corvane::UI

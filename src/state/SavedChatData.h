#pragma once
// One line of the chat log: the node it shows, its laid-out height, and whether it is the
// speaker line that precedes the node's message (which has the same id).
#include <cstdint>

namespace Corvane::Data {

class SavedChatData {
public:
    std::int32_t id = 0;
    float height = 0;
    bool isNameCell = false;

    SavedChatData() = default;
    SavedChatData(std::int32_t id, bool isNameCell) : id(id), isNameCell(isNameCell) {}

    // The properties as they are stored in a save file, in this order.
    template <class R, class V>
    static void Properties(R& r, V& v) {
        v("id", r.id);
        v("height", r.height);
        v("isNameCell", r.isNameCell);
    }
    bool operator==(const SavedChatData&) const = default;
};

}  // namespace Corvane::Data

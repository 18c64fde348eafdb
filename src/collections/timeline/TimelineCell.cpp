/*
 * Ties a map cell to its table row: Initialize stores the record number and places the cell, and
 * Record looks the row up by that number on each call, so id must be set first. The base SetData
 * does nothing and leaves the look to derived cells.
 */
#include "collections/timeline/TimelineCell.h"

#include "platform/resources/Resources.h"
#include "state/DataManager.h"
#include "tables/Table.h"

namespace Corvane::UIExtension::TimelineUIComponentExtension {

void TimelineCell::Initialize(int index) {
    id = index;
    const Timeline& record = Record();
    SetAnchoredPosition({record.positionX, record.positionY});
}

void TimelineCell::SetData() {}

// Stops at the first reached route; a record that names no routes gives false.
bool TimelineCell::IsRouteCleared(int index) {
    for (std::int32_t route : ::Table::Timeline[index].routeId) {
        if (Utility::DataManager::GetRouteState(route)) return true;
    }
    return false;
}

const Timeline& TimelineCell::Record() const {
    return ::Table::Timeline[id];
}

Platform::SpritePtr TimelineCell::TimelineSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    auto atlas = Platform::Resources::LoadAtlas(TimelineAtlas);
    return atlas ? atlas->Sprite(name) : nullptr;
}

std::unique_ptr<Platform::Node> TimelineCell::CloneSelf() const {
    return std::make_unique<TimelineCell>(*this);
}

}  // namespace Corvane::UIExtension::TimelineUIComponentExtension

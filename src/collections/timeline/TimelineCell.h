#pragma once
// A cell of the timeline map: a chapter title, a checkpoint, a history cell or the closing
// title, placed on the scrolling map at the position its Timeline record gives. A cell opens
// once one of the routes its record names has been reached.
//
// Cells are copies of their templates (Layout/Prefabs/Timeline/<Kind>Cell), made once per
// record when the game screen is first set up and filled again at every later set-up and
// every time the tab is shown. Subclasses point a copy at its own parts in OnCloned.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Surface.h"
#include "platform/ui/Node.h"

class Timeline;

namespace Corvane::UIExtension::TimelineUIComponentExtension {

class TimelineCell : public Platform::Node {
public:
    // The atlas of the map's pictures: checkpoint and history pictures, frames and covers.
    static constexpr const char* TimelineAtlas = "Images/Timelines";

    explicit TimelineCell(std::string name = "TimelineCell") : Node(std::move(name)) {}
    TimelineCell(const TimelineCell&) = default;

    // The Timeline record number.
    std::int32_t id = 0;

    // The record and the cell's place on the map, then each class's fonts and pictures.
    virtual void Initialize(int index);
    // The look that follows the route states: locked or open, highlighted or not.
    virtual void SetData();
    // Whether one of the routes of record `index` has been reached.
    virtual bool IsRouteCleared(int index);

    // The cell's record.
    const Timeline& Record() const;
    // A picture of the map's atlas, or null when it is not there.
    static Platform::SpritePtr TimelineSprite(const std::string& name);

protected:
    std::unique_ptr<Node> CloneSelf() const override;
};

}  // namespace Corvane::UIExtension::TimelineUIComponentExtension

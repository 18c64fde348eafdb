/*
 * Copies a graphic with plain new, because its protected copy constructor is out of
 * std::make_unique's reach.
 */
#include "platform/ui/Graphic.h"

namespace Platform {

std::unique_ptr<Node> Graphic::CloneSelf() const {
    return std::unique_ptr<Node>(new Graphic(*this));
}

}  // namespace Platform

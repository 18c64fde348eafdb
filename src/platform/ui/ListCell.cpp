/*
 * Makes the ListCell copy that Node::CloneTree needs, identifier and indices included.
 */
#include "platform/ui/ListCell.h"

namespace Platform {

std::unique_ptr<Node> ListCell::CloneSelf() const {
    return std::make_unique<ListCell>(*this);
}

}  // namespace Platform

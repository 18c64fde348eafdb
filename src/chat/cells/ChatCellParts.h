#pragma once
// A cell's part as its layout wired it: a cell whose layout left a part unset is a broken
// template, reported with the cell and the field rather than as a null dereference.
#include <string>
#include <string_view>

#include "platform/core/Errors.h"
#include "platform/ui/Node.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

template <class T>
T& RequirePart(const Platform::Node& owner, T* part, std::string_view field) {
    if (!part) {
        throw Platform::NullReference(owner.Path() + ": the layout gives no " + std::string(field));
    }
    return *part;
}

}  // namespace Corvane::UIExtension::ChatUIComponentExtension

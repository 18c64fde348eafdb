#pragma once
// The text lanternfall-savedump prints for one save file: its form, then one line per key
// with its type and value, and one indented line per record of a list.
#include <string>
#include <string_view>

#include "platform/core/Bytes.h"

namespace SaveDump {

// Throws SaveFormatError when the bytes are neither a plain save file nor one in the legacy
// form under `legacyPassword`.
std::string Describe(std::string_view name, Platform::ByteView bytes,
                     std::string_view legacyPassword);

}  // namespace SaveDump

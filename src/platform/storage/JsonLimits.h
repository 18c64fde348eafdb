#pragma once
// Checks made on the bytes of a save or preferences file before they are parsed. The parser
// builds a tree of the whole text, at dozens of bytes per input byte and one level per bracket,
// so a file of brackets a few megabytes long would take gigabytes before it is found wrong.
#include <cstddef>

#include "platform/core/Bytes.h"

namespace Platform::JsonLimits {

// Whether no array or object in the text lies more than `maxDepth` levels deep. Brackets inside
// strings do not count. Text that is not JSON may pass; the parser refuses it then.
bool NestingWithin(ByteView text, int maxDepth);

}  // namespace Platform::JsonLimits

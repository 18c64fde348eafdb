#pragma once
// Fills "{0}", "{1}", ... of a UI string with the given values; "{{" and "}}" stand for
// single braces. Translators write these strings, so a placeholder without a value, or a
// stray brace, is kept as written rather than failing the screen that shows it.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Corvane::Utility {

std::string IndexedFormat(std::string_view format, std::initializer_list<std::string_view> values);

}  // namespace Corvane::Utility

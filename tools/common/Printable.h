// Text from files and command lines, made safe to print in a message.
#pragma once

#include <string>
#include <string_view>

namespace vogtool {

// The text with every byte that does not print escaped as \xNN: control characters, and bytes
// that are not part of a well-formed UTF-8 character. Well-formed UTF-8 text stays as it is.
std::string Printable(std::string_view text);

}  // namespace vogtool

// Reading a file a user named on a tool's command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vogtool {

// The bytes of the file. Raises EFOpenError saying why it cannot be read: it is not there, it
// is a directory, permission is denied, ...; the caller names the file in front of the message.
std::vector<uint8_t> ReadInputFile(const std::string& fileName);

}  // namespace vogtool

#include "InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "vcl/Classes.h"

namespace vogtool {

namespace {

[[noreturn]] void CannotRead(int error) {
  throw vcl::EFOpenError(std::string("Cannot read the file: ") + std::strerror(error));
}

// Closes the descriptor however the read ends.
struct Descriptor {
  int Fd;
  ~Descriptor() { ::close(Fd); }
};

}  // namespace

std::vector<uint8_t> ReadInputFile(const std::string& fileName) {
  Descriptor file{::open(fileName.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.Fd < 0) CannotRead(errno);
  struct stat info;
  if (::fstat(file.Fd, &info) != 0) CannotRead(errno);
  if (S_ISDIR(info.st_mode)) CannotRead(EISDIR);  // open() lets a directory through for reading
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    ssize_t count = ::read(file.Fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) CannotRead(errno);
    if (count == 0) return bytes;
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
}

}  // namespace vogtool

#include "vcl/SysUtils.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>

namespace vcl {

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string result(size > 0 ? size : 0, '\0');
  if (size > 0) std::vsnprintf(result.data(), size + 1, format, args);
  va_end(args);
  return result;
}

bool IsValidIdent(const std::string& ident) {
  if (ident.empty()) return false;
  auto first = static_cast<unsigned char>(ident[0]);
  if (!std::isalpha(first) && first != '_') return false;
  for (unsigned char c : ident)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

static char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
static char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

std::string UpperCase(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = AsciiUpper(c);
  return r;
}

std::string LowerCase(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = AsciiLower(c);
  return r;
}

std::string IntToStr(long long value) { return std::to_string(value); }

namespace {
TWarningHandler& WarningHandler() {
  static TWarningHandler handler;
  return handler;
}
}  // namespace

TWarningHandler SetWarningHandler(TWarningHandler handler) {
  TWarningHandler previous = std::move(WarningHandler());
  WarningHandler() = std::move(handler);
  return previous;
}

void Warning(const std::string& message) {
  if (WarningHandler()) WarningHandler()(message);
  else std::fprintf(stderr, "vcl: warning: %s\n", message.c_str());
}

}  // namespace vcl

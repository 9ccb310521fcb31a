// Exceptions of the class library and small string helpers.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace vcl {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const char* what() const noexcept override { return FMessage.c_str(); }
  const std::string& Message() const { return FMessage; }
  void SetMessage(std::string message) { FMessage = std::move(message); }

 private:
  std::string FMessage;
};

#define VCL_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {              \
   public:                                \
    using Base::Base;                     \
  };

VCL_DECLARE_EXCEPTION(EAbort, Exception)
VCL_DECLARE_EXCEPTION(EConvertError, Exception)
VCL_DECLARE_EXCEPTION(EListError, Exception)
VCL_DECLARE_EXCEPTION(EBitsError, Exception)
VCL_DECLARE_EXCEPTION(EStreamError, Exception)
VCL_DECLARE_EXCEPTION(EFOpenError, EStreamError)
VCL_DECLARE_EXCEPTION(EFCreateError, EStreamError)
VCL_DECLARE_EXCEPTION(EFilerError, EStreamError)
VCL_DECLARE_EXCEPTION(EReadError, EFilerError)
VCL_DECLARE_EXCEPTION(EWriteError, EFilerError)
VCL_DECLARE_EXCEPTION(EClassNotFound, EFilerError)
VCL_DECLARE_EXCEPTION(EParserError, Exception)
VCL_DECLARE_EXCEPTION(EComponentError, Exception)
VCL_DECLARE_EXCEPTION(EInvalidOperation, Exception)
VCL_DECLARE_EXCEPTION(EInvalidGraphic, Exception)
VCL_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception)
VCL_DECLARE_EXCEPTION(EOutOfResources, Exception)
VCL_DECLARE_EXCEPTION(EZeroDivide, Exception)
VCL_DECLARE_EXCEPTION(ERangeError, Exception)
VCL_DECLARE_EXCEPTION(EOSError, Exception)

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Identifier rule of the language: a letter or underscore, then letters, digits, underscores.
bool IsValidIdent(const std::string& ident);
// ASCII case-insensitive comparison, as component names and identifiers compare.
bool SameText(const std::string& a, const std::string& b);
std::string UpperCase(const std::string& s);
std::string LowerCase(const std::string& s);
std::string IntToStr(long long value);

// Problems the library recovers from by itself (a damaged settings file read as empty) are
// told to the handler installed last, or else written to standard error. SetWarningHandler
// returns the handler it replaces.
using TWarningHandler = std::function<void(const std::string& message)>;
TWarningHandler SetWarningHandler(TWarningHandler handler);
void Warning(const std::string& message);

}  // namespace vcl

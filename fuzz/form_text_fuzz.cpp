// Text form files: whatever parses is written back, and the text read again gives the same tree
// and the same text. A tree the binary writer takes comes back from the binary form unchanged.
#include <string>

#include "FuzzSupport.h"
#include "vcl/FormFile.h"
#include "vcl/SysUtils.h"

using namespace vcl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFormObject form;
  try {
    form = ParseFormText(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const EParserError&) {
    return 0;
  }
  const std::string text = WriteFormText(form);  // anything that parsed can be written
  TFormObject again;
  try {
    again = ParseFormText(text);
  } catch (const EParserError& e) {
    vogfuzz::Fail(std::string("the written text does not parse: ") + e.what() + "\n" + text);
  }
  vogfuzz::RequireSameForm(form, again, "text read back");
  vogfuzz::Require(WriteFormText(again) == text, "the text written twice differs");

  std::vector<uint8_t> binary;
  try {
    binary = WriteFormBinary(form);
  } catch (const EWriteError&) {
    return 0;  // empty or overlong names: the binary form has no room for them
  }
  vogfuzz::RequireSameForm(form, ParseFormBinary(binary), "binary read back");
  return 0;
}

// Binary form files: whatever reads is written back, and reads back to the same tree and the same
// bytes; its text form reads back to the same tree as well.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "vcl/FormFile.h"
#include "vcl/SysUtils.h"

using namespace vcl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFormObject form;
  try {
    form = ParseFormBinary(std::vector<uint8_t>(data, data + size));
  } catch (const EReadError&) {
    return 0;
  }
  const std::string text = WriteFormText(form);  // the reader refuses what text cannot carry
  TFormObject fromText;
  try {
    fromText = ParseFormText(text);
  } catch (const EParserError& e) {
    vogfuzz::Fail(std::string("the written text does not parse: ") + e.what() + "\n" + text);
  }
  vogfuzz::RequireSameForm(form, fromText, "text read back");

  std::vector<uint8_t> binary;
  try {
    binary = WriteFormBinary(form);
  } catch (const EWriteError&) {
    return 0;  // empty names and value tags the writer does not make
  }
  TFormObject again;
  try {
    again = ParseFormBinary(binary);
  } catch (const EReadError& e) {
    vogfuzz::Fail(std::string("the written binary does not read: ") + e.what());
  }
  vogfuzz::RequireSameForm(form, again, "binary read back");
  vogfuzz::Require(WriteFormBinary(again) == binary, "the binary written twice differs");
  return 0;
}

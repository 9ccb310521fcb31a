// Whole forms as vog-form loads them, with the runtime package registered: a file that loads is
// checked (its tree described) and converted to text, in run mode and in design mode, and the
// converted text loads again and converts to the same text.
#include <cstdlib>
#include <memory>
#include <string>

#include "FormLoading.h"
#include "FuzzSupport.h"
#include "vcl/Classes.h"

using namespace vcl;

namespace {

std::unique_ptr<vogform::FormSession> Session;
std::unique_ptr<vogfuzz::MemoryFile> Input;

// Loads the file and gives its text; false with the error when the load fails.
bool Convert(const std::string& path, bool designing, std::string& text, std::string& error) {
  TComponent* root = nullptr;
  try {
    root = Session->Load(path, designing);
  } catch (const Exception& e) {
    error = e.what();
    return false;
  }
  try {
    text = WriteFormText(Session->Describe(root));
  } catch (const Exception& e) {
    vogfuzz::Fail(std::string("a loaded form does not convert: ") + e.what());
  }
  Free(root);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vogfuzz::StartTarget();
  Session = std::make_unique<vogform::FormSession>();
  // Ended before the package's own statics, which were set up after this pointer.
  std::atexit([] { Session.reset(); });
  Input = std::make_unique<vogfuzz::MemoryFile>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool designing : {false, true}) {
    std::string text, again, error;
    if (!Convert(Input->Hold(data, size), designing, text, error)) continue;
    const char* mode = designing ? " (design mode)" : "";
    if (!Convert(Input->Hold(text), designing, again, error))
      vogfuzz::Fail(std::string("the converted form does not load") + mode + ": " + error + "\n" + text);
    vogfuzz::Require(again == text, std::string("the converted form converts differently") + mode + "\n--- first\n" +
                                        text + "--- second\n" + again);
  }
  return 0;
}

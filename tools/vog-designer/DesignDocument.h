// The form under design: its root loaded in design mode with the designer attached, the file it
// came from, and whether it changed since it was read or written. A form that fails to load
// leaves the one before in place, so nothing is ever saved over a file not read whole.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormDesigner.h"
#include "FormLoading.h"

namespace vogdesigner {

class DesignDocument {
 public:
  // Called after a new root took the place of the old one, and when Modified changes.
  std::function<void()> OnRootChanged, OnStateChanged;

  explicit DesignDocument(FormDesigner::Report report);
  ~DesignDocument();
  DesignDocument(const DesignDocument&) = delete;
  DesignDocument& operator=(const DesignDocument&) = delete;

  // An empty form, Form1 of class TForm1, with no file yet.
  void New();
  // Reads a text or binary form file; raises the reader's error and keeps the form before.
  void Open(const std::string& fileName);
  // Writes the form as a text form file and makes that its file. Refuses (EFCreateError) to
  // write over the file it was read from when properties of it were skipped.
  void SaveAs(const std::string& fileName);

  // The form's text as the form file keeps it.
  std::string Text() const;
  vcl::TCustomForm* Form() const { return FForm; }
  FormDesigner& Designer() { return FDesigner; }
  vogform::FormSession& Session() { return *FSession; }
  const std::string& FileName() const { return FFileName; }
  bool IsModified() const { return FDesigner.IsModified(); }
  // "Form1 - unit1.dfm", with " *" while modified.
  std::string Title() const;

 private:
  // Takes the loaded root in place of the form before, which goes.
  void Replace(std::unique_ptr<vogform::FormSession> session, vcl::TComponent* root, const std::string& fileName);
  // Loads the bytes in a session of their own; the form before stays when they fail.
  void Load(const std::vector<uint8_t>& bytes, const std::string& fileName);

  std::unique_ptr<vogform::FormSession> FSession;
  FormDesigner FDesigner;
  vcl::TCustomForm* FForm = nullptr;
  std::string FFileName;
  bool FFormVisible = false;  // Visible as read: the designer shows the form whatever it says
};

}  // namespace vogdesigner

// The editors every component of the pack shares: the component editor that gives each an
// "&About" verb, and the property editor that picks a wave file for file-name properties.
#pragma once

#include "vcl/DesignEditors.h"

namespace vog {

/// Runs `use` on the object and frees it afterwards, also when an exception passes: the
/// editors' dialogs live for one use.
template <class T, class Use>
void UseAndFree(T* object, Use use) {
  try {
    use(*object);
  } catch (...) {
    object->Free();
    throw;
  }
  object->Free();
}

/// One verb, "&About", which shows the pack's about box modally; double-click stays the
/// framework's default (the component's default event).
class TvogDefaultEditor : public vcl::TDefaultEditor {
 public:
  using TDefaultEditor::TDefaultEditor;
  void ExecuteVerb(int index) override;
  std::string GetVerb(int index) override;
  int GetVerbCount() override;
};

/// A file name chosen in an open dialog that looks for existing wave files; one component at a
/// time, and the value can be reverted.
class TvogFileNameProperty : public vcl::TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  void Edit() override;
  vcl::TPropertyAttributes GetAttributes() override;
};

}  // namespace vog

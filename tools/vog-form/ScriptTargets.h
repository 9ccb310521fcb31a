// What the names in a running script stand for: the components of the loaded form and of the
// dialog open over it, the popup menu open now, and the keys that choose an item of that menu.
// Each lookup that fails raises EInvalidOperation "Line N: ..." saying what is missing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Script.h"
#include "backend.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

namespace vogform {

class ScriptTargets {
 public:
  // Follows the modal loops (dialogs and menus) that open and close while it lives.
  explicit ScriptTargets(vcl::TCustomForm* form);
  ~ScriptTargets();
  ScriptTargets(const ScriptTargets&) = delete;
  ScriptTargets& operator=(const ScriptTargets&) = delete;

  // The screen point of the command's control, named by a dotted path ("Panel1.Button1" walks
  // owners): X Y in its client coordinates, the middle of a tree view node's label, or its
  // centre (a tab sheet's: its tab's). The name is looked up in the modal dialog on top first,
  // then in the active window (a modeless window an editor opened), then in the loaded form.
  vcl::backend::Point ControlPoint(const ScriptCommand& command) const;
  // The shown label's middle, in the tree's client coordinates, of the node at the path of texts.
  vcl::TPoint NodePoint(const vcl::TControl* control, const ScriptCommand& command) const;
  // The centre of a button of the modal dialog on top.
  vcl::backend::Point DialogButtonPoint(const std::string& name, int line) const;
  // The keys that choose the item at the path of captions in the named menu: a popup menu that
  // is open now (back to its top level, then for each level Home, Down to the item, and Right
  // into its sub-menu or Enter on the last), or the main menu of the form on top while no menu
  // is open (F10, Right along the bar to the item, Down into its menu, then as in a popup).
  std::vector<uint16_t> MenuKeys(const std::string& menu, const std::vector<std::string>& captions, int line) const;
  // The component at a dotted path of names, in the modal dialog on top first, then in the
  // active window, then in the loaded form; nullptr when none has it.
  vcl::TComponent* Find(const std::string& path) const;
  // The loaded form was replaced by another (a designer opened a file).
  void SetForm(vcl::TCustomForm* form) { FForm = form; }

 private:
  vcl::TCustomForm* Dialog() const;

  vcl::TCustomForm* FForm;
  std::vector<vcl::TObject*> FOpen;  // the forms and menus in a modal loop, innermost last
  vcl::TNotifyEvent FOuterBegin, FOuterEnd;
};

}  // namespace vogform

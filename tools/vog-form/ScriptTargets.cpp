#include "ScriptTargets.h"

#include <algorithm>

#include "vcl/ComCtrls.h"
#include "vcl/SysUtils.h"

namespace vogform {

using namespace vcl;

namespace {

[[noreturn]] void Fail(int line, const std::string& message) {
  throw EInvalidOperation(Format("Line %d: %s", line, message.c_str()));
}

// A caption as shown: each & that marks an accelerator removed, && kept as one &.
std::string Shown(const std::string& caption) {
  std::string shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

bool IsSeparator(const TMenuItem* item) { return item->Caption() == "-"; }

// The levels of windows the item's visible items open, itself not counted.
int Levels(const TMenuItem* item) {
  int levels = 0;
  for (int i = 0; i < item->Count(); ++i)
    if (item->Items(i)->Visible()) levels = std::max(levels, 1 + Levels(item->Items(i)));
  return levels;
}

// The item with the caption (as written or as shown) among the visible items of the parent,
// and its place there: the keys pass over hidden items, and over separators when `rows`.
std::pair<const TMenuItem*, int> ItemAt(const std::string& menu, const TMenuItem* parent,
                                        const std::vector<std::string>& captions, size_t level, bool rows, int line) {
  const std::string& caption = captions[level];
  int index = 0;
  for (int i = 0; i < parent->Count(); ++i) {
    const TMenuItem* item = parent->Items(i);
    if (!item->Visible() || (rows && IsSeparator(item))) continue;
    if (!IsSeparator(item) && (item->Caption() == caption || Shown(item->Caption()) == caption)) return {item, index};
    ++index;
  }
  Fail(line, "The menu " + menu + " shows no item '" + caption + "'" +
                 (level ? " under '" + captions[level - 1] + "'" : ""));
}

// Enter chooses the item when it is the last of the path; else `open` opens its sub-menu.
void Choose(const TMenuItem* item, const std::vector<std::string>& captions, size_t level, uint16_t open,
            std::vector<uint16_t>& keys, int line) {
  if (level + 1 == captions.size()) return keys.push_back(VK_RETURN);
  if (!item->Enabled() || Levels(item) == 0) Fail(line, "The item '" + captions[level] + "' opens no sub-menu");
  keys.push_back(open);
}

}  // namespace

ScriptTargets::ScriptTargets(TCustomForm* form)
    : FForm(form), FOuterBegin(Application->OnModalBegin), FOuterEnd(Application->OnModalEnd) {
  Application->OnModalBegin = [this](TObject* sender) {
    FOpen.push_back(sender);
    FOuterBegin(sender);
  };
  Application->OnModalEnd = [this](TObject* sender) {
    if (auto it = std::find(FOpen.rbegin(), FOpen.rend(), sender); it != FOpen.rend()) FOpen.erase(std::next(it).base());
    FOuterEnd(sender);
  };
}

ScriptTargets::~ScriptTargets() {
  Application->OnModalBegin = FOuterBegin;
  Application->OnModalEnd = FOuterEnd;
}

TCustomForm* ScriptTargets::Dialog() const {
  for (auto it = FOpen.rbegin(); it != FOpen.rend(); ++it)
    if (auto* form = dynamic_cast<TCustomForm*>(*it)) return form;
  return nullptr;
}

TComponent* ScriptTargets::Find(const std::string& path) const {
  TCustomForm* active = Screen ? Screen->ActiveForm() : nullptr;
  for (TComponent* root :
       {static_cast<TComponent*>(Dialog()), static_cast<TComponent*>(active), static_cast<TComponent*>(FForm)}) {
    if (!root) continue;
    TComponent* component = root;
    for (size_t start = 0; component;) {
      const size_t dot = path.find('.', start);
      const std::string name = path.substr(start, dot - start);
      if (name.empty()) return nullptr;
      component = start == 0 && SameText(name, root->Name()) ? root : component->FindComponent(name);
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    if (component) return component;
  }
  return nullptr;
}

backend::Point ScriptTargets::ControlPoint(const ScriptCommand& command) const {
  const std::string& path = command.Control;
  TComponent* component = Find(path);
  if (!component) Fail(command.Line, "Control " + path + " not found");
  auto* control = dynamic_cast<TControl*>(component);
  if (!control) Fail(command.Line, path + " is a " + component->ClassName() + ", not a control");
  // A tab sheet by its name alone stands for its tab.
  auto* sheet = dynamic_cast<TTabSheet*>(control);
  if (sheet && sheet->PageControl() && !command.HasPoint && command.Node.empty()) {
    TPageControl* pages = sheet->PageControl();
    const TRect tab = pages->TabRect(sheet->TabIndex());
    if (tab.IsEmpty() || !pages->Showing()) Fail(command.Line, "The tab of " + path + " is not shown");
    const TPoint p = pages->ClientToScreen({(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
    return {p.X, p.Y};
  }
  if (!control->Showing()) Fail(command.Line, "Control " + path + " is not shown");
  const TPoint p = control->ClientToScreen(!command.Node.empty() ? NodePoint(control, command)
                                           : command.HasPoint    ? TPoint{command.X, command.Y}
                                                : TPoint{control->ClientWidth() / 2, control->ClientHeight() / 2});
  return {p.X, p.Y};
}

TPoint ScriptTargets::NodePoint(const TControl* control, const ScriptCommand& command) const {
  auto* tree = dynamic_cast<const TTreeView*>(control);
  if (!tree) Fail(command.Line, command.Control + " is a " + control->ClassName() + ", not a tree view");
  std::string path;
  TTreeNode* node = nullptr;
  for (const std::string& text : command.Node) {
    node = node ? node->GetFirstChild() : tree->Items()->GetFirstNode();
    while (node && node->Text() != text) node = node->GetNextSibling();
    path += (path.empty() ? "" : "/") + text;
    if (!node) Fail(command.Line, "The tree view " + command.Control + " has no node '" + path + "'");
  }
  // A user clicks only what the tree shows: its parents expanded, its row scrolled into view.
  const TRect label = node->DisplayRect(true);
  const TPoint middle{(label.Left + label.Right) / 2, (label.Top + label.Bottom) / 2};
  if (label.IsEmpty() || !tree->ClientRect().Contains(middle))
    Fail(command.Line, "The node '" + path + "' of " + command.Control + " is not in view");
  return middle;
}

backend::Point ScriptTargets::DialogButtonPoint(const std::string& name, int line) const {
  TCustomForm* dialog = Dialog();
  if (!dialog) Fail(line, "No dialog is open");
  auto* button = dynamic_cast<TControl*>(dialog->FindComponent(name));
  if (!button || !button->Showing()) Fail(line, "The dialog '" + dialog->Caption() + "' shows no button " + name);
  const TPoint p = button->ClientToScreen({button->ClientWidth() / 2, button->ClientHeight() / 2});
  return {p.X, p.Y};
}

std::vector<uint16_t> ScriptTargets::MenuKeys(const std::string& menuName, const std::vector<std::string>& captions,
                                              int line) const {
  TComponent* found = Find(menuName);
  auto* popup = dynamic_cast<TPopupMenu*>(found);
  auto* bar = dynamic_cast<TMainMenu*>(found);
  TCustomForm* form = Dialog() ? Dialog() : FForm;
  if (!popup && !bar) Fail(line, "Popup or main menu " + menuName + " not found");
  if (bar && form->Menu() != bar) Fail(line, "The main menu " + menuName + " is not the menu of the form on top");
  const bool menuOpen = !FOpen.empty() && dynamic_cast<TMenu*>(FOpen.back());
  if (popup && (!menuOpen || FOpen.back() != popup)) Fail(line, "The popup menu " + menuName + " is not open");
  if (bar && menuOpen) Fail(line, "A menu is open: the main menu " + menuName + " is entered from its form");
  std::vector<uint16_t> keys;
  size_t level = 0;
  const TMenuItem* parent = popup ? popup->Items() : bar->Items();
  if (popup) {
    keys.assign(size_t(std::max(0, Levels(parent) - 1)), VK_LEFT);  // back to the top level
  } else {
    // F10 selects the bar's first item, Right steps along it, Down drops the item's menu.
    auto [item, index] = ItemAt(menuName, parent, captions, 0, false, line);
    keys.push_back(VK_F10);
    keys.insert(keys.end(), size_t(index), VK_RIGHT);
    Choose(item, captions, 0, VK_DOWN, keys, line);
    parent = item;
    level = 1;
  }
  for (; level < captions.size(); ++level) {
    auto [item, steps] = ItemAt(menuName, parent, captions, level, true, line);
    keys.push_back(VK_HOME);
    keys.insert(keys.end(), size_t(steps), VK_DOWN);
    Choose(item, captions, level, VK_RIGHT, keys, line);
    parent = item;
  }
  return keys;
}

}  // namespace vogform

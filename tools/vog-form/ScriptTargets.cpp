#include "ScriptTargets.h"

#include <algorithm>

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
  for (TComponent* root : {static_cast<TComponent*>(Dialog()), static_cast<TComponent*>(FForm)}) {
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

backend::Point ScriptTargets::ControlPoint(const std::string& path, bool hasPoint, int x, int y, int line) const {
  TComponent* component = Find(path);
  if (!component) Fail(line, "Control " + path + " not found");
  auto* control = dynamic_cast<TControl*>(component);
  if (!control) Fail(line, path + " is a " + component->ClassName() + ", not a control");
  if (!control->Showing()) Fail(line, "Control " + path + " is not shown");
  const TPoint p = control->ClientToScreen(hasPoint ? TPoint{x, y}
                                                    : TPoint{control->ClientWidth() / 2, control->ClientHeight() / 2});
  return {p.X, p.Y};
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
  auto* menu = dynamic_cast<TPopupMenu*>(Find(menuName));
  if (!menu) Fail(line, "Popup menu " + menuName + " not found");
  if (FOpen.empty() || FOpen.back() != menu) Fail(line, "The popup menu " + menuName + " is not open");
  std::vector<uint16_t> keys(size_t(std::max(0, Levels(menu->Items()) - 1)), VK_LEFT);
  const TMenuItem* parent = menu->Items();
  for (size_t level = 0; level < captions.size(); ++level) {
    const std::string& caption = captions[level];
    const TMenuItem* found = nullptr;
    int steps = 0;  // the rows a Down passes: items shown that are no separator
    for (int i = 0; i < parent->Count() && !found; ++i) {
      const TMenuItem* item = parent->Items(i);
      if (!item->Visible() || IsSeparator(item)) continue;
      if (item->Caption() == caption || Shown(item->Caption()) == caption) found = item;
      else ++steps;
    }
    if (!found) Fail(line, "The menu " + menuName + " shows no item '" + caption + "'" +
                               (level ? " under '" + captions[level - 1] + "'" : ""));
    keys.push_back(VK_HOME);
    keys.insert(keys.end(), size_t(steps), VK_DOWN);
    if (level + 1 == captions.size()) {
      keys.push_back(VK_RETURN);
    } else {
      if (!found->Enabled() || Levels(found) == 0) Fail(line, "The item '" + caption + "' opens no sub-menu");
      keys.push_back(VK_RIGHT);
    }
    parent = found;
  }
  return keys;
}

}  // namespace vogform

// Drops the palette's chosen class on the designed form: a click puts a component of its
// default size at the point, a drag gives the rectangle; the parent is the container under the
// point (a windowed control that accepts controls), the owner the form.
#pragma once

#include <optional>

#include "FormDesigner.h"
#include "PaletteBar.h"

namespace vogdesigner {

class ComponentDrop {
 public:
  // Hooks into the designer's messages.
  ComponentDrop(FormDesigner& designer, PaletteBar& palette);
  ~ComponentDrop();
  ComponentDrop(const ComponentDrop&) = delete;
  ComponentDrop& operator=(const ComponentDrop&) = delete;

  // Creates the class at `at` in `parent`'s client coordinates, or, with no parent, in the
  // form's, on the container there; a width or height of 0 is the class's default.
  vcl::TComponent* Drop(const vcl::TMetaClass& cls, vcl::TWinControl* parent, vcl::TPoint at, vcl::TSize size);
  // The innermost container of the form at the point of its client area (the form itself at least).
  static vcl::TWinControl* ContainerAt(vcl::TWinControl* form, vcl::TPoint at);

 private:
  bool Take(vcl::TControl* sender, vcl::TMessage& message);

  FormDesigner& FDesigner;
  PaletteBar& FPalette;
  std::optional<vcl::TPoint> FPressed;  // on the screen, while a drop is being dragged
};

}  // namespace vogdesigner

// The component palette of the designer's main window: a tab per palette page, on each a tool
// bar with the arrow and a button per class showing its palette bitmap, the class name its hint.
// Choosing a button makes its class the one the next click on the form drops; with Shift held
// the class stays chosen for several drops; the arrow goes back to selecting.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vcl/ComCtrls.h"
#include "vcl/DesignIntf.h"
#include "vcl/ImgList.h"

namespace vogdesigner {

class PaletteBar {
 public:
  // Builds the pages of ComponentPalette() on `parent`, aligned to its top.
  PaletteBar(vcl::TComponent* owner, vcl::TWinControl* parent);

  const vcl::TMetaClass* Chosen() const { return FChosen; }
  // Chooses the class (nullptr: the arrow), showing its page and its button down.
  void Choose(const vcl::TMetaClass* cls, bool keep);
  // A drop happened: back to the arrow unless the class was chosen with Shift.
  void Dropped();
  // Shows the page; raises EInvalidOperation when there is none of that name.
  void ShowPage(const std::string& name);
  vcl::TPageControl* Pages() const { return FPages; }
  // The button of the class, or nullptr when the palette has none.
  vcl::TToolButton* ButtonOf(const vcl::TMetaClass* cls) const;

 private:
  struct Entry {
    const vcl::TMetaClass* Class;  // nullptr: a page's arrow
    vcl::TToolButton* Button;
  };
  void AddPage(const vcl::TPalettePage& page);
  void ShowDown();

  vcl::TComponent* FOwner;
  vcl::TPageControl* FPages;
  vcl::TImageList* FImages;
  std::vector<Entry> FEntries;
  const vcl::TMetaClass* FChosen = nullptr;
  bool FKeep = false;
  bool FShiftDown = false;  // Shift was held when the last button was pressed
};

// The class's palette picture, 24 x 24: its RT_BITMAP resource named after the class in the
// module that holds the class, else in the designer's own resources, else a plain tile with
// the class's initial.
void LoadPaletteBitmap(const vcl::TMetaClass& cls, vcl::TBitmap& bitmap);

}  // namespace vogdesigner

#include "PaletteBar.h"

#include "vcl/DesignIntf.h"
#include "vcl/Resources.h"
#include "vcl/SysUtils.h"

namespace vogdesigner {

using namespace vcl;

namespace {

constexpr int kGlyph = 24;

// A raised grey tile with the class's initial (after its T), for a class that brings no picture.
void DrawInitialTile(const TMetaClass& cls, TBitmap& bitmap) {
  bitmap.SetSize(kGlyph, kGlyph);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.Brush()->SetColor(clFuchsia);
  canvas.FillRect(Rect(0, 0, kGlyph, kGlyph));
  canvas.Brush()->SetColor(clBtnFace);
  canvas.Pen()->SetColor(clBtnShadow);
  canvas.Rectangle(2, 2, kGlyph - 2, kGlyph - 2);
  canvas.Pen()->SetColor(clWhite);
  canvas.MoveTo(2, kGlyph - 4);
  canvas.LineTo(2, 2);
  canvas.LineTo(kGlyph - 3, 2);
  const std::string& name = cls.Name;
  std::string initial = name.size() > 1 && name[0] == 'T' ? name.substr(1, 1) : name.substr(0, 1);
  canvas.Font()->SetName("MS Sans Serif");
  canvas.Font()->SetHeight(-13);
  canvas.Font()->SetStyle({TFontStyle::fsBold});
  canvas.Font()->SetColor(clNavy);
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  TSize size = canvas.TextExtent(initial);
  canvas.TextOut((kGlyph - size.cx) / 2, (kGlyph - size.cy) / 2, initial);
}

}  // namespace

void LoadPaletteBitmap(const TMetaClass& cls, TBitmap& bitmap) {
  const std::string name = UpperCase(cls.Name);
  for (HINSTANCE module : {FindResourceHInstance(ModuleOfAddress(&cls)), HINSTANCE(nullptr)}) {
    if (!FindResource(module, name, RT_BITMAP)) continue;
    try {
      LoadBitmapResource(bitmap, module, name);
      return;
    } catch (const EInvalidGraphic&) {
      // a damaged picture: the tile below still shows the class
    }
  }
  DrawInitialTile(cls, bitmap);
}

PaletteBar::PaletteBar(TComponent* owner, TWinControl* parent) : FOwner(owner) {
  FImages = new TImageList(owner);
  FImages->SetWidth(kGlyph);
  FImages->SetHeight(kGlyph);
  TBitmap arrow;
  arrow.SetSize(kGlyph, kGlyph);
  {
    TCanvas& canvas = *arrow.Canvas();
    canvas.Brush()->SetColor(clFuchsia);
    canvas.FillRect(Rect(0, 0, kGlyph, kGlyph));
    // The classic selection arrow pointing up and left: a black head widening a pixel a row,
    // and its tail slanting down to the right.
    for (int row = 0; row < 12; ++row)
      for (int x = 0; x <= row; ++x) canvas.SetPixel(8 + x, 4 + row, clBlack);
    for (int row = 0; row < 6; ++row) {
      canvas.SetPixel(12 + row / 2, 15 + row, clBlack);
      canvas.SetPixel(13 + row / 2, 15 + row, clBlack);
    }
  }
  FImages->AddMasked(&arrow, clFuchsia);
  FPages = new TPageControl(owner);
  FPages->SetParent(parent);
  FPages->SetAlign(TAlign::alTop);
  FPages->SetHeight(kGlyph + 8 + 8 + 24);
  for (const TPalettePage& page : ComponentPalette()) AddPage(page);
  if (FPages->PageCount() > 0) FPages->SetActivePageIndex(0);
  ShowDown();
}

void PaletteBar::AddPage(const TPalettePage& page) {
  auto* sheet = new TTabSheet(FOwner);
  sheet->SetPageControl(FPages);
  sheet->SetCaption(page.Name);
  auto* bar = new TToolBar(FOwner);
  bar->SetParent(sheet);
  bar->SetAlign(TAlign::alClient);
  bar->SetFlat(true);
  bar->SetEdgeBorders({});
  bar->SetImages(FImages);
  bar->SetButtonWidth(kGlyph + 7);
  bar->SetButtonHeight(kGlyph + 6);
  bar->SetShowHint(true);
  auto add = [&](const TMetaClass* cls, int image) {
    auto* button = new TToolButton(FOwner);
    button->SetParent(bar);
    button->SetStyle(TToolButtonStyle::tbsCheck);
    button->SetGrouped(true);
    button->SetImageIndex(image);
    button->SetHint(cls ? cls->Name : "Select");
    // Named for scripts: TLabelButton, and StandardArrow for a page's arrow.
    button->SetName(cls ? cls->Name + "Button" : page.Name + "Arrow");
    button->OnMouseDown = [this](TObject*, TMouseButton, TShiftState shift, int, int) {
      FShiftDown = shift.Contains(TShiftStateItem::ssShift);
    };
    button->OnClick = [this, cls](TObject*) { Choose(cls, FShiftDown); };
    FEntries.push_back({cls, button});
  };
  add(nullptr, 0);
  for (const TMetaClass* cls : page.Classes) {
    TBitmap picture;
    LoadPaletteBitmap(*cls, picture);
    add(cls, FImages->AddMasked(&picture, picture.TransparentColor()));
  }
}

TToolButton* PaletteBar::ButtonOf(const TMetaClass* cls) const {
  for (const Entry& entry : FEntries)
    if (entry.Class == cls && cls) return entry.Button;
  return nullptr;
}

void PaletteBar::Choose(const TMetaClass* cls, bool keep) {
  FChosen = cls;
  FKeep = cls && keep;
  if (TToolButton* button = ButtonOf(cls)) FPages->SetActivePage(static_cast<TTabSheet*>(button->Parent()->Parent()));
  ShowDown();
}

void PaletteBar::Dropped() {
  if (!FKeep) Choose(nullptr, false);
}

void PaletteBar::ShowPage(const std::string& name) {
  for (int i = 0; i < FPages->PageCount(); ++i)
    if (SameText(FPages->Pages(i)->Caption(), name)) return FPages->SetActivePage(FPages->Pages(i));
  throw EInvalidOperation("The palette has no page " + name);
}

// The chosen class's button is down, on other pages their arrow.
void PaletteBar::ShowDown() {
  TToolButton* chosen = ButtonOf(FChosen);
  for (const Entry& entry : FEntries) {
    const bool arrow = !entry.Class && (!chosen || entry.Button->Parent() != chosen->Parent());
    entry.Button->SetDown(arrow || entry.Button == chosen);
  }
}

}  // namespace vogdesigner

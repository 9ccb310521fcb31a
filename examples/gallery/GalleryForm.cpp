#include "GalleryForm.h"

#include "Glyphs.h"
#include "StandardControlsForm.h"

#include <iostream>
#include "vogAbout.h"
#include "vcl/Windows.h"

namespace gallery {

using namespace vcl;
using namespace vog;

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
  SetName("Gallery");
  SetCaption("Solvane gallery");
  SetBorderStyle(TFormBorderStyle::bsSingle);
  SetClientWidth(520);
  SetClientHeight(420);
  SetPosition(TPosition::poScreenCenter);

  FStatus = new TPanel(this);
  FStatus->SetName("Status");
  FStatus->SetParent(this);
  FStatus->SetAlign(TAlign::alBottom);
  FStatus->SetHeight(22);
  FStatus->SetBevelOuter(TPanelBevel::bvLowered);
  FStatus->SetAlignment(TAlignment::taLeftJustify);
  FStatus->SetCaption("Move the mouse over the buttons and click them.");

  TLabel* title = AddCaption("Solvane component pack", 12, 8);
  title->Font()->SetStyle({TFontStyle::fsBold});
  title->Font()->SetHeight(-15);
  BuildRaised(40);
  BuildFlat(96);
  BuildSuperFlat(152);
  BuildGroup(208);
  BuildRepeat(264);
  BuildTrackAndDial(312);
  BuildMenu();
  BuildMarquee();

  auto* about = new TButton(this);
  about->SetName("About");
  about->SetParent(this);
  about->SetBounds(12, 364, 75, 25);
  about->SetCaption("&About...");
  about->OnClick = [this](TObject*) {
    auto* box = new TfrmvogAbout(nullptr);
    box->ShowModal();
    box->Free();
    Report("About closed");
  };

  auto* standard = new TButton(this);
  standard->SetName("StandardControlsButton");
  standard->SetParent(this);
  standard->SetBounds(372, 364, 136, 25);
  standard->SetCaption("S&tandard controls...");
  standard->OnClick = [this](TObject*) {
    auto* form = new TStandardControlsForm(nullptr, [this](const std::string& event) { Report(event); });
    const TModalResult result = form->ShowModal();
    form->Free();
    Report(std::string("Standard controls closed: ") + (result == mrOk ? "OK" : "Cancel"));
  };
}

TLabel* TGalleryForm::AddCaption(const std::string& text, int left, int top) {
  auto* label = new TLabel(this);
  label->SetParent(this);
  label->SetLeft(left);
  label->SetTop(top);
  label->SetCaption(text);
  return label;
}

TvogButton* TGalleryForm::AddButton(const std::string& name, int left, int top, int width, int height) {
  auto* b = new TvogButton(this);
  b->SetName(name);
  b->SetParent(this);
  b->SetBounds(left, top, width, height);
  b->OnClick = [this, b](TObject*) { Report(b->Name() + ".OnClick"); };
  b->OnMouseEnter = [this, b](TObject*) { Report(b->Name() + ".OnMouseEnter"); };
  b->OnMouseLeave = [this, b](TObject*) { Report(b->Name() + ".OnMouseLeave"); };
  return b;
}

void TGalleryForm::Report(const std::string& event) {
  FStatus->SetCaption(event);
  if (FEchoEvents) std::cout << event << std::endl;
}

void TGalleryForm::BuildRaised(int top) {
  AddCaption("Raised", 12, top + 8);
  auto arrow = MakeGlyphStrip(GlyphShape::Arrow, 3);
  TvogButton* open = AddButton("Open", 100, top, 90, 28);
  open->SetCaption("&Open");
  open->SetGlyph(arrow.get());
  TvogButton* glyphOnly = AddButton("Next", 196, top, 28, 28);
  glyphOnly->SetGlyph(arrow.get());
  TvogButton* captionOnly = AddButton("Save", 230, top, 70, 28);
  captionOnly->SetCaption("&Save");
  TvogButton* disabled = AddButton("Disabled", 306, top, 28, 28);
  auto plus = MakeGlyphStrip(GlyphShape::Plus, 1);
  disabled->SetGlyph(plus.get());
  disabled->SetEnabled(false);
}

void TGalleryForm::BuildFlat(int top) {
  AddCaption("Flat", 12, top + 8);
  auto disc = MakeGlyphStrip(GlyphShape::Disc, 3);
  TvogButton* flat = AddButton("Flat", 100, top, 90, 28);
  flat->SetCaption("Flat");
  flat->SetGlyph(disc.get());
  flat->SetFlatState(TFlatState::fsFlat);
  TvogButton* focus = AddButton("FocusFrame", 196, top, 104, 28);
  focus->SetCaption("Focus frame");
  focus->SetFlatState(TFlatState::fsFlat);
  focus->SetFlatBorderStyle(TFlatBorderStyle::fbsFocusRect);
  TvogButton* below = AddButton("Below", 306, top, 28, 28);
  below->SetGlyph(disc.get());
  below->SetFlatState(TFlatState::fsFlat);
  below->SetLayout(TButtonLayout::blGlyphTop);
}

void TGalleryForm::BuildSuperFlat(int top) {
  AddCaption("Super flat", 12, top + 8);
  const GlyphShape shapes[] = {GlyphShape::Star, GlyphShape::Disc, GlyphShape::Plus};
  const char* names[] = {"Star", "Disc", "Plus"};
  for (int i = 0; i < 3; ++i) {
    auto strip = MakeGlyphStrip(shapes[i], 5, 24);
    TvogButton* b = AddButton(names[i], 100 + i * 34, top, 30, 30);
    b->SetGlyph(strip.get());
    b->SetFlatState(TFlatState::fsSuperFlat);
    b->SetRollover(true);
    b->SetRolloverSound(TButtonSound::bsDefault);
    b->SetTransferMouseClicks(true);
  }
}

void TGalleryForm::BuildGroup(int top) {
  AddCaption("Exclusive group", 12, top + 8);
  const char* names[] = {"Left", "Centre", "Right"};
  for (int i = 0; i < 3; ++i) {
    TvogButton* b = AddButton(names[i], 100 + i * 66, top, 64, 28);
    b->SetCaption(names[i]);
    b->SetGroupIndex(1);
    b->SetClickSound(TButtonSound::bsDefault);
    b->OnGroupButtonUpDown = [this](TvogButton* sender, TButtonState) {
      Report(sender->Name() + ".OnGroupButtonUpDown bsUp");
    };
    if (i == 0) b->SetDown(true);
  }
}

// A two-level menu: two branches that open one at a time.
void TGalleryForm::BuildMenu() {
  AddCaption("Button box", 372, 24);
  FMenu = new TvogButtonBox(this);
  FMenu->SetName("Menu");
  FMenu->SetParent(this);
  FMenu->SetBounds(372, 40, 136, 250);
  FMenu->SetColor(clWindow);
  FMenu->ButtonTemplate()->SetWidth(110);
  FMenu->ButtonTemplate()->SetFlatState(TFlatState::fsFlat);
  auto addItem = [](TvogButtonCollection* collection, const std::string& caption, GlyphShape shape, int width) {
    TvogButtonItem* item = collection->Add();
    auto glyph = MakeGlyphStrip(shape, 3);
    item->ButtonSettings()->SetCaption(caption);
    item->ButtonSettings()->SetWidth(width);
    item->ButtonSettings()->SetGlyph(glyph.get());
    item->ButtonSettings()->SetDescription(caption);
    return item;
  };
  TvogButtonItem* files = addItem(FMenu->Buttons(), "Files", GlyphShape::Arrow, 110);
  for (const char* sub : {"New", "Open", "Save"}) addItem(files->Buttons(), sub, GlyphShape::Disc, 105);
  TvogButtonItem* view = addItem(FMenu->Buttons(), "View", GlyphShape::Star, 110);
  for (const char* sub : {"Zoom", "Grid"}) addItem(view->Buttons(), sub, GlyphShape::Plus, 105);
  addItem(FMenu->Buttons(), "Help", GlyphShape::Plus, 110);
  auto name = [this](TObject* sender) {
    auto* b = dynamic_cast<TvogButton*>(sender);
    TvogButtonItem *item = nullptr, *parent = nullptr;
    FMenu->GetButtonItem(b, item, parent);
    return item ? item->ButtonSettings()->Description() : std::string("?");
  };
  FMenu->OnButtonClick = [this, name](TObject* sender) { Report("Menu.OnButtonClick " + name(sender)); };
  FMenu->OnButtonExpand = [this, name](TObject* sender) { Report("Menu.OnButtonExpand " + name(sender)); };
  FMenu->OnButtonCollapse = [this, name](TObject* sender) { Report("Menu.OnButtonCollapse " + name(sender)); };
}

// A marquee under the About button, and the work area of the form's monitor beside it.
void TGalleryForm::BuildMarquee() {
  auto* marquee = new TvogScrollText(this);
  marquee->SetName("Marquee");
  marquee->SetParent(this);
  marquee->SetBounds(100, 370, 250, 15);
  marquee->SetColor(clNavy);
  marquee->Font()->SetColor(clYellow);
  marquee->SetCaption("Solvane: speed buttons, button boxes, marquees and more for C++ forms");
  marquee->SetScrolling(true);
  FMonitors = new TvogMonitorRes(this);
  FMonitors->OnDisplayChange = TNotifyEvent(this, &TGalleryForm::ShowWorkArea);
  FWorkArea = AddCaption("", 372, 296);
  OnShow = TNotifyEvent(this, &TGalleryForm::ShowWorkArea);
}

void TGalleryForm::ShowWorkArea(TObject*) {
  FMonitors->SetPropertiesByWindowHandle(Handle());
  FWorkArea->SetCaption("Work area " + std::to_string(FMonitors->TrueWidth()) + " x " +
                        std::to_string(FMonitors->TrueHeight()));
}

// A track-bar thumb on a groove and a dial that turns around its centre.
void TGalleryForm::BuildTrackAndDial(int top) {
  AddCaption("Track bar, dial", 12, top + 12);
  auto* groove = new TBevel(this);
  groove->SetParent(this);
  groove->SetBounds(100, top + 14, 170, 6);
  auto* thumb = new TvogImage(this);
  thumb->SetName("Thumb");
  thumb->SetParent(this);
  thumb->SetBounds(100, top + 4, 12, 26);
  TBitmap* face = thumb->Picture()->Bitmap();
  face->SetSize(12, 26);
  TRect r = Rect(0, 0, 12, 26);
  face->Canvas()->Brush()->SetColor(clBtnFace);
  face->Canvas()->FillRect(r);
  DrawEdge(face->Canvas()->Handle(), &r, EDGE_RAISED, BF_RECT);
  TvogSolvane* track = thumb->Solvane();
  track->SetGraphicStyle(TGraphicStyle::gsTrackBar);
  track->SetStartPosition(100);
  track->SetRange(158);
  track->SetAutoDrag(true);
  thumb->OnPositionChange = [this, track](TObject*) {
    Report("Thumb.OnPositionChange " + std::to_string(track->Position()));
  };

  auto* dial = new TvogImage(this);
  dial->SetName("Knob");
  dial->SetParent(this);
  dial->SetBounds(290, top, 40, 40);
  dial->SetTransparent(true);
  auto knob = MakeKnob(40);
  TvogSolvane* turning = dial->Solvane();
  turning->SetGraphicStyle(TGraphicStyle::gsDial);
  turning->Dial()->SetOriginal(knob.get());
  turning->SetStartPosition(0);
  turning->SetRange(300);
  turning->SetPosition(60);
  dial->OnPositionChange = [this, turning](TObject*) {
    Report("Knob.OnPositionChange " + std::to_string(turning->Position()));
  };
}

void TGalleryForm::BuildRepeat(int top) {
  AddCaption("Auto-repeat", 12, top + 8);
  FRepeat = AddButton("Repeat", 100, top, 64, 28);
  FRepeat->SetCaption("Hold me");
  FRepeat->SetAutoRepeat(true);
  FRepeatLabel = AddCaption("0 clicks", 172, top + 8);
  FRepeat->OnClick = [this](TObject*) {
    ++FRepeatCount;
    FRepeatLabel->SetCaption(std::to_string(FRepeatCount) + (FRepeatCount == 1 ? " click" : " clicks"));
    Report("Repeat.OnClick");
  };
}

}  // namespace gallery

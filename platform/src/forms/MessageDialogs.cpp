// Message dialogs: the form laid out from its text and buttons in dialog units of its font,
// and the pictures of the four kinds, drawn here at 32 x 32.
#include <algorithm>
#include <cerrno>
#include <cmath>

#include "vcl/Clipbrd.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/Windows.h"

namespace vcl {

VCL_CLASS_INFO(TMessageForm) {}

namespace {

struct ButtonInfo {
  const char* Name;
  const char* Caption;
  TModalResult Result;
};

const ButtonInfo& Info(TMsgDlgBtn button) {
  static const ButtonInfo table[] = {
      {"Yes", "&Yes", mrYes},          {"No", "&No", mrNo},
      {"OK", "OK", mrOk},              {"Cancel", "Cancel", mrCancel},
      {"Abort", "&Abort", mrAbort},    {"Retry", "&Retry", mrRetry},
      {"Ignore", "&Ignore", mrIgnore}, {"All", "&All", mrAll},
      {"NoToAll", "N&o to All", mrNoToAll}, {"YesToAll", "Yes to &All", mrYesToAll},
      {"Help", "&Help", mrNone}};
  return table[size_t(button)];
}

// The average width of the letters and the height of the text: the dialog unit's base.
TPoint DialogUnits(TCanvas& canvas) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  TSize size = canvas.TextExtent(letters);
  return {(size.cx / 26 + 1) / 2, size.cy};
}

// --- Pictures ---------------------------------------------------------------------------

struct Rgb {
  double R, G, B;
};

Rgb ToRgb(TColor color) {
  TColor c = ColorToRGB(color);
  return {double(c & 0xFF), double((c >> 8) & 0xFF), double((c >> 16) & 0xFF)};
}

TColor ToColor(const Rgb& c) {
  auto byte = [](double v) { return int32_t(std::lround(std::clamp(v, 0.0, 255.0))); };
  return byte(c.R) | (byte(c.G) << 8) | (byte(c.B) << 16);
}

// A picture built in layers: each paints a colour over the pixels its shape covers, with the
// edges smoothed by sampling each pixel 4 x 4 times.
class IconPainter {
 public:
  explicit IconPainter(TColor background) : FPixels(kSize * kSize, ToRgb(background)) {}

  template <class Shape>
  void Fill(TColor color, Shape inside) {
    const Rgb c = ToRgb(color);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
        if (!hits) continue;
        const double a = hits / 16.0;
        Rgb& p = FPixels[size_t(y * kSize + x)];
        p = {p.R + (c.R - p.R) * a, p.G + (c.G - p.G) * a, p.B + (c.B - p.B) * a};
      }
  }

  std::unique_ptr<TBitmap> Bitmap() const {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(TPixelFormat::pf24bit);
    bitmap->SetSize(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) bitmap->Canvas()->SetPixel(x, y, ToColor(FPixels[size_t(y * kSize + x)]));
    return bitmap;
  }

  static constexpr int kSize = 32;

 private:
  std::vector<Rgb> FPixels;
};

auto Disc(double cx, double cy, double r) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// A stroke of half-width `w` from (x1, y1) to (x2, y2) with round ends.
auto Stroke(double x1, double y1, double x2, double y2, double w) {
  return [=](double x, double y) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double t = std::clamp(((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double px = x1 + t * dx - x, py = y1 + t * dy - y;
    return px * px + py * py <= w * w;
  };
}

// The triangle with its apex at the top, inset by `inset` from the picture's edges.
auto Triangle(double inset) {
  return [=](double x, double y) {
    const double top = 2 + inset * 2, bottom = 30 - inset, half = 15 - inset * 1.6;
    if (y < top || y > bottom) return false;
    return std::abs(x - 16) <= half * (y - top) / (bottom - top);
  };
}

// A ring of a circle between two angles (degrees, clockwise from the right), half-width w.
auto Arc(double cx, double cy, double r, double from, double to, double w) {
  return [=](double x, double y) {
    const double d = std::hypot(x - cx, y - cy);
    if (std::abs(d - r) > w) return false;
    double a = std::atan2(y - cy, x - cx) * 180 / M_PI;
    if (a < from) a += 360;
    return a <= to;
  };
}

// The round badge of the error, information and confirmation pictures.
void Badge(IconPainter& p, TColor edge, TColor face) {
  p.Fill(edge, Disc(16, 16, 15));
  p.Fill(face, Disc(16, 16, 13.8));
}

constexpr TColor kBlueEdge = 0x00904010, kBlueFace = 0x00E07820;

// The caption without its accelerator marks: "&&" stands for one "&".
std::string WithoutAccel(const std::string& caption) {
  std::string text;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && ++i == caption.size()) break;
    text += caption[i];
  }
  return text;
}

}  // namespace

std::unique_ptr<TBitmap> MsgDlgPicture(TMsgDlgType type, TColor background) {
  IconPainter p(background);
  const TColor white = 0xFFFFFF, dark = 0x202020;
  switch (type) {
    case TMsgDlgType::mtWarning:
      p.Fill(0x00607080, Triangle(0));
      p.Fill(0x0000D0FF, Triangle(1.4));
      p.Fill(dark, Stroke(16, 11, 16, 20.5, 1.7));
      p.Fill(dark, Disc(16, 25.3, 1.9));
      break;
    case TMsgDlgType::mtError:
      Badge(p, 0x000000A0, 0x002020E0);
      p.Fill(white, Stroke(10.5, 10.5, 21.5, 21.5, 2));
      p.Fill(white, Stroke(21.5, 10.5, 10.5, 21.5, 2));
      break;
    case TMsgDlgType::mtInformation:
      Badge(p, kBlueEdge, kBlueFace);
      p.Fill(white, Disc(16, 8.8, 2.2));
      p.Fill(white, Stroke(16, 14, 16, 24, 2));
      p.Fill(white, Stroke(13, 24.5, 19, 24.5, 1.2));
      p.Fill(white, Stroke(13.5, 13.5, 16, 13.5, 1.2));
      break;
    case TMsgDlgType::mtConfirmation:
      Badge(p, kBlueEdge, kBlueFace);
      p.Fill(white, Arc(16, 12.5, 4.8, 150, 450, 1.8));
      p.Fill(white, Stroke(16, 17.3, 16, 19.5, 1.8));
      p.Fill(white, Disc(16, 24.3, 2));
      break;
    case TMsgDlgType::mtCustom: return std::make_unique<TBitmap>();
  }
  return p.Bitmap();
}

TModalResult MsgDlgButtonResult(TMsgDlgBtn button) { return Info(button).Result; }
const char* MsgDlgButtonCaption(TMsgDlgBtn button) { return Info(button).Caption; }
const char* MsgDlgButtonName(TMsgDlgBtn button) { return Info(button).Name; }

std::string MsgDlgCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return "Warning";
    case TMsgDlgType::mtError: return "Error";
    case TMsgDlgType::mtInformation: return "Information";
    case TMsgDlgType::mtConfirmation: return "Confirm";
    case TMsgDlgType::mtCustom: break;
  }
  if (Application && !Application->Title().empty()) return Application->Title();
  return program_invocation_short_name;
}

// ---------------------------------------------------------------------------------------
// TMessageForm

TMessageForm::TMessageForm(TComponent* owner, const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons)
    : TForm(owner), FDlgType(type) {
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons({TBorderIcon::biSystemMenu});
  SetPosition(TPosition::poScreenCenter);
  SetCaption(MsgDlgCaption(type));
  Layout(message, buttons);
}

TButton* TMessageForm::Button(TMsgDlgBtn button) const {
  for (const auto& [kind, control] : FButtons)
    if (kind == button) return control;
  return nullptr;
}

void TMessageForm::Layout(const std::string& message, TMsgDlgButtons buttons) {
  TBitmap measure;
  TCanvas& canvas = *measure.Canvas();
  canvas.SetFont(Font());
  const TPoint du = DialogUnits(canvas);
  const int horzMargin = MulDiv(8, du.X, 4), vertMargin = MulDiv(8, du.Y, 8);
  const int horzSpacing = MulDiv(10, du.X, 4), vertSpacing = MulDiv(10, du.Y, 8);
  const int buttonSpacing = MulDiv(4, du.X, 4), buttonHeight = MulDiv(14, du.Y, 8);
  int buttonWidth = MulDiv(50, du.X, 4);
  for (int b = 0; b <= int(TMsgDlgBtn::mbHelp); ++b)
    if (buttons.Contains(TMsgDlgBtn(b))) {
      TRect r{0, 0, 0, 0};
      DrawText(canvas.Handle(), MsgDlgButtonCaption(TMsgDlgBtn(b)), -1, &r, DT_CALCRECT | DT_LEFT | DT_SINGLELINE);
      buttonWidth = std::max(buttonWidth, int(r.Right) + 8);
    }

  TRect text{0, 0, Screen ? Screen->Width() / 2 : 320, 0};
  DrawText(canvas.Handle(), message.empty() ? " " : message, -1, &text,
           DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  const bool hasPicture = FDlgType != TMsgDlgType::mtCustom;
  const int pictureRoom = hasPicture ? 32 + horzSpacing : 0;
  const int iconTextWidth = text.Right + pictureRoom;
  const int iconTextHeight = hasPicture ? std::max(int(text.Bottom), 32) : int(text.Bottom);

  int count = 0;
  for (int b = 0; b <= int(TMsgDlgBtn::mbHelp); ++b) count += buttons.Contains(TMsgDlgBtn(b)) ? 1 : 0;
  const int groupWidth = count ? count * buttonWidth + (count - 1) * buttonSpacing : 0;
  SetClientWidth(std::max(iconTextWidth, groupWidth) + horzMargin * 2);
  SetClientHeight(iconTextHeight + buttonHeight + vertSpacing + vertMargin * 2);
  if (Screen) SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());

  if (hasPicture) {
    FImage = new TImage(this);
    FImage->SetName("Image");
    FImage->SetParent(this);
    FImage->SetBounds(horzMargin, vertMargin, 32, 32);
    FImage->Picture()->SetGraphic(MsgDlgPicture(FDlgType, Color()).get());
  }
  FMessage = new TLabel(this);
  FMessage->SetName("Message");
  FMessage->SetParent(this);
  FMessage->SetAutoSize(false);
  FMessage->SetWordWrap(true);
  FMessage->SetShowAccelChar(false);
  FMessage->SetCaption(message);
  FMessage->SetBounds(horzMargin + pictureRoom, vertMargin, text.Right, text.Bottom);

  const TMsgDlgBtn defaultButton = buttons.Contains(TMsgDlgBtn::mbOK)    ? TMsgDlgBtn::mbOK
                                   : buttons.Contains(TMsgDlgBtn::mbYes) ? TMsgDlgBtn::mbYes
                                                                         : TMsgDlgBtn::mbRetry;
  const TMsgDlgBtn cancelButton = buttons.Contains(TMsgDlgBtn::mbCancel) ? TMsgDlgBtn::mbCancel
                                  : buttons.Contains(TMsgDlgBtn::mbNo)   ? TMsgDlgBtn::mbNo
                                                                         : TMsgDlgBtn::mbOK;
  int x = (ClientWidth() - groupWidth) / 2;
  const int y = iconTextHeight + vertMargin + vertSpacing;
  for (int b = 0; b <= int(TMsgDlgBtn::mbHelp); ++b) {
    const TMsgDlgBtn kind = TMsgDlgBtn(b);
    if (!buttons.Contains(kind)) continue;
    auto* button = new TButton(this);
    button->SetName(MsgDlgButtonName(kind));
    button->SetParent(this);
    button->SetCaption(MsgDlgButtonCaption(kind));
    button->SetModalResult(MsgDlgButtonResult(kind));
    button->SetBounds(x, y, buttonWidth, buttonHeight);
    if (kind == defaultButton) {
      button->SetDefault(true);
      SetActiveControl(button);
      FDefault = button;
    }
    if (kind == cancelButton) {
      button->SetCancel(true);
      FCancel = button;
    }
    FButtons.emplace_back(kind, button);
    x += buttonWidth + buttonSpacing;
  }
}

std::string TMessageForm::FormText() const {
  const std::string rule = "---------------------------\n";
  std::string buttons;
  for (const auto& [kind, button] : FButtons) {
    buttons += WithoutAccel(button->Caption()) + "   ";
  }
  return rule + Caption() + "\n" + rule + FMessage->Caption() + "\n" + rule + buttons + "\n" + rule;
}

bool TMessageForm::IsShortCut(uint16_t& key, TShiftState shift) {
  if (shift == TShiftState{TShiftStateItem::ssCtrl} && (key == 'C' || key == VK_INSERT)) {
    Clipboard()->SetAsText(FormText());
    return true;
  }
  return TForm::IsShortCut(key, shift);
}

TMessageForm* CreateMessageDialog(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons) {
  return new TMessageForm(Application, message, type, buttons);
}

TModalResult ShowMessageForm(TMessageForm* form) {
  TModalResult result = mrNone;
  try {
    result = form->ShowModal();
  } catch (...) {
    form->Free();
    throw;
  }
  form->Free();
  return result;
}

int32_t MessageDlgPos(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int32_t helpCtx,
                      int32_t x, int32_t y) {
  TMessageForm* form = CreateMessageDialog(message, type, buttons);
  form->SetHelpContext(helpCtx);
  if (x >= 0 || y >= 0) {
    form->SetPosition(TPosition::poDesigned);
    form->SetBounds(x >= 0 ? x : form->Left(), y >= 0 ? y : form->Top(), form->Width(), form->Height());
  }
  return ShowMessageForm(form);
}

int32_t MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int32_t helpCtx) {
  return MessageDlgPos(message, type, buttons, helpCtx, -1, -1);
}

void ShowMessagePos(const std::string& message, int32_t x, int32_t y) {
  MessageDlgPos(message, TMsgDlgType::mtCustom, {TMsgDlgBtn::mbOK}, 0, x, y);
}

void ShowMessage(const std::string& message) { ShowMessagePos(message, -1, -1); }

}  // namespace vcl

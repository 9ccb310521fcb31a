// Edit boxes: one line of text with a caret, a selection, the clipboard and one step of undo.
#include <cctype>

#include "controls/ControlBorder.h"
#include "controls/Publishing.h"
#include "controls/StoreValue.h"
#include "controls/TextMeasure.h"
#include "text/Utf8.h"
#include "vcl/Clipbrd.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

constexpr int kTextMargin = 1;  // pixels between the client edge and the text

size_t ByteOffset(const std::string& text, int place) { return text::ByteOffsetOfPlace(text, place); }

int CharCount(const std::string& text) { return text::CodePointCount(text); }

std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// Words are runs of letters and digits (any character beyond ASCII counts as one), runs of
// punctuation, and the spaces between them.
enum class CharClass { Space, Word, Punctuation };

CharClass ClassOf(char32_t c) {
  if (c == ' ' || c == '\t') return CharClass::Space;
  if (c >= 0x80 || std::isalnum(int(c)) || c == '_') return CharClass::Word;
  return CharClass::Punctuation;
}

std::u32string Decode(const std::string& text) {
  std::u32string out;
  for (size_t pos = 0; pos < text.size();) out += text::DecodeUtf8(text, pos);
  return out;
}

const TTypeInfo& CharType() { return StringType("Char"); }

}  // namespace

// ---------------------------------------------------------------------------------------
// TCustomEdit

VCL_CLASS_INFO(TCustomEdit) {}

TCustomEdit::TCustomEdit(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csSetCaption, TControlStyleItem::csDoubleClicks,
                   TControlStyleItem::csFixedHeight, TControlStyleItem::csOpaque};
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  SetBounds(Left(), Top(), 121, 21);
  SetAutoSize(true);
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
  if (!StoreValue(FBorderStyle, value)) return;
  SetBounds(Left(), Top(), Width(), Height());
  AdjustSize();
  Invalidate();
}

void TCustomEdit::SetCharCase(TEditCharCase value) {
  if (!StoreValue(FCharCase, value)) return;
  SetCaption(Text());
}

void TCustomEdit::SetHideSelection(bool value) {
  if (StoreValue(FHideSelection, value) && !Focused()) Invalidate();
}

void TCustomEdit::SetPasswordChar(char value) {
  if (!StoreValue(FPasswordChar, value)) return;
  ScrollToCaret();
  Invalidate();
}

std::string TCustomEdit::Cased(const std::string& text) const {
  if (FCharCase == TEditCharCase::ecNormal) return text;
  std::string out = text;
  for (char& c : out)
    c = char(FCharCase == TEditCharCase::ecUpperCase ? std::toupper(uint8_t(c)) : std::tolower(uint8_t(c)));
  return out;
}

// Text assigned from outside clears Modified and the undo, and puts the caret at the start.
void TCustomEdit::SetCaption(const std::string& value) {
  const std::string cased = Cased(value);
  if (cased == Text()) return;
  if (!FSettingText) {
    FAnchor = FCaret = FScroll = 0;
    FModified = false;
    FUndo.reset();
  }
  TCustomControl::SetCaption(cased);
}

int TCustomEdit::Length() const { return CharCount(Text()); }

void TCustomEdit::SetSelStart(int value) { MoveCaret(std::clamp(value, 0, Length()), false); }

void TCustomEdit::SetSelLength(int value) {
  const int start = SelStart();
  FAnchor = start;
  MoveCaret(std::clamp(start + value, 0, Length()), true);
}

std::string TCustomEdit::SelText() const {
  const size_t from = ByteOffset(Text(), SelStart());
  return Text().substr(from, ByteOffset(Text(), SelStart() + SelLength()) - from);
}

void TCustomEdit::SetSelText(const std::string& value) { Replace(Cased(value), false); }

void TCustomEdit::SelectAll() {
  FAnchor = 0;
  MoveCaret(Length(), true);
}

void TCustomEdit::ClearSelection() {
  if (SelLength() > 0) Replace("", false);
}

void TCustomEdit::CopyToClipboard() {
  if (SelLength() > 0 && FPasswordChar == 0) Clipboard()->SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
  if (FReadOnly || FPasswordChar != 0) return;
  CopyToClipboard();
  Replace("", true);
}

void TCustomEdit::PasteFromClipboard() {
  std::string text = Clipboard()->AsText();
  // One line: the text up to its first line break.
  if (!MultiLine()) text = text.substr(0, text.find_first_of("\r\n"));
  UserReplace(text);
}

void TCustomEdit::Undo() {
  if (!FUndo) return;
  TEditState before{Text(), FAnchor, FCaret};
  TEditState after = *FUndo;
  FSettingText = true;
  TCustomControl::SetCaption(after.Text);
  FSettingText = false;
  FUndo = before;
  FAnchor = after.Anchor;
  FModified = true;
  MoveCaret(after.Caret, true);
}

void TCustomEdit::UserReplace(std::string text) {
  if (FReadOnly) return;
  text = Cased(text);
  if (FMaxLength > 0) {
    const int room = std::max(0, FMaxLength - (Length() - SelLength()));
    text.resize(ByteOffset(text, room));
  }
  if (text.empty() && SelLength() == 0) return;
  Replace(text, true);
}

void TCustomEdit::Replace(const std::string& text, bool byUser) {
  const std::string& old = Text();
  const int start = SelStart();
  const size_t from = ByteOffset(old, start), to = ByteOffset(old, start + SelLength());
  std::string changed = old.substr(0, from) + text + old.substr(to);
  FUndo = TEditState{old, FAnchor, FCaret};
  if (byUser) FModified = true;
  FSettingText = true;
  FAnchor = FCaret = start + CharCount(text);
  TCustomControl::SetCaption(changed);  // OnChange sees the caret after the new text
  FSettingText = false;
  MoveCaret(FCaret, false);
}

void TCustomEdit::TypeCharacter(char32_t c) { UserReplace(EncodeUtf8(c)); }

void TCustomEdit::Change() { OnChange(this); }

// ---------------------------------------------------------------------------------------
// Places, words and the caret

std::string TCustomEdit::DisplayText() const {
  if (FPasswordChar == 0) return Text();
  return std::string(size_t(Length()), FPasswordChar);
}

TCanvas& TCustomEdit::MeasureCanvas() const { return vcl::MeasureCanvas(Font()); }

int TCustomEdit::PlaceX(int place) const {
  const std::string shown = DisplayText();
  return MeasureCanvas().TextWidth(shown.substr(0, ByteOffset(shown, place)));
}

int TCustomEdit::CharAtX(int x) const {
  const std::string shown = DisplayText();
  TCanvas& canvas = MeasureCanvas();
  const int target = x - kTextMargin + FScroll;
  int place = 0, left = 0;
  for (size_t pos = 0; pos < shown.size(); ++place) {
    text::DecodeUtf8(shown, pos);
    const int right = canvas.TextWidth(shown.substr(0, pos));
    if (target < (left + right + 1) / 2) return place;
    left = right;
  }
  return place;
}

int TCustomEdit::PlaceAt(int x, int) const { return CharAtX(x); }

int TCustomEdit::WordStart(int place) const {
  const std::u32string chars = Decode(Text());
  if (chars.empty()) return 0;
  place = std::min(place, int(chars.size()) - 1);
  const CharClass kind = ClassOf(chars[size_t(place)]);
  while (place > 0 && ClassOf(chars[size_t(place) - 1]) == kind) --place;
  return place;
}

int TCustomEdit::WordEnd(int place) const {
  const std::u32string chars = Decode(Text());
  if (place >= int(chars.size())) return int(chars.size());
  const CharClass kind = ClassOf(chars[size_t(place)]);
  while (place < int(chars.size()) && ClassOf(chars[size_t(place)]) == kind) ++place;
  return place;
}

// Ctrl+Right: past the word the caret is in and the spaces after it.
int TCustomEdit::NextWord(int place) const {
  const std::u32string chars = Decode(Text());
  const int length = int(chars.size());
  if (place < length && ClassOf(chars[size_t(place)]) != CharClass::Space) place = WordEnd(place);
  while (place < length && ClassOf(chars[size_t(place)]) == CharClass::Space) ++place;
  return place;
}

// Ctrl+Left: back over spaces to the start of the word before them.
int TCustomEdit::PreviousWord(int place) const {
  const std::u32string chars = Decode(Text());
  while (place > 0 && ClassOf(chars[size_t(place) - 1]) == CharClass::Space) --place;
  return place > 0 ? WordStart(place - 1) : 0;
}

void TCustomEdit::MoveCaret(int place, bool extend) {
  FCaret = place;
  if (!extend) FAnchor = place;
  ScrollToCaret();
  Invalidate();
}

// The caret stays inside the client area; when it leaves, the text scrolls to bring it a
// third of the width back in.
void TCustomEdit::ScrollToCaret() {
  const int room = std::max(1, ClientWidth() - 2 * kTextMargin);
  const int x = PlaceX(FCaret);
  if (x < FScroll) FScroll = std::max(0, x - room / 3);
  else if (x > FScroll + room - 1) FScroll = x - room + 1 + room / 3;
  // No blank space on the right while the text could fill it.
  const int full = PlaceX(Length());
  FScroll = std::clamp(FScroll, 0, std::max(0, std::max(full - room + 1, x - room + 1)));
}

// ---------------------------------------------------------------------------------------
// Input

void TCustomEdit::DoEnter() {
  if (FAutoSelect && !FSelecting) SelectAll();
  TCustomControl::DoEnter();
}

void TCustomEdit::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key == 0) return;
  const bool extend = shift.Contains(TShiftStateItem::ssShift);
  const bool ctrl = shift.Contains(TShiftStateItem::ssCtrl);
  auto take = [&key] { key = 0; };
  switch (key) {
    case VK_LEFT:
      if (!extend && SelLength() > 0 && !ctrl) MoveCaret(SelStart(), false);
      else MoveCaret(ctrl ? PreviousWord(FCaret) : std::max(0, FCaret - 1), extend);
      return take();
    case VK_RIGHT:
      if (!extend && SelLength() > 0 && !ctrl) MoveCaret(SelStart() + SelLength(), false);
      else MoveCaret(ctrl ? NextWord(FCaret) : std::min(Length(), FCaret + 1), extend);
      return take();
    case VK_HOME: MoveCaret(0, extend); return take();
    case VK_END: MoveCaret(Length(), extend); return take();
    case VK_BACK:
    case VK_DELETE:
      if (key == VK_DELETE && extend) {
        CutToClipboard();
        return take();
      }
      if (FReadOnly) return take();
      if (SelLength() == 0) {
        const bool back = key == VK_BACK;
        const int other = back ? (ctrl ? PreviousWord(FCaret) : FCaret - 1) : (ctrl ? NextWord(FCaret) : FCaret + 1);
        if (other < 0 || other > Length()) return take();
        FAnchor = other;
      }
      Replace("", true);
      return take();
    case VK_INSERT:
      if (ctrl) CopyToClipboard();
      else if (extend) PasteFromClipboard();
      return take();
    default: break;
  }
  if (!ctrl || shift.Contains(TShiftStateItem::ssAlt)) return;
  switch (key) {
    case 'A': SelectAll(); return take();
    case 'C': CopyToClipboard(); return take();
    case 'X': CutToClipboard(); return take();
    case 'V': PasteFromClipboard(); return take();
    case 'Z':
      if (!FReadOnly) Undo();
      return take();
    default: break;
  }
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && !IsDesigning()) {
    FSelecting = true;
    if (CanFocus() && !Focused()) SetFocus();
    const int place = PlaceAt(x, y);
    if (shift.Contains(TShiftStateItem::ssDouble)) {
      FAnchor = WordStart(place);
      MoveCaret(WordEnd(FAnchor), true);
      FSelecting = false;  // a double click selects the word and no more
    } else {
      MoveCaret(place, shift.Contains(TShiftStateItem::ssShift));
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y) {
  if (FSelecting && FControlState.Contains(TControlStateItem::csClicked)) MoveCaret(PlaceAt(x, y), true);
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) FSelecting = false;
  TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomEdit::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL; return;
    case WM_CHAR: {
      const auto c = char32_t(message.WParam);
      if (c < 0x80) {
        // OnKeyPress sees the characters it can hold and may change or take them.
        TCustomControl::Dispatch(message);
        const auto key = char32_t(uint8_t(message.WParam));
        if (message.Result == 0 && key >= 0x20 && key != 0x7F) TypeCharacter(key);
      } else {
        TypeCharacter(c);
      }
      message.Result = 1;
      return;
    }
    case CM_TEXTCHANGED:
      if (!FSettingText) ScrollToCaret();
      Invalidate();
      Change();
      return;
    case CM_FONTCHANGED:
      TCustomControl::Dispatch(message);
      AdjustSize();
      ScrollToCaret();
      return;
    case CM_ENABLEDCHANGED:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: Invalidate(); break;
    default: break;
  }
  TCustomControl::Dispatch(message);
}

// ---------------------------------------------------------------------------------------
// Size and painting

TRect TCustomEdit::NonClientInsets() const {
  const int border = ControlBorderWidth(FBorderStyle, Ctl3D());
  return {border, border, border, border};
}

// The height of a line of the font and the borders, as the framework sizes its edits.
void TCustomEdit::AdjustSize() {
  if (!AutoSize() || IsLoading()) return;
  const int extra = FBorderStyle != TBorderStyle::bsSingle ? 2 : Ctl3D() ? 8 : 6;
  SetBounds(Left(), Top(), Width(), MeasureCanvas().TextHeight("Wg") + extra);
}

void TCustomEdit::PaintNonClient(TDeviceContext& dc, const raster::Region& clip) {
  TCustomControl::PaintNonClient(dc, clip);
  DrawControlBorder(dc, clip, FrameRectInWindow(), FBorderStyle, Ctl3D());
}

void TCustomEdit::Paint() {
  TCanvas& canvas = *Canvas();
  const TRect client = ClientRect();
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(client);
  canvas.SetFont(Font());
  if (!Enabled()) canvas.Font()->SetColor(clGrayText);
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  const std::string shown = DisplayText();
  const int left = kTextMargin - FScroll, top = kTextMargin;
  canvas.TextOut(left, top, shown);
  const bool focused = Focused();
  if (SelLength() > 0 && (focused || !FHideSelection)) {
    const int from = SelStart(), to = SelStart() + SelLength();
    const size_t fromByte = ByteOffset(shown, from);
    const std::string selected = shown.substr(fromByte, ByteOffset(shown, to) - fromByte);
    const int x0 = left + PlaceX(from), x1 = left + PlaceX(to);
    canvas.Brush()->SetColor(clHighlight);
    canvas.FillRect({x0, top, x1, top + canvas.TextHeight("Wg")});
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.Font()->SetColor(clHighlightText);
    canvas.TextOut(x0, top, selected);
  }
  if (focused && SelLength() == 0) {
    // The caret: a line of the text's height in the text colour.
    const int x = left + PlaceX(FCaret);
    canvas.Brush()->SetColor(clWindowText);
    canvas.FillRect({x, top, x + 1, top + canvas.TextHeight("Wg")});
  }
}

// ---------------------------------------------------------------------------------------
// TEdit

VCL_CLASS_INFO(TEdit) {
  using T = TEdit;
  b.Publish("Anchors");
  b.Property("AutoSelect", &T::AutoSelect, &T::SetAutoSelect).Default(true);
  b.Publish("AutoSize").Default(true);
  b.Publish("BiDiMode");
  b.Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(TBorderStyle::bsSingle);
  b.Property("CharCase", &T::CharCase, &T::SetCharCase).Default(TEditCharCase::ecNormal);
  b.Publish("Color").Default(clWindow);
  PublishAll(b, {"Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode", "Enabled", "Font"});
  b.Property("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  b.Property("MaxLength", &T::MaxLength, &T::SetMaxLength).Default(0);
  b.Property("OEMConvert", &T::OEMConvert, &T::SetOEMConvert).Default(false);
  b.Publish("ParentBiDiMode");
  b.Publish("ParentColor").Default(false);
  PublishAll(b, {"ParentCtl3D", "ParentFont", "ParentShowHint"});
  b.Property(
       "PasswordChar", [](const T* e) { return e->PasswordChar() ? std::string(1, e->PasswordChar()) : std::string(); },
       [](T* e, const std::string& v) { e->SetPasswordChar(v.empty() ? 0 : v[0]); })
      .Type(CharType());
  b.Publish("PopupMenu");
  b.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
  PublishAll(b, {"ShowHint", "TabOrder"});
  b.Publish("TabStop").Default(true);
  PublishAll(b, {"Text", "Visible"});
  b.Property("OnChange", &T::OnChange);
  PublishAll(b, {"OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
                 "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
                 "OnMouseUp", "OnStartDock", "OnStartDrag"});
}

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {}

TEdit::~TEdit() = default;

}  // namespace vcl

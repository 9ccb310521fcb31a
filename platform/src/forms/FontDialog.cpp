// The font dialog: the installed families, the styles and the size of a font in a small
// modal window with a sample of the choice.
#include <algorithm>
#include <charconv>
#include <tuple>

#include "forms/DialogForms.h"
#include "vcl/Dialogs.h"

namespace vcl {

namespace {

constexpr int kLargestSize = 1638;

// The window of the dialog; its controls show `font` and write the choice back into it.
class TFontChoice {
 public:
  TFontChoice(TForm& form, const TFont& font) : FStart(font) {
    const TDialogButtons buttons = MakeDialogForm(form, "Font", 380, 240);
    FNames = new TListBox(&form);
    FNames->SetName("NameList");
    FNames->SetParent(&form);
    FNames->SetBounds(8, 8, 200, buttons.Top - 16);
    std::vector<std::string> families = FontFamilies();
    const auto known = std::find_if(families.begin(), families.end(),
                                    [&](const std::string& f) { return SameText(f, font.Name()); });
    if (known == families.end()) families.insert(families.begin(), font.Name());
    FNames->Items()->SetLines(families);
    for (int i = 0; i < int(families.size()); ++i)
      if (SameText(families[size_t(i)], font.Name())) FNames->SetItemIndex(i);
    FNames->OnClick = [this](TObject*) { ShowSample(); };

    const TFontStyles style = font.Style();
    const int left = 220;
    int top = 8;
    for (auto [name, caption, item] : {std::tuple{"BoldCheck", "&Bold", TFontStyle::fsBold},
                                       std::tuple{"ItalicCheck", "&Italic", TFontStyle::fsItalic},
                                       std::tuple{"UnderlineCheck", "&Underline", TFontStyle::fsUnderline},
                                       std::tuple{"StrikeOutCheck", "Stri&keout", TFontStyle::fsStrikeOut}}) {
      auto* check = new TCheckBox(&form);
      check->SetName(name);
      check->SetParent(&form);
      check->SetCaption(caption);
      check->SetBounds(left, top, 150, 17);
      check->SetChecked(style.Contains(item));
      check->OnClick = [this](TObject*) { ShowSample(); };
      FStyles.push_back({check, item});
      top += 22;
    }
    auto* sizeLabel = new TLabel(&form);
    sizeLabel->SetParent(&form);
    sizeLabel->SetCaption("&Size:");
    sizeLabel->SetBounds(left, top + 6, 40, 15);
    FSize = new TEdit(&form);
    FSize->SetName("SizeEdit");
    FSize->SetParent(&form);
    FSize->SetBounds(left + 44, top + 2, 50, 21);
    FSize->SetText(std::to_string(font.Size()));
    FSize->OnChange = [this](TObject*) { ShowSample(); };
    sizeLabel->SetFocusControl(FSize);
    FSample = new TLabel(&form);
    FSample->SetName("Sample");
    FSample->SetParent(&form);
    FSample->SetAutoSize(false);
    FSample->SetCaption("AaBbYyZz");
    FSample->SetBounds(left, top + 34, 150, buttons.Top - top - 42);
    ShowSample();
    form.SetActiveControl(FNames);
  }

  void Choose(TFont& font) const {
    font.Assign(&FStart);
    if (FNames->ItemIndex() >= 0) font.SetName(FNames->Items()->Strings(FNames->ItemIndex()));
    TFontStyles style;
    for (auto [check, item] : FStyles)
      if (check->Checked()) style.Include(item);
    font.SetStyle(style);
    int size = 0;
    const std::string text = FSize->Text();
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error == std::errc() && end == text.data() + text.size() && size >= 1 && size <= kLargestSize)
      font.SetSize(size);
  }

 private:
  void ShowSample() {
    TFont sample;
    Choose(sample);
    FSample->Font()->Assign(&sample);
  }

  const TFont& FStart;
  TListBox* FNames;
  std::vector<std::pair<TCheckBox*, TFontStyle>> FStyles;
  TEdit* FSize;
  TLabel* FSample;
};

}  // namespace

VCL_CLASS_INFO(TFontDialog) { b.Property("Font", &TFontDialog::Font, &TFontDialog::SetFont); }

TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() {
  OnShow(this);
  auto* form = new TForm(Application);
  TFontChoice choice(*form, *FFont);
  const bool confirmed = RunDialogForm(form, [&] { choice.Choose(*FFont); }) == mrOk;
  OnClose(this);
  return confirmed;
}

}  // namespace vcl

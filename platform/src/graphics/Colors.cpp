// System colours, the colour scheme and colour identifiers.
#include <map>

#include "vcl/Graphics.h"

namespace vcl {

TColorScheme TColorScheme::Classic() {
  TColorScheme s;
  auto& c = s.Colors;
  c[COLOR_SCROLLBAR] = 0xC0C0C0;
  c[COLOR_BACKGROUND] = 0x808000;
  c[COLOR_ACTIVECAPTION] = 0x800000;
  c[COLOR_INACTIVECAPTION] = 0x808080;
  c[COLOR_MENU] = 0xC0C0C0;
  c[COLOR_WINDOW] = 0xFFFFFF;
  c[COLOR_WINDOWFRAME] = 0x000000;
  c[COLOR_MENUTEXT] = 0x000000;
  c[COLOR_WINDOWTEXT] = 0x000000;
  c[COLOR_CAPTIONTEXT] = 0xFFFFFF;
  c[COLOR_ACTIVEBORDER] = 0xC0C0C0;
  c[COLOR_INACTIVEBORDER] = 0xC0C0C0;
  c[COLOR_APPWORKSPACE] = 0x808080;
  c[COLOR_HIGHLIGHT] = 0x800000;
  c[COLOR_HIGHLIGHTTEXT] = 0xFFFFFF;
  c[COLOR_BTNFACE] = 0xC0C0C0;
  c[COLOR_BTNSHADOW] = 0x808080;
  c[COLOR_GRAYTEXT] = 0x808080;
  c[COLOR_BTNTEXT] = 0x000000;
  c[COLOR_INACTIVECAPTIONTEXT] = 0xC0C0C0;
  c[COLOR_BTNHIGHLIGHT] = 0xFFFFFF;
  c[COLOR_3DDKSHADOW] = 0x000000;
  c[COLOR_3DLIGHT] = 0xDFDFDF;
  c[COLOR_INFOTEXT] = 0x000000;
  c[COLOR_INFOBK] = 0xE1FFFF;
  c[25] = 0xB5B5B5;
  c[COLOR_HOTLIGHT] = 0x800000;
  c[COLOR_GRADIENTACTIVECAPTION] = 0xD08410;
  c[COLOR_GRADIENTINACTIVECAPTION] = 0xB5B5B5;
  c[COLOR_MENUHILIGHT] = 0x800000;
  c[COLOR_MENUBAR] = 0xC0C0C0;
  return s;
}

static TColorScheme& Scheme() {
  static TColorScheme scheme = TColorScheme::Classic();
  return scheme;
}

static std::function<void()>& SchemeListener() {
  static std::function<void()> listener;
  return listener;
}

const TColorScheme& CurrentColorScheme() { return Scheme(); }

void SetColorScheme(const TColorScheme& scheme) {
  Scheme() = scheme;
  if (SchemeListener()) SchemeListener()();
}

void SetColorSchemeListener(std::function<void()> listener) { SchemeListener() = std::move(listener); }

TColor GetSysColor(int index) {
  if (index < 0 || index >= kSystemColorCount) return 0;
  return Scheme().Colors[size_t(index)];
}

TColor ColorToRGB(TColor color) {
  if (color < 0) return GetSysColor(color & 0xFF);
  return color;
}

namespace {

struct ColorName {
  TColor Value;
  const char* Name;
};

// Written in this order, so the first name of a value is the one a form file gets.
const ColorName kColorNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"}, {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"}, {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"}, {clInfoText, "clInfoText"},
    {clMenu, "clMenu"}, {clMenuBar, "clMenuBar"}, {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"}, {clNone, "clNone"}, {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
    {clLtGray, "clLtGray"}, {clDkGray, "clDkGray"},
};

}  // namespace

bool ColorToIdent(int64_t color, std::string& ident) {
  for (const auto& c : kColorNames)
    if (c.Value == TColor(color)) {
      ident = c.Name;
      return true;
    }
  return false;
}

bool IdentToColor(const std::string& ident, int64_t& color) {
  for (const auto& c : kColorNames)
    if (SameText(c.Name, ident)) {
      color = c.Value;
      return true;
    }
  return false;
}

const TTypeInfo& ColorType() {
  static const TTypeInfo& type = IdentIntegerType("TColor", IdentToColor, ColorToIdent, [] {
    std::vector<std::string> names;
    for (const auto& c : kColorNames) {
      std::string first;
      if (ColorToIdent(c.Value, first) && first == c.Name) names.push_back(c.Name);  // aliases left out
    }
    return names;
  }());
  return type;
}

const TTypeInfo& FontCharsetType() {
  static const std::map<int64_t, std::string> names = {
      {0, "ANSI_CHARSET"},       {1, "DEFAULT_CHARSET"},   {2, "SYMBOL_CHARSET"},  {77, "MAC_CHARSET"},
      {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"}, {130, "JOHAB_CHARSET"}, {134, "GB2312_CHARSET"},
      {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"}, {162, "TURKISH_CHARSET"},
      {163, "VIETNAMESE_CHARSET"}, {177, "HEBREW_CHARSET"}, {178, "ARABIC_CHARSET"}, {186, "BALTIC_CHARSET"},
      {204, "RUSSIAN_CHARSET"},  {222, "THAI_CHARSET"},    {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
  };
  static const TTypeInfo& type = IdentIntegerType(
      "TFontCharset",
      [](const std::string& ident, int64_t& value) {
        for (auto& [v, n] : names)
          if (SameText(n, ident)) {
            value = v;
            return true;
          }
        return false;
      },
      [](int64_t value, std::string& ident) {
        auto it = names.find(value);
        if (it == names.end()) return false;
        ident = it->second;
        return true;
      },
      [] {
        std::vector<std::string> list;
        for (auto& [v, n] : names) list.push_back(n);
        return list;
      }());
  return type;
}

}  // namespace vcl

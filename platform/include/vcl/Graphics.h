// Colours and the colour scheme, pens, brushes, fonts, bitmaps, pictures and the canvas
// that draws with them onto a device context.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/PictureBudget.h"
#include "vcl/Types.h"

namespace vcl {

namespace raster {
struct Surface;
}
namespace text {
class Font;
}
struct TDeviceContext;
using HDC = TDeviceContext*;

// ---------------------------------------------------------------------------------------
// Colours: $00BBGGRR, system colours $80000000 | index.

using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;
constexpr int kSystemColorCount = 31;

constexpr TColor SystemColor(int index) { return TColor(0x80000000u | uint32_t(index)); }
constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SystemColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SystemColor(COLOR_MENU);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SystemColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SystemColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SystemColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);
constexpr TColor clHotLight = SystemColor(COLOR_HOTLIGHT);
constexpr TColor clGradientActiveCaption = SystemColor(COLOR_GRADIENTACTIVECAPTION);
constexpr TColor clGradientInactiveCaption = SystemColor(COLOR_GRADIENTINACTIVECAPTION);
constexpr TColor clMenuHighlight = SystemColor(COLOR_MENUHILIGHT);
constexpr TColor clMenuBar = SystemColor(COLOR_MENUBAR);

// The system colours in force. The classic 3-D scheme is the default.
struct TColorScheme {
  std::array<TColor, kSystemColorCount> Colors{};
  static TColorScheme Classic();
};
const TColorScheme& CurrentColorScheme();
// Changes the scheme at run time; every form hears CM_SYSCOLORCHANGE and repaints.
void SetColorScheme(const TColorScheme& scheme);
// Called after the scheme changed (the forms layer announces it to every window).
void SetColorSchemeListener(std::function<void()> listener);
TColor GetSysColor(int index);
// A system colour resolved through the scheme; other values unchanged.
TColor ColorToRGB(TColor color);

bool ColorToIdent(int64_t color, std::string& ident);
bool IdentToColor(const std::string& ident, int64_t& color);
const TTypeInfo& ColorType();  // "TColor", with the identifiers above

// ---------------------------------------------------------------------------------------
// Fonts, pens, brushes

VCL_ENUM(TFontStyle, uint8_t, fsBold, fsItalic, fsUnderline, fsStrikeOut)
VCL_SET(TFontStyles, TFontStyle)
VCL_ENUM(TFontPitch, uint8_t, fpDefault, fpVariable, fpFixed)
using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset OEM_CHARSET = 255;
const TTypeInfo& FontCharsetType();  // "TFontCharset", with DEFAULT_CHARSET and the others
using TFontName = std::string;

// The families of the installed fonts, sorted, each once: what a font dialog offers.
std::vector<std::string> FontFamilies();

class TGraphicsObject : public TPersistent {
  VCL_CLASS(TGraphicsObject, TPersistent)
 public:
  TNotifyEvent OnChange;

 protected:
  void Changed();
};

class TFont : public TGraphicsObject {
  VCL_CLASS(TFont, TGraphicsObject)
 public:
  static constexpr int kPixelsPerInch = 96;
  TFont();
  void Assign(const TPersistent* source) override;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& value);
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t value);
  // Points: Height = -Size x PixelsPerInch / 72, rounded.
  int32_t Size() const;
  void SetSize(int32_t value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch value);
  bool Equals(const TFont& other) const;

  // The resolved font the text engine draws with (cached until a property changes).
  std::shared_ptr<const text::Font> Resolved() const;

 private:
  std::string FName = "MS Sans Serif";
  int32_t FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = TFontPitch::fpDefault;
  mutable std::shared_ptr<const text::Font> FResolved;
};

VCL_ENUM(TPenStyle, uint8_t, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)
VCL_ENUM(TPenMode, uint8_t, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
         pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)

class TPen : public TGraphicsObject {
  VCL_CLASS(TPen, TGraphicsObject)
 public:
  void Assign(const TPersistent* source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode value);

 private:
  TColor FColor = clBlack;
  int32_t FWidth = 1;
  TPenStyle FStyle = TPenStyle::psSolid;
  TPenMode FMode = TPenMode::pmCopy;
};

VCL_ENUM(TBrushStyle, uint8_t, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
         bsDiagCross)

class TBitmap;

class TBrush : public TGraphicsObject {
  VCL_CLASS(TBrush, TGraphicsObject)
 public:
  void Assign(const TPersistent* source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle value);
  // A pattern brush: the bitmap's top-left 8 x 8 pixels tiled, aligned to the device.
  // The bitmap is not owned; nullptr returns to a plain brush.
  TBitmap* Bitmap() const { return FBitmap; }
  void SetBitmap(TBitmap* value);

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = TBrushStyle::bsSolid;
  TBitmap* FBitmap = nullptr;
};

// ---------------------------------------------------------------------------------------
// The canvas

VCL_ENUM(TCanvasStateItem, uint8_t, csHandleValid, csFontValid, csPenValid, csBrushValid)
VCL_SET(TCanvasState, TCanvasStateItem)


class TCanvas : public TPersistent {
  VCL_CLASS(TCanvas, TPersistent)
 public:
  TCanvas();
  ~TCanvas() override;

  // The device context with the canvas's font, pen and brush selected into it.
  HDC Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* value) { FFont->Assign(value); }
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* value) { FPen->Assign(value); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* value) { FBrush->Assign(value); }
  uint32_t CopyMode() const { return FCopyMode; }
  void SetCopyMode(uint32_t rop) { FCopyMode = rop; }
  TPoint PenPos() const;
  void SetPenPos(TPoint p) { MoveTo(p.X, p.Y); }

  void FillRect(const TRect& rect);
  void FrameRect(const TRect& rect);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polyline(const std::vector<TPoint>& points);
  void TextOut(int x, int y, const std::string& text);
  void TextRect(const TRect& rect, int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  TSize TextExtent(const std::string& text);
  // Draws a graphic at (x, y); a transparent bitmap leaves its transparent colour out.
  void Draw(int x, int y, const class TGraphic* graphic);
  void StretchDraw(const TRect& rect, const class TGraphic* graphic);
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);
  void DrawFocusRect(const TRect& rect);
  TColor Pixel(int x, int y);  // $FFFFFFFF outside the surface
  void SetPixel(int x, int y, TColor color);
  TRect ClipRect();

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  // Descendants give the canvas a device context when it is first needed.
  virtual void CreateHandle() {}
  // Called before each use of an existing handle: a canvas that follows a moving control
  // brings its origin and clip up to date.
  virtual void ValidateHandle() {}
  void SetHandle(HDC handle);
  // The selected objects must be selected again before the next drawing.
  void DeselectObjects();
  void RequiredState(TCanvasState state);
  void Changing();
  void Changed();

 private:
  void FontChanged(TObject*);
  void PenChanged(TObject*);
  void BrushChanged(TObject*);
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  HDC FHandle = nullptr;
  TCanvasState FState;
  uint32_t FCopyMode = 0x00CC0020;
};

// ---------------------------------------------------------------------------------------
// Graphics, bitmaps and pictures

class TGraphic : public TPersistent {
  VCL_CLASS(TGraphic, TPersistent)
 public:
  virtual bool Empty() const = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual void SetWidth(int32_t value) = 0;
  virtual void SetHeight(int32_t value) = 0;
  bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool value);
  // Reads the rest of the stream; a broken picture raises EInvalidGraphic and leaves the
  // graphic as it was. Its decoded pixels are charged to the picture budget in effect.
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
  // Draws the graphic into the rectangle of a canvas (stretched when sizes differ).
  virtual void Draw(TCanvas& canvas, const TRect& rect) const = 0;
  // The graphic as a 32-bit picture (opaque), for drawing and conversion.
  virtual const raster::Surface& Pixels() const = 0;
  // True while the graphic holds the bytes it was read from, unchanged: it writes them back
  // as they were (its file, its form data), keeping what its own encoder would leave out,
  // such as 16 bits a channel, text chunks or a bitmap's alpha mask. Any change drops them.
  bool AsRead() const { return !FReadStream.empty() || !FReadData.empty(); }
  TNotifyEvent OnChange;
  void DefineProperties(TFiler& filer) override;

 protected:
  // Announces a change of the picture, which drops the bytes it was read from.
  virtual void Changed();
  // Announces a change of what the stored forms do not hold (transparency, handle type).
  void AttributesChanged() { OnChange(this); }
  // Drops the bytes read without announcing anything: the pixels are being written.
  void DropRead();
  // Takes the read bytes of a graphic of the same class that this one became a copy of.
  void KeepReadOf(const TGraphic& source);
  // The graphic's coding of its stream form (a file); decoding raises and leaves the graphic
  // as it was, and charges the picture's size to the picture budget before allocating its
  // pixels. An empty graphic encodes as nothing.
  virtual void DecodeStream(const std::vector<uint8_t>& bytes) = 0;
  virtual std::vector<uint8_t> EncodeStream() const = 0;
  // Its stored form in a form file: by default its stream.
  virtual void DecodeData(const std::vector<uint8_t>& data);
  virtual std::vector<uint8_t> EncodeData() const;
  // The bytes read as a stream while unchanged, else the encoded stream.
  std::vector<uint8_t> StreamBytes() const;
  std::vector<uint8_t> WriteData() const;
  void ReadData(const std::vector<uint8_t>& data);

 private:
  friend class TPicture;
  bool FTransparent = false;
  std::vector<uint8_t> FReadStream;
  std::vector<uint8_t> FReadData;
};

VCL_ENUM(TPixelFormat, uint8_t, pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom)
VCL_ENUM(TBitmapHandleType, uint8_t, bmDIB, bmDDB)
VCL_ENUM(TTransparentMode, uint8_t, tmAuto, tmFixed)

class TBitmapCanvas;

class TBitmap : public TGraphic {
  VCL_CLASS(TBitmap, TGraphic)
 public:
  TBitmap();
  ~TBitmap() override;
  void Assign(const TPersistent* source) override;

  bool Empty() const override;
  int32_t Width() const override;
  int32_t Height() const override;
  void SetWidth(int32_t value) override;
  void SetHeight(int32_t value) override;
  void SetSize(int32_t width, int32_t height);
  TPixelFormat PixelFormat() const;
  void SetPixelFormat(TPixelFormat value);
  TBitmapHandleType HandleType() const { return FHandleType; }
  void SetHandleType(TBitmapHandleType value);
  // A monochrome bitmap is a device bitmap of black and white bits that takes the text and
  // background colours of the canvas it is drawn on. A pf1bit bitmap made with a palette or
  // read from a file is not monochrome: it shows its palette colours wherever it is drawn.
  bool Monochrome() const;
  // True: a pixel becomes white (1) where it has the canvas's brush colour, else black (0).
  // False: 0 bits take the canvas's font colour and 1 bits its brush colour, in 32 bits.
  void SetMonochrome(bool value);
  TColor TransparentColor() const;
  void SetTransparentColor(TColor value);
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode value);
  // The colour table of an indexed bitmap ($00BBGGRR entries); empty for others. A
  // monochrome bitmap reads as black and white and keeps that table.
  std::vector<TColor> Palette() const;
  void SetPalette(const std::vector<TColor>& palette);
  // Row y of the pixel data in the bitmap's own format (rows top-down); raises
  // EInvalidGraphicOperation for a row outside the bitmap.
  uint8_t* ScanLine(int y);
  // The same row for reading only: nothing the bitmap keeps about its pixels is dropped.
  const uint8_t* ScanLine(int y) const;
  void Dormant() {}
  void FreeImage() {}
  TCanvas* Canvas();

  void Draw(TCanvas& canvas, const TRect& rect) const override;
  const raster::Surface& Pixels() const override;
  raster::Surface& Surface() { return *FSurface; }
  const raster::Surface& Surface() const { return *FSurface; }
  // Announces a change of the pixels made through Surface() or ScanLine.
  void Modified() { Changed(); }

  static std::string GraphicExtension() { return "bmp"; }
  static std::string GraphicFilter() { return "Bitmaps (*.bmp)|*.bmp"; }

 protected:
  void DecodeStream(const std::vector<uint8_t>& bytes) override;
  std::vector<uint8_t> EncodeStream() const override;
  // A little-endian size, then the .bmp file.
  void DecodeData(const std::vector<uint8_t>& data) override;
  std::vector<uint8_t> EncodeData() const override;

 private:
  friend class TBitmapCanvas;
  void Resize(int32_t width, int32_t height);
  void PixelsWritten();
  std::unique_ptr<raster::Surface> FSurface;
  mutable std::unique_ptr<raster::Surface> FPixels32;  // 32-bit view for non-32-bit formats
  mutable bool FPixels32Valid = false;
  bool FPixelFormatSet = false;  // pfDevice until a format is chosen
  TBitmapHandleType FHandleType = TBitmapHandleType::bmDIB;
  TTransparentMode FTransparentMode = TTransparentMode::tmAuto;
  TColor FTransparentColor = clDefault;
  std::unique_ptr<TBitmapCanvas> FCanvas;
};

// A PNG picture (libpng); its pixels are kept as 32 bits.
class TPngImage : public TGraphic {
  VCL_CLASS(TPngImage, TGraphic)
 public:
  TPngImage();
  ~TPngImage() override;
  void Assign(const TPersistent* source) override;
  bool Empty() const override;
  int32_t Width() const override;
  int32_t Height() const override;
  void SetWidth(int32_t value) override;
  void SetHeight(int32_t value) override;
  void Draw(TCanvas& canvas, const TRect& rect) const override;
  const raster::Surface& Pixels() const override;
  static std::string GraphicExtension() { return "png"; }

 protected:
  void AssignTo(TPersistent* dest) const override;
  // A PNG file; a size in front of the signature, as some tools store it, is read past.
  void DecodeStream(const std::vector<uint8_t>& bytes) override;
  std::vector<uint8_t> EncodeStream() const override;

 private:
  std::unique_ptr<raster::Surface> FSurface;
};

// A PNG picture under the class name another class library stores it with: its form data is
// a little-endian size, then the PNG file. Pictures read under this name keep it.
class TPortableNetworkGraphic : public TPngImage {
  VCL_CLASS(TPortableNetworkGraphic, TPngImage)
 protected:
  std::vector<uint8_t> EncodeData() const override;
};

// A Windows icon (.ico): the image nearest the large icon size shows, the clear parts of its
// mask left out; form files store the whole file, which is written back as it was read.
class TIcon : public TGraphic {
  VCL_CLASS(TIcon, TGraphic)
 public:
  TIcon();
  ~TIcon() override;
  void Assign(const TPersistent* source) override;
  bool Empty() const override;
  int32_t Width() const override;
  int32_t Height() const override;
  // An icon's size is its image's: setting it raises EInvalidGraphicOperation once it has one.
  void SetWidth(int32_t value) override;
  void SetHeight(int32_t value) override;
  void Draw(TCanvas& canvas, const TRect& rect) const override;
  const raster::Surface& Pixels() const override;
  static std::string GraphicExtension() { return "ico"; }

 protected:
  void DecodeStream(const std::vector<uint8_t>& bytes) override;
  std::vector<uint8_t> EncodeStream() const override;

 private:
  std::unique_ptr<raster::Surface> FSurface;  // 32 bits, alpha 0 where the mask is clear
  TPoint FRequestedSize;
};

VCL_ENUM(TProgressStage, uint8_t, psStarting, psRunning, psEnding)
// Sender (the graphic), Stage, PercentDone, RedrawNow, R (the part ready to show), Msg.
using TProgressEvent = TEvent<TObject*, TProgressStage, uint8_t, bool, TRect, std::string>;
VCL_EVENT_TYPE(TProgressEvent, "Sender, Stage, PercentDone, RedrawNow, R, Msg")

class TPicture : public TPersistent {
  VCL_CLASS(TPicture, TPersistent)
 public:
  TPicture();
  ~TPicture() override;
  void Assign(const TPersistent* source) override;
  TGraphic* Graphic() const { return FGraphic.get(); }
  void SetGraphic(TGraphic* value);  // copies
  // The picture as a bitmap: a picture that holds another graphic becomes a bitmap of it.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* value) { SetGraphic(value); }
  int32_t Width() const;
  int32_t Height() const;
  // By the file's extension; an extension with no graphic class raises EInvalidGraphic.
  // OnProgress reports the start, and the end once the picture shows the new graphic.
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
  void DefineProperties(TFiler& filer) override;
  TNotifyEvent OnChange;
  TProgressEvent OnProgress;

 protected:
  void AssignTo(TPersistent* dest) const override;

 private:
  void Changed(TObject*);
  void Take(std::unique_ptr<TGraphic> graphic);
  std::unique_ptr<TGraphic> FGraphic;
  // The class name Data gave the graphic (TPNGObject for a TPngImage): written back for as
  // long as the graphic is as read.
  std::string FReadClassName;
};

// The graphic classes that pictures know, by extension and by class name.
void RegisterGraphicClass(const std::string& extension, const TMetaClass& cls);
const TMetaClass* GraphicClassForExtension(const std::string& extension);

}  // namespace vcl

// The system calls of the platform that components make directly: drawing on device
// contexts, regions, and (with the window services) windows, the cursor and the shell.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/Types.h"

namespace vcl {

// ---------------------------------------------------------------------------------------
// Device context state

constexpr int TRANSPARENT = 1;  // background modes
constexpr int OPAQUE = 2;
TColor SetTextColor(HDC dc, TColor color);  // returns the previous colour
TColor GetTextColor(HDC dc);
TColor SetBkColor(HDC dc, TColor color);
TColor GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);

// ---------------------------------------------------------------------------------------
// Frames, edges, focus rectangles

constexpr uint32_t DFC_CAPTION = 1;
constexpr uint32_t DFC_MENU = 2;
constexpr uint32_t DFC_SCROLL = 3;
constexpr uint32_t DFC_BUTTON = 4;
constexpr uint32_t DFCS_BUTTONCHECK = 0x0000;
constexpr uint32_t DFCS_BUTTONRADIO = 0x0004;
constexpr uint32_t DFCS_BUTTON3STATE = 0x0008;
constexpr uint32_t DFCS_BUTTONPUSH = 0x0010;
constexpr uint32_t DFCS_SCROLLUP = 0x0000;
constexpr uint32_t DFCS_SCROLLDOWN = 0x0001;
constexpr uint32_t DFCS_SCROLLLEFT = 0x0002;
constexpr uint32_t DFCS_SCROLLRIGHT = 0x0003;
constexpr uint32_t DFCS_INACTIVE = 0x0100;
constexpr uint32_t DFCS_PUSHED = 0x0200;
constexpr uint32_t DFCS_CHECKED = 0x0400;
constexpr uint32_t DFCS_ADJUSTRECT = 0x2000;
constexpr uint32_t DFCS_FLAT = 0x4000;
constexpr uint32_t DFCS_MONO = 0x8000;
// Push buttons: the raised soft edge (or the sunken one when pushed) around a clBtnFace
// face; DFCS_ADJUSTRECT shrinks the rectangle to the face. Check boxes (13 x 13) and radio
// buttons (12 x 12) at the rectangle's top-left: sunken, in the window colour (the face
// colour when pushed or inactive), with the mark when DFCS_CHECKED; DFCS_BUTTON3STATE greys
// the mark. Scroll arrows (DFC_SCROLL with DFCS_SCROLLUP, ...DOWN, ...LEFT, ...RIGHT): a raised
// button with a black arrow, pushed as a sunken one, or with DFCS_FLAT as a flat shadow line,
// the arrow grey and embossed when DFCS_INACTIVE.
bool DrawFrameControl(HDC dc, TRect* rect, uint32_t type, uint32_t state);

constexpr uint32_t BDR_RAISEDOUTER = 0x0001;
constexpr uint32_t BDR_SUNKENOUTER = 0x0002;
constexpr uint32_t BDR_RAISEDINNER = 0x0004;
constexpr uint32_t BDR_SUNKENINNER = 0x0008;
constexpr uint32_t BDR_OUTER = 0x0003;
constexpr uint32_t BDR_INNER = 0x000C;
constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr uint32_t EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr uint32_t BF_LEFT = 0x0001;
constexpr uint32_t BF_TOP = 0x0002;
constexpr uint32_t BF_RIGHT = 0x0004;
constexpr uint32_t BF_BOTTOM = 0x0008;
constexpr uint32_t BF_TOPLEFT = BF_TOP | BF_LEFT;
constexpr uint32_t BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
constexpr uint32_t BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr uint32_t BF_MIDDLE = 0x0800;
constexpr uint32_t BF_SOFT = 0x1000;
constexpr uint32_t BF_ADJUST = 0x2000;
constexpr uint32_t BF_FLAT = 0x4000;
constexpr uint32_t BF_MONO = 0x8000;
// The outer edge on the rectangle, the inner one inside it; BF_MIDDLE fills the rest with
// clBtnFace, BF_ADJUST shrinks the rectangle by what was drawn.
bool DrawEdge(HDC dc, TRect* rect, uint32_t edge, uint32_t flags);
// Inverts every other pixel of the rectangle's outline; drawing it again restores it.
void DrawFocusRect(HDC dc, const TRect& rect);

// ---------------------------------------------------------------------------------------
// Block transfers

constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCPAINT = 0x00EE0086;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t SRCERASE = 0x00440328;
constexpr uint32_t NOTSRCCOPY = 0x00330008;
constexpr uint32_t MERGEPAINT = 0x00BB0226;
constexpr uint32_t PATCOPY = 0x00F00021;
constexpr uint32_t PATINVERT = 0x005A0049;
constexpr uint32_t DSTINVERT = 0x00550009;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;
// A monochrome source maps 0 bits to the text colour and 1 bits to the background colour
// of the destination context.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, uint32_t rop);
bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                uint32_t rop);
bool PatBlt(HDC dest, int x, int y, int width, int height, uint32_t rop);

// ---------------------------------------------------------------------------------------
// Text

constexpr uint32_t DT_TOP = 0x0000;
constexpr uint32_t DT_LEFT = 0x0000;
constexpr uint32_t DT_CENTER = 0x0001;
constexpr uint32_t DT_RIGHT = 0x0002;
constexpr uint32_t DT_VCENTER = 0x0004;
constexpr uint32_t DT_BOTTOM = 0x0008;
constexpr uint32_t DT_WORDBREAK = 0x0010;
constexpr uint32_t DT_SINGLELINE = 0x0020;
constexpr uint32_t DT_EXPANDTABS = 0x0040;
constexpr uint32_t DT_NOCLIP = 0x0100;
constexpr uint32_t DT_CALCRECT = 0x0400;
constexpr uint32_t DT_NOPREFIX = 0x0800;
constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
// Draws (or with DT_CALCRECT measures into *rect) text in the context's font and text
// colour; returns the height of the text.
int DrawText(HDC dc, const std::string& text, int length, TRect* rect, uint32_t format);

// (a x b) / c rounded to the nearest; -1 when c is 0.
int MulDiv(int a, int b, int c);

// ---------------------------------------------------------------------------------------
// Regions

class TRegionObject;
using HRGN = TRegionObject*;
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int ERROR_REGION = 0;  // CombineRgn results
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// dest := a op b; returns the kind of the result.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
bool DeleteObject(HRGN region);
bool PtInRegion(HRGN region, int x, int y);
int GetRgnBox(HRGN region, TRect* box);
int OffsetRgn(HRGN region, int dx, int dy);
std::vector<TRect> GetRegionRects(HRGN region);
// The union of the rectangles, as the system's call builds it from a region's data without a transform.
// Rectangles that come as bands (a row scan's runs: top to bottom, left to right) are taken as they are.
HRGN ExtCreateRegion(std::span<const TRect> rects);
// 1 with a copy of the context's clip (device coordinates) in `region` when it has one, 0 when it has none,
// -1 when the context or the region is missing.
int GetClipRgn(HDC dc, HRGN region);
// Limits drawing on the context to the region (logical coordinates); nullptr removes the limit.
int SelectClipRgn(HDC dc, HRGN region);

}  // namespace vcl

namespace vcl {

// ---------------------------------------------------------------------------------------
// Windows (implemented with the forms layer)

using HWND = uintptr_t;  // 0: no window; for GetDC, the whole screen
using LRESULT = intptr_t;
using HPALETTE = uintptr_t;
using UINT_PTR = uintptr_t;

constexpr int GWL_WNDPROC = -4;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_CHILD = 0x40000000u;
constexpr uint32_t WS_VISIBLE = 0x10000000u;
constexpr uint32_t WS_DISABLED = 0x08000000u;
constexpr uint32_t WS_CAPTION = 0x00C00000u;
constexpr uint32_t WS_BORDER = 0x00800000u;
constexpr uint32_t WS_DLGFRAME = 0x00400000u;
constexpr uint32_t WS_VSCROLL = 0x00200000u;
constexpr uint32_t WS_HSCROLL = 0x00100000u;
constexpr uint32_t WS_SYSMENU = 0x00080000u;
constexpr uint32_t WS_THICKFRAME = 0x00040000u;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008u;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080u;
constexpr uint32_t WS_EX_LAYERED = 0x00080000u;

// Show commands of windows and of ShellExecute.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

LRESULT SendMessage(HWND window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
bool PostMessage(HWND window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
LRESULT DefWindowProc(HWND window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
bool IsWindow(HWND window);
bool IsWindowVisible(HWND window);
int32_t GetWindowLong(HWND window, int index);
int32_t SetWindowLong(HWND window, int index, int32_t value);  // returns the previous value
// The outer frame in screen coordinates.
bool GetWindowRect(HWND window, TRect* rect);
bool GetClientRect(HWND window, TRect* rect);
// By class name and/or title (an empty string matches any). While the desktop has a taskbar,
// class "Shell_TrayWnd" finds its window: the classic taskbar window, which reaches 2 pixels past
// the screen's edges on its three outer sides (auto-hidden, all but a 3-pixel strip lies past the
// edge), with WS_EX_TOPMOST while it stays above other windows.
HWND FindWindow(const std::string& className, const std::string& windowName);
// Takes the region (window coordinates; nullptr removes the shape); the caller must not
// delete it afterwards.
int SetWindowRgn(HWND window, HRGN region, bool redraw);
constexpr uint32_t LWA_COLORKEY = 0x00000001;
constexpr uint32_t LWA_ALPHA = 0x00000002;
// Takes effect on windows with WS_EX_LAYERED; fails when the desktop cannot do it.
bool SetLayeredWindowAttributes(HWND window, TColor key, uint8_t alpha, uint32_t flags);
// A device context on the window's client area; 0: the screen, drawing above every window.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// Makes a part of the screen's drawing above every window (GetDC(0)), in screen coordinates,
// transparent again, as it was before anything was drawn there.
void ClearScreenOverlay(const TRect& rect);
bool GetCursorPos(TPoint* point);
bool SetCursorPos(int x, int y);
bool ScreenToClient(HWND window, TPoint* point);
bool ClientToScreen(HWND window, TPoint* point);
HWND WindowFromPoint(TPoint point);
bool InvalidateRect(HWND window, const TRect* rect, bool erase);
bool UpdateWindow(HWND window);
HWND GetCapture();
HWND SetCapture(HWND window);
bool ReleaseCapture();
uint32_t GetDoubleClickTime();
// Window timers: WM_TIMER with the id arrives through the message loop every `elapse` ms.
UINT_PTR SetTimer(HWND window, UINT_PTR id, uint32_t elapse);
bool KillTimer(HWND window, UINT_PTR id);
uint32_t GetTickCount();

}  // namespace vcl

namespace vcl {

// A hidden utility window whose messages go to the handler (timers of non-visual
// components, notifications); release it with DeallocateHWnd.
HWND AllocateHWnd(std::function<void(TMessage&)> handler);
void DeallocateHWnd(HWND window);

}  // namespace vcl

// Window and component message numbers and the message record with its typed views.
#pragma once

#include <cstdint>

namespace vcl {

struct TMessage {
  uint32_t Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

// Mouse view: Keys in WParam, XPos/YPos as 16-bit signed halves of LParam.
struct TWMMouse {
  explicit TWMMouse(TMessage& m) : Message(m) {}
  uint32_t Msg() const { return Message.Msg; }
  uint32_t Keys() const { return uint32_t(Message.WParam); }
  int16_t XPos() const { return int16_t(uint16_t(Message.LParam & 0xFFFF)); }
  int16_t YPos() const { return int16_t(uint16_t((Message.LParam >> 16) & 0xFFFF)); }
  intptr_t& Result() { return Message.Result; }
  TMessage& Message;
};

inline intptr_t MakeLParam(int x, int y) {
  return intptr_t(uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16));
}
inline TMessage MakeMouseMessage(uint32_t msg, uint32_t keys, int x, int y) {
  return TMessage{msg, keys, MakeLParam(x, y), 0};
}

// Wheel view of WM_MOUSEWHEEL and CM_MOUSEWHEEL: Keys and the signed WheelDelta as the halves
// of WParam, the pointer on the screen in LParam.
struct TWMMouseWheel {
  explicit TWMMouseWheel(TMessage& m) : Message(m) {}
  uint32_t Keys() const { return uint32_t(Message.WParam & 0xFFFF); }
  int16_t WheelDelta() const { return int16_t(uint16_t((Message.WParam >> 16) & 0xFFFF)); }
  int16_t XPos() const { return int16_t(uint16_t(Message.LParam & 0xFFFF)); }
  int16_t YPos() const { return int16_t(uint16_t((Message.LParam >> 16) & 0xFFFF)); }
  TMessage& Message;
};

// Key and character view: CharCode in WParam, KeyData in LParam.
struct TWMKey {
  explicit TWMKey(TMessage& m) : Message(m) {}
  uint16_t CharCode() const { return uint16_t(Message.WParam); }
  int32_t KeyData() const { return int32_t(Message.LParam); }
  TMessage& Message;
};

constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_ENABLE = 0x000A;
constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_SYSCOLORCHANGE = 0x0015;
constexpr uint32_t WM_SHOWWINDOW = 0x0018;
constexpr uint32_t WM_SETTINGCHANGE = 0x001A;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_GETMINMAXINFO = 0x0024;
constexpr uint32_t WM_WINDOWPOSCHANGING = 0x0046;
constexpr uint32_t WM_WINDOWPOSCHANGED = 0x0047;
constexpr uint32_t WM_DISPLAYCHANGE = 0x007E;
constexpr uint32_t WM_NCHITTEST = 0x0084;
constexpr uint32_t WM_GETDLGCODE = 0x0087;  // Result: the DLGC_ keys and characters the control wants
constexpr uint32_t WM_NCPAINT = 0x0085;
constexpr uint32_t WM_NCLBUTTONDOWN = 0x00A1;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_COMMAND = 0x0111;  // WParam: the command of a chosen menu item
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uintptr_t SC_KEYMENU = 0xF100;  // WParam of WM_SYSCOMMAND: the keyboard enters the menu bar
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_HSCROLL = 0x0114;
constexpr uint32_t WM_VSCROLL = 0x0115;
constexpr uint32_t WM_MOUSEFIRST = 0x0200;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_MOUSELAST = 0x020A;
constexpr uint32_t WM_SIZING = 0x0214;
constexpr uint32_t WM_CONTEXTMENU = 0x007B;  // WParam: the window; LParam: screen x, y (-1, -1 from the keyboard)
constexpr uint32_t WM_CAPTURECHANGED = 0x0215;
constexpr uint32_t WM_MOVING = 0x0216;
constexpr uint32_t WM_ENTERSIZEMOVE = 0x0231;
constexpr uint32_t WM_EXITSIZEMOVE = 0x0232;
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
constexpr uint32_t WM_USER = 0x0400;
constexpr uint32_t WM_APP = 0x8000;

// A notch of the wheel.
constexpr int WHEEL_DELTA = 120;

inline TMessage MakeWheelMessage(uint32_t keys, int delta, int x, int y) {
  return TMessage{WM_MOUSEWHEEL, uintptr_t(uint16_t(keys)) | (uintptr_t(uint16_t(int16_t(delta))) << 16),
                  MakeLParam(x, y), 0};
}

// Key state flags of mouse messages.
// What a control answers WM_GETDLGCODE with: the keys it handles itself rather than the form.
constexpr intptr_t DLGC_WANTARROWS = 0x0001;
constexpr intptr_t DLGC_WANTTAB = 0x0002;
constexpr intptr_t DLGC_WANTALLKEYS = 0x0004;
constexpr intptr_t DLGC_HASSETSEL = 0x0008;
constexpr intptr_t DLGC_DEFPUSHBUTTON = 0x0010;
constexpr intptr_t DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr intptr_t DLGC_RADIOBUTTON = 0x0040;
constexpr intptr_t DLGC_WANTCHARS = 0x0080;
constexpr intptr_t DLGC_STATIC = 0x0100;
constexpr intptr_t DLGC_BUTTON = 0x2000;

// KeyData of a key or character typed with Alt held.
constexpr intptr_t KF_ALTDOWN_DATA = 0x20000000;

constexpr uint32_t MK_LBUTTON = 0x0001;
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;
constexpr uint32_t MK_MBUTTON = 0x0010;

// Component messages of the class library.
constexpr uint32_t CM_BASE = 0xB000;
constexpr uint32_t CM_ACTIVATE = CM_BASE + 0x00;
constexpr uint32_t CM_DEACTIVATE = CM_BASE + 0x01;
constexpr uint32_t CM_GOTFOCUS = CM_BASE + 0x02;
constexpr uint32_t CM_LOSTFOCUS = CM_BASE + 0x03;
constexpr uint32_t CM_CANCELMODE = CM_BASE + 0x04;
constexpr uint32_t CM_DIALOGKEY = CM_BASE + 0x05;
constexpr uint32_t CM_DIALOGCHAR = CM_BASE + 0x06;
constexpr uint32_t CM_FOCUSCHANGED = CM_BASE + 0x07;
constexpr uint32_t CM_PARENTFONTCHANGED = CM_BASE + 0x08;
constexpr uint32_t CM_PARENTCOLORCHANGED = CM_BASE + 0x09;
constexpr uint32_t CM_HITTEST = CM_BASE + 0x0A;
constexpr uint32_t CM_VISIBLECHANGED = CM_BASE + 0x0B;
constexpr uint32_t CM_ENABLEDCHANGED = CM_BASE + 0x0C;
constexpr uint32_t CM_COLORCHANGED = CM_BASE + 0x0D;
constexpr uint32_t CM_FONTCHANGED = CM_BASE + 0x0E;
constexpr uint32_t CM_CURSORCHANGED = CM_BASE + 0x0F;
constexpr uint32_t CM_CTL3DCHANGED = CM_BASE + 0x10;
constexpr uint32_t CM_PARENTCTL3DCHANGED = CM_BASE + 0x11;
constexpr uint32_t CM_TEXTCHANGED = CM_BASE + 0x12;
constexpr uint32_t CM_MOUSEENTER = CM_BASE + 0x13;
constexpr uint32_t CM_MOUSELEAVE = CM_BASE + 0x14;
constexpr uint32_t CM_BUTTONPRESSED = CM_BASE + 0x18;
constexpr uint32_t CM_SHOWINGCHANGED = CM_BASE + 0x19;
constexpr uint32_t CM_ENTER = CM_BASE + 0x1A;
constexpr uint32_t CM_EXIT = CM_BASE + 0x1B;
constexpr uint32_t CM_DESIGNHITTEST = CM_BASE + 0x1C;
constexpr uint32_t CM_WANTSPECIALKEY = CM_BASE + 0x1E;  // WParam: the key; non-zero keeps it from the form
constexpr uint32_t CM_RELEASE = CM_BASE + 0x21;
constexpr uint32_t CM_SHOWHINTCHANGED = CM_BASE + 0x22;
constexpr uint32_t CM_PARENTSHOWHINTCHANGED = CM_BASE + 0x23;
constexpr uint32_t CM_SYSCOLORCHANGE = CM_BASE + 0x24;
constexpr uint32_t CM_WININICHANGE = CM_BASE + 0x25;
constexpr uint32_t CM_FONTCHANGE = CM_BASE + 0x26;
constexpr uint32_t CM_TABSTOPCHANGED = CM_BASE + 0x28;
constexpr uint32_t CM_CONTROLLISTCHANGE = CM_BASE + 0x2C;
constexpr uint32_t CM_CHILDKEY = CM_BASE + 0x2E;  // WParam: the key; LParam: the focused control
constexpr uint32_t CM_DRAG = CM_BASE + 0x2F;
constexpr uint32_t CM_HINTSHOW = CM_BASE + 0x30;       // LParam: the THintInfo; non-zero cancels the hint
constexpr uint32_t CM_HINTSHOWPAUSE = CM_BASE + 0x31;  // WParam: a hint was showing; LParam: the int32_t pause
constexpr uint32_t CM_RECREATEWND = CM_BASE + 0x33;
constexpr uint32_t CM_INVALIDATE = CM_BASE + 0x34;
constexpr uint32_t CM_CONTROLCHANGE = CM_BASE + 0x36;
constexpr uint32_t CM_CHANGED = CM_BASE + 0x37;
constexpr uint32_t CM_BIDIMODECHANGED = CM_BASE + 0x3C;
constexpr uint32_t CM_PARENTBIDIMODECHANGED = CM_BASE + 0x3D;
constexpr uint32_t CM_ACTIONUPDATE = CM_BASE + 0x3F;
constexpr uint32_t CM_ACTIONEXECUTE = CM_BASE + 0x40;
constexpr uint32_t CM_MOUSEWHEEL = CM_BASE + 0x43;  // as WM_MOUSEWHEEL; non-zero: handled

}  // namespace vcl

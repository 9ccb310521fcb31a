// Common controls: the status bar with its panels, the tool bar with its buttons, the up-down
// buttons that step a number shown in an associated control, the tree view of nodes, and the
// tab controls: a strip of tabs alone, or with a page of controls behind each tab.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/ExtCtrls.h"
#include "vcl/ImgList.h"

namespace vcl {

VCL_ENUM(TStatusPanelStyle, uint8_t, psText, psOwnerDraw)
VCL_ENUM(TStatusPanelBevel, uint8_t, pbNone, pbLowered, pbRaised)

class TStatusBar;

// One part of a status bar: its text, aligned in a frame of the given bevel, Width pixels
// wide; the last panel reaches the bar's right end.
class TStatusPanel : public TCollectionItem {
  VCL_CLASS(TStatusPanel, TCollectionItem)
 public:
  explicit TStatusPanel(TCollection* collection);
  ~TStatusPanel() override;
  void Assign(const TPersistent* source) override;
  std::string GetDisplayName() const override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel value);
  TStatusPanelStyle Style() const { return FStyle; }
  void SetStyle(TStatusPanelStyle value);
  const std::string& Text() const { return FText; }
  void SetText(const std::string& value);
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t value);
  // Kept for form files: panels take the bar's reading order.
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode value) { FBiDiMode = value; }
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool value) { FParentBiDiMode = value; }

 private:
  template <class T>
  void Store(T& field, T value);
  TAlignment FAlignment = TAlignment::taLeftJustify;
  TStatusPanelBevel FBevel = TStatusPanelBevel::pbLowered;
  TStatusPanelStyle FStyle = TStatusPanelStyle::psText;
  std::string FText;
  int32_t FWidth = 50;
  TBiDiMode FBiDiMode = TBiDiMode::bdLeftToRight;
  bool FParentBiDiMode = true;
};

class TStatusPanels : public TCollection {
  VCL_CLASS(TStatusPanels, TCollection)
 public:
  explicit TStatusPanels(TStatusBar* statusBar);
  TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
  TStatusPanel* Items(int index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }
  TPersistent* GetOwner() const override;
  void Update(TCollectionItem* item) override;

 private:
  TStatusBar* FStatusBar;
};

using TDrawPanelEvent = TEvent<TStatusBar*, TStatusPanel*, const TRect&>;
VCL_EVENT_TYPE(TDrawPanelEvent, "StatusBar, Panel, Rect")

// A bar at the bottom of its form that shows either one line of SimpleText (SimplePanel) or
// its panels side by side, with the size grip in the bottom-right corner of a sizeable form;
// dragging the grip resizes the form.
class TStatusBar : public TCustomControl {
  VCL_CLASS(TStatusBar, TCustomControl)
 public:
  explicit TStatusBar(TComponent* owner);
  ~TStatusBar() override;

  TStatusPanels* Panels() const { return FPanels.get(); }
  void SetPanels(TStatusPanels* value) { FPanels->Assign(value); }
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool value);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool value);
  // Kept for form files: the bar's font is the control font either way.
  bool UseSystemFont() const { return FUseSystemFont; }
  void SetUseSystemFont(bool value) { FUseSystemFont = value; }
  // Kept for form files: the application's hints are not shown in the bar.
  bool AutoHint() const { return FAutoHint; }
  void SetAutoHint(bool value) { FAutoHint = value; }
  bool IsFontStored() const { return !FUseSystemFont && !ParentFont(); }

  // Where panel `index` stands in the client area, its frame included; the last one ends
  // at the bar's right edge.
  TRect PanelRect(int index) const;
  // The size grip shows: asked for, on a sizeable form.
  bool SizeGripShown() const;

  // Paints an owner-drawn panel inside its frame.
  TDrawPanelEvent OnDrawPanel;
  TNotifyEvent OnHint;

  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  // The grip's square in the client area.
  TRect GripRect() const;
  void PaintPanel(TCanvas& canvas, TRect rect, TStatusPanelBevel bevel, const std::string& text, TAlignment alignment);

  std::unique_ptr<TStatusPanels> FPanels;
  bool FSimplePanel = false;
  std::string FSimpleText;
  bool FSizeGrip = true;
  bool FUseSystemFont = true;
  bool FAutoHint = false;
  bool FSizing = false;
  TPoint FSizeStart;       // the press, on screen
  TPoint FSizeStartSize;   // the form's width and height then
};

// ---------------------------------------------------------------------------------------

VCL_ENUM(TToolButtonStyle, uint8_t, tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider)
VCL_ENUM(TEdgeBorder, uint8_t, ebLeft, ebTop, ebRight, ebBottom)
VCL_SET(TEdgeBorders, TEdgeBorder)
VCL_ENUM(TEdgeStyle, uint8_t, esNone, esRaised, esLowered)

class TToolBar;
class TPopupMenu;
class TMenuItem;

// The arrow part a drop-down tool button has at its right.
constexpr int kDropDownArrowWidth = 11;

// A button of a tool bar that shows its image from the bar's image list, and its caption when
// the bar shows captions; a check button stays down after a click (grouped ones one at a
// time), a separator or divider only keeps room between buttons. A drop-down button pops its
// DropdownMenu from its arrow part and clicks from the rest; another button with a
// DropdownMenu, or with a MenuItem, pops the menu (the item's sub-menu) when pressed.
class TToolButton : public TGraphicControl {
  VCL_CLASS(TToolButton, TGraphicControl)
 public:
  explicit TToolButton(TComponent* owner);
  ~TToolButton() override;

  TToolBar* ToolBar() const;
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool value) { FAllowAllUp = value; }
  bool Down() const { return FDown; }
  void SetDown(bool value);
  bool Grouped() const { return FGrouped; }
  void SetGrouped(bool value) { FGrouped = value; }
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t value);
  bool Indeterminate() const { return FIndeterminate; }
  void SetIndeterminate(bool value);
  bool Marked() const { return FMarked; }
  void SetMarked(bool value);
  TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TPopupMenu* value);
  // The button takes the item's caption, enabled state, check, hint, image and visibility.
  TMenuItem* MenuItem() const { return FMenuItem; }
  void SetMenuItem(TMenuItem* value);
  // Kept for form files: buttons keep their width whatever their caption.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value) { FAutoSize = value; }
  // The next button starts a new row.
  bool Wrap() const { return FWrap; }
  void SetWrap(bool value);
  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle value);
  // The place among the bar's buttons, which is their order from left to right.
  int Index() const;
  void SetIndex(int value);
  bool IsSeparator() const {
    return FStyle == TToolButtonStyle::tbsSeparator || FStyle == TToolButtonStyle::tbsDivider;
  }
  // The arrow part of a drop-down button, in client coordinates; empty for other buttons.
  TRect ArrowRect() const;
  // Pops the drop-down menu, or the menu item's sub-menu, below the button's left edge, the
  // button drawn down until it closes; false when there is none to pop.
  bool CheckMenuDropdown();

  void Click() override;
  void Dispatch(TMessage& message) override;
  void SetParent(TWinControl* value) override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TToolBar;
  bool IsPushed() const;
  void Changed();
  // The image and the caption in the part of the button that is not the arrow.
  void PaintFace(TCanvas& canvas, TRect face, bool sunk);
  void PaintArrow(TCanvas& canvas, TRect arrow, bool sunk);

  bool FAllowAllUp = false;
  bool FDown = false;
  bool FGrouped = false;
  int32_t FImageIndex = -1;
  bool FIndeterminate = false;
  bool FMarked = false;
  bool FAutoSize = false;
  bool FWrap = false;
  TToolButtonStyle FStyle = TToolButtonStyle::tbsButton;
  TPopupMenu* FDropdownMenu = nullptr;
  TMenuItem* FMenuItem = nullptr;
  bool FMouseInside = false;
  bool FHot = false;
  bool FMenuDropped = false;  // its menu is open: the button (or its arrow part) shows down
};

// A bar of tool buttons, laid out from the left after Indent in their order, ButtonWidth by
// ButtonHeight each at least (separators as wide as they are, drop-down buttons with their
// arrow part more), in rows when Wrapable; its edges are drawn around the client area on the
// sides EdgeBorders names. With ShowCaptions the buttons show their captions under their
// images (right of them when List) and all grow to the widest. Flat buttons show their frame
// only under the mouse, and their HotImages there; disabled buttons show their DisabledImages
// or a greyed copy of their image. A Transparent bar (a flat one unless told otherwise) shows
// its parent through.
class TToolBar : public TWinControl {
  VCL_CLASS(TToolBar, TWinControl)
 public:
  explicit TToolBar(TComponent* owner);
  ~TToolBar() override;

  int32_t ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int32_t value);
  int32_t ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int32_t value);
  TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
  void SetEdgeBorders(TEdgeBorders value);
  TEdgeStyle EdgeInner() const { return FEdgeInner; }
  void SetEdgeInner(TEdgeStyle value);
  TEdgeStyle EdgeOuter() const { return FEdgeOuter; }
  void SetEdgeOuter(TEdgeStyle value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  // The images of disabled buttons; without them the bar greys the normal ones.
  TCustomImageList* DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(TCustomImageList* value);
  TCustomImageList* HotImages() const { return FHotImages; }
  void SetHotImages(TCustomImageList* value);
  int32_t Indent() const { return FIndent; }
  void SetIndent(int32_t value);
  bool Wrapable() const { return FWrapable; }
  void SetWrapable(bool value);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool value);
  bool List() const { return FList; }
  void SetList(bool value);
  bool Transparent() const { return FTransparentSet ? FTransparent : FFlat; }
  void SetTransparent(bool value);
  bool IsTransparentStored() const { return FTransparentSet; }
  // The size every button that is no separator takes (a drop-down one its arrow part more):
  // ButtonWidth and ButtonHeight, or what the images and the widest caption need.
  TSize ButtonSize() const;

  int ButtonCount() const { return int(FButtons.size()); }
  TToolButton* Buttons(int index) const { return FButtons.at(size_t(index)); }
  int IndexOfButton(const TToolButton* button) const;
  void MoveButton(TToolButton* button, int index);

  TRect NonClientInsets() const override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Dispatch(TMessage& message) override;
  void Loaded() override;
  // The buttons in their order, so that a form file keeps it, then the other children.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

  // Draws a button's image at the point: the hot, disabled or normal one.
  void DrawButtonImage(TCanvas& canvas, const TToolButton* button, int x, int y) const;
  // Puts every button in its place and, with AutoSize, takes the height of the rows.
  void LayOutButtons();

 protected:
  void PaintNonClient(TDeviceContext& dc, const raster::Region& clip) override;
  void Notification(TComponent* component, TOperation operation) override;
  // With AutoSize the bar takes the height of its rows of buttons.
  void AdjustSize() override;
  // A transparent bar leaves what its parent painted.
  void EraseBackground(TCanvas& canvas) override;

 private:
  friend class TToolButton;
  void ControlChange(TControl* control, bool inserting);
  int RowsHeight() const;
  void SetImageList(TCustomImageList*& field, TCustomImageList* value);
  void TransparencyChanged();
  // Leaves the other check buttons of the button's group up.
  void GroupDown(TToolButton* button);
  int EdgeWidth() const;

  std::vector<TToolButton*> FButtons;
  int32_t FButtonHeight = 22;
  int32_t FButtonWidth = 23;
  TEdgeBorders FEdgeBorders{TEdgeBorder::ebTop};
  TEdgeStyle FEdgeInner = TEdgeStyle::esRaised;
  TEdgeStyle FEdgeOuter = TEdgeStyle::esLowered;
  bool FFlat = false;
  TCustomImageList* FImages = nullptr;
  TCustomImageList* FDisabledImages = nullptr;
  TCustomImageList* FHotImages = nullptr;
  int32_t FIndent = 0;
  bool FWrapable = true;
  bool FShowCaptions = false;
  bool FList = false;
  bool FTransparent = false;
  bool FTransparentSet = false;
  bool FLayingOut = false;
};

// ---------------------------------------------------------------------------------------

VCL_ENUM(TUDAlignButton, uint8_t, udLeft, udRight)
VCL_ENUM(TUDOrientation, uint8_t, udHorizontal, udVertical)
VCL_ENUM(TUDBtnType, uint8_t, btNext, btPrev)

using TUDClickEvent = TEvent<TObject*, TUDBtnType>;
VCL_EVENT_TYPE(TUDClickEvent, "Sender, Button")
// The same closure type as TCloseQueryEvent, whose description it shares.
using TUDChangingEvent = TEvent<TObject*, bool&>;

// Two arrow buttons that step Position by Increment between Min and Max (wrapping round when
// Wrap), shown as text in the Associate, beside which the buttons stand. Held down, a button
// repeats; unless ArrowKeys is False, the arrow keys step it while it or its associate has
// the focus. OnChanging may refuse a step, OnClick tells which button made it.
class TUpDown : public TCustomControl {
  VCL_CLASS(TUpDown, TCustomControl)
 public:
  explicit TUpDown(TComponent* owner);
  ~TUpDown() override;

  TUDAlignButton AlignButton() const { return FAlignButton; }
  void SetAlignButton(TUDAlignButton value);
  TWinControl* Associate() const { return FAssociate; }
  void SetAssociate(TWinControl* value);
  bool ArrowKeys() const { return FArrowKeys; }
  void SetArrowKeys(bool value) { FArrowKeys = value; }
  int16_t Min() const { return FMin; }
  void SetMin(int16_t value);
  int16_t Max() const { return FMax; }
  void SetMax(int16_t value);
  int32_t Increment() const { return FIncrement; }
  void SetIncrement(int32_t value) { FIncrement = value; }
  TUDOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TUDOrientation value);
  // Kept within Min and Max.
  int16_t Position() const { return FPosition; }
  void SetPosition(int16_t value);
  // Groups of three digits in the associate's text are separated.
  bool Thousands() const { return FThousands; }
  void SetThousands(bool value);
  bool Wrap() const { return FWrap; }
  void SetWrap(bool value) { FWrap = value; }

  TUDChangingEvent OnChanging;
  TUDClickEvent OnClick;

  void Dispatch(TMessage& message) override;
  void Loaded() override;
  // One step as the button would make it: asks OnChanging, moves, shows, then OnClick.
  void Step(TUDBtnType button);

 protected:
  void Paint() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void ObservedKeyDown(TWinControl* sender, uint16_t& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // The button at a client point: btNext is the top (or right) half.
  TUDBtnType ButtonAt(int x, int y) const;
  TRect ButtonRect(TUDBtnType button) const;
  void ShowPosition();
  void PlaceBesideAssociate();
  // The number the associate's text shows, when it shows one.
  bool ReadAssociate(int& value) const;
  // Up and Down (Left and Right when horizontal) step as the buttons would; a key so taken
  // becomes 0.
  void StepByArrow(uint16_t& key);
  void Timer();

  TUDAlignButton FAlignButton = TUDAlignButton::udRight;
  TWinControl* FAssociate = nullptr;
  bool FArrowKeys = true;
  int16_t FMin = 0;
  int16_t FMax = 100;
  int32_t FIncrement = 1;
  TUDOrientation FOrientation = TUDOrientation::udVertical;
  int16_t FPosition = 0;
  bool FThousands = true;
  bool FWrap = false;
  bool FPressed = false;
  bool FOverPressed = false;  // the mouse is over the pressed button
  bool FRepeating = false;    // past the first delay
  TUDBtnType FPressedButton = TUDBtnType::btNext;
};

// The associate's text of a position: groups of three digits separated by commas when asked.
std::string UpDownText(int value, bool thousands);

// ---------------------------------------------------------------------------------------

VCL_ENUM(TNodeAttachMode, uint8_t, naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert)
VCL_ENUM(TSortType, uint8_t, stNone, stData, stText, stBoth)
VCL_ENUM(TMultiSelectStyle, uint8_t, msControlSelect, msShiftSelect, msVisibleOnly, msSiblingOnly)
VCL_SET(TMultiSelectStyles, TMultiSelectStyle)

class TTreeNodes;
class TTreeView;
class TTreeEdit;

// A node of a tree view: its text and data, its children in order, and whether they show.
// Nodes are made and freed by their tree's TTreeNodes.
class TTreeNode : public TPersistent {
  VCL_CLASS(TTreeNode, TPersistent)
 public:
  explicit TTreeNode(TTreeNodes* owner);
  ~TTreeNode() override;

  TTreeNodes* Owner() const { return FOwner; }
  TTreeView* TreeView() const;
  // The node this one is a child of; nullptr at the top level.
  TTreeNode* Parent() const;
  const std::string& Text() const { return FText; }
  void SetText(const std::string& value);
  void* Data() const { return FData; }
  void SetData(void* value) { FData = value; }
  // The node's pictures in the tree's image lists, kept with the node in form files.
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t value) { FImageIndex = value; }
  int32_t SelectedIndex() const { return FSelectedIndex; }
  void SetSelectedIndex(int32_t value) { FSelectedIndex = value; }
  // The picture in the tree's state images left of the others; 0 and -1 show none.
  int32_t StateIndex() const { return FStateIndex; }
  void SetStateIndex(int32_t value);
  int32_t OverlayIndex() const { return FOverlayIndex; }
  void SetOverlayIndex(int32_t value) { FOverlayIndex = value; }
  // 0 at the top level.
  int Level() const;
  // The place among its siblings.
  int Index() const;
  // The place in the whole tree, counted depth first.
  int AbsoluteIndex() const;
  int Count() const { return int(FChildren.size()); }
  TTreeNode* Item(int index) const;
  bool HasChildren() const { return !FChildren.empty(); }
  bool HasAsParent(const TTreeNode* node) const;
  TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front().get(); }
  TTreeNode* GetLastChild() const { return FChildren.empty() ? nullptr : FChildren.back().get(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  // Depth first through the whole tree.
  TTreeNode* GetNext() const;
  TTreeNode* GetPrev() const;
  // The next or previous node whose parents are all expanded.
  TTreeNode* GetNextVisible() const;
  TTreeNode* GetPrevVisible() const;
  // Every parent is expanded.
  bool IsVisible() const;

  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool value);
  void Expand(bool recurse);
  void Collapse(bool recurse);
  // One of the selected nodes (with MultiSelect there may be more than the tree's Selected).
  bool Selected() const;
  // With MultiSelect true adds the node to the selection and false takes it out; else it
  // becomes the tree's Selected, or leaves it.
  void SetSelected(bool value);
  // Expands the parents and scrolls the node into view.
  void MakeVisible();
  // Where the node's row (or only its text) stands in the tree's client area; empty when the
  // node is not visible.
  TRect DisplayRect(bool textOnly) const;
  // Moves the node, with its children, to the place the mode gives relative to `destination`
  // (nullptr: the top level). A move into the node's own subtree does nothing.
  void MoveTo(TTreeNode* destination, TNodeAttachMode mode);
  // Frees the node and its children.
  void Delete();
  void DeleteChildren();
  // Starts editing the label in place, as F2 does; false when ReadOnly or OnEditing refuses.
  bool EditText();
  // Ends this node's label editing: committed through OnEdited, or cancelled.
  void EndEdit(bool cancel);

 private:
  friend class TTreeNodes;
  friend class TTreeView;
  std::vector<std::unique_ptr<TTreeNode>>& Siblings() const;

  TTreeNodes* FOwner;
  TTreeNode* FParent = nullptr;  // the nodes' hidden root above the top level
  std::vector<std::unique_ptr<TTreeNode>> FChildren;
  std::string FText;
  void* FData = nullptr;
  int32_t FImageIndex = 0;
  int32_t FSelectedIndex = 0;
  int32_t FStateIndex = -1;
  int32_t FOverlayIndex = -1;
  bool FExpanded = false;
};

// The nodes of a tree view, added at a place relative to another node. Form files keep them
// as Items.Data: the number of top-level nodes, then each node depth first as a 32-bit size
// and that many bytes of its image, selected, state and overlay indexes, data, child count
// and text (a length byte and ANSI characters), all little-endian.
class TTreeNodes : public TPersistent {
  VCL_CLASS(TTreeNodes, TPersistent)
 public:
  explicit TTreeNodes(TTreeView* owner);
  ~TTreeNodes() override;

  TTreeView* Owner() const { return FOwner; }
  TPersistent* GetOwner() const override;
  // Every node, counted depth first.
  int Count() const;
  TTreeNode* Item(int absoluteIndex) const;
  TTreeNode* GetFirstNode() const { return FRoot->GetFirstChild(); }

  // The last (or first) sibling of `sibling`; at the top level when it is nullptr.
  TTreeNode* Add(TTreeNode* sibling, const std::string& text) { return AddObject(sibling, text, nullptr); }
  TTreeNode* AddFirst(TTreeNode* sibling, const std::string& text) { return AddObjectFirst(sibling, text, nullptr); }
  TTreeNode* AddObject(TTreeNode* sibling, const std::string& text, void* data);
  TTreeNode* AddObjectFirst(TTreeNode* sibling, const std::string& text, void* data);
  // The last (or first) child of `parent`; at the top level when it is nullptr.
  TTreeNode* AddChild(TTreeNode* parent, const std::string& text) { return AddChildObject(parent, text, nullptr); }
  TTreeNode* AddChildFirst(TTreeNode* parent, const std::string& text) {
    return AddChildObjectFirst(parent, text, nullptr);
  }
  TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, void* data);
  TTreeNode* AddChildObjectFirst(TTreeNode* parent, const std::string& text, void* data);
  // Just before `sibling`; last at the top level when it is nullptr.
  TTreeNode* Insert(TTreeNode* sibling, const std::string& text) { return InsertObject(sibling, text, nullptr); }
  TTreeNode* InsertObject(TTreeNode* sibling, const std::string& text, void* data);
  void Delete(TTreeNode* node);
  void Clear();
  // The tree repaints and scrolls once the last bracket closes.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  void DefineProperties(TFiler& filer) override;

 private:
  friend class TTreeNode;
  friend class TTreeView;
  // Replaces the nodes with those of the data, or raises EReadError and keeps them.
  void ReadData(const std::vector<uint8_t>& data);
  std::vector<uint8_t> WriteData() const;
  TTreeNode* AddNode(TTreeNode* relative, TNodeAttachMode mode, const std::string& text, void* data);
  // Puts a node that has no place at the one the mode gives relative to `relative`.
  void Attach(std::unique_ptr<TTreeNode> node, TTreeNode* relative, TNodeAttachMode mode);
  std::unique_ptr<TTreeNode> Detach(TTreeNode* node);
  void Changed();

  TTreeView* FOwner;
  std::unique_ptr<TTreeNode> FRoot;
  int FUpdateCount = 0;
};

using TTVChangedEvent = TEvent<TObject*, TTreeNode*>;
VCL_EVENT_TYPE(TTVChangedEvent, "Sender, Node")
using TTVChangingEvent = TEvent<TObject*, TTreeNode*, bool&>;
VCL_EVENT_TYPE(TTVChangingEvent, "Sender, Node, AllowChange")
// The same closure types, under the names their events have.
using TTVExpandingEvent = TTVChangingEvent;
using TTVCollapsingEvent = TTVChangingEvent;
using TTVEditingEvent = TTVChangingEvent;
using TTVExpandedEvent = TTVChangedEvent;
using TTVEditedEvent = TEvent<TObject*, TTreeNode*, std::string&>;
VCL_EVENT_TYPE(TTVEditedEvent, "Sender, Node, S")

VCL_ENUM(TCustomDrawStateItem, uint8_t, cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused, cdsDefault,
         cdsHot, cdsMarked, cdsIndeterminate)
VCL_SET(TCustomDrawState, TCustomDrawStateItem)
// Before the tree paints: DefaultDraw false leaves the client area to the handler.
using TTVCustomDrawEvent = TEvent<TTreeView*, const TRect&, bool&>;
VCL_EVENT_TYPE(TTVCustomDrawEvent, "Sender, ARect, DefaultDraw")
// Before a node paints: the handler may change the canvas's font and brush, which the node's
// text then takes, or paint it itself and set DefaultDraw false.
using TTVCustomDrawItemEvent = TEvent<TTreeView*, TTreeNode*, TCustomDrawState, bool&>;
VCL_EVENT_TYPE(TTVCustomDrawItemEvent, "Sender, Node, State, DefaultDraw")

// A tree of text nodes, each level Indent pixels further right, with the lines between
// siblings and the buttons that expand and collapse them. One node is selected; the arrow
// keys, Home, End and the page keys move the selection, Left and Right collapse, expand and
// walk the levels, + - and * expand and collapse, typed letters select the next node whose
// text begins with them; the vertical scroll bar shows when the visible rows do not fit.
// Unless ReadOnly, F2 or a slow second click on the selected label edits it in place. With
// MultiSelect, Ctrl+click adds or takes out a node and Shift+click (and Shift with the moving
// keys) selects the nodes from the last one clicked, as MultiSelectStyle allows; Selected is
// then the node that has the focus. StateImages show left of the Images, at each node's
// StateIndex.
class TTreeView : public TScrollingWinControl {
  VCL_CLASS(TTreeView, TScrollingWinControl)
 public:
  explicit TTreeView(TComponent* owner);
  ~TTreeView() override;

  TTreeNodes* Items() const { return FItems.get(); }
  TTreeNode* Selected() const { return FSelected; }
  // OnChanging may refuse; then OnChange tells the new node. It becomes the only one selected.
  void SetSelected(TTreeNode* value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool value);
  TMultiSelectStyles MultiSelectStyle() const { return FMultiSelectStyle; }
  void SetMultiSelectStyle(TMultiSelectStyles value) { FMultiSelectStyle = value; }
  // Selects as a click with the keys held does: alone, added or taken out with Ctrl, the
  // nodes from the last one selected with Shift (as MultiSelectStyle allows).
  void Select(TTreeNode* node, TShiftState shift = {});
  int SelectionCount() const { return int(FSelections.size()); }
  TTreeNode* Selections(int index) const { return FSelections.at(size_t(index)); }
  // No node stays selected but, when asked, Selected.
  void ClearSelection(bool keepPrimary = false);
  TCustomImageList* StateImages() const { return FStateImages; }
  void SetStateImages(TCustomImageList* value);
  // The node in the first row shown.
  TTreeNode* TopItem() const;
  void SetTopItem(TTreeNode* value);

  bool AutoExpand() const { return FAutoExpand; }
  void SetAutoExpand(bool value) { FAutoExpand = value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  // Kept for form files: the selection changes at once.
  int32_t ChangeDelay() const { return FChangeDelay; }
  void SetChangeDelay(int32_t value) { FChangeDelay = value; }
  // Without the focus, a selection that does not hide shows in the face colour.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);
  // Kept for form files: the node under the mouse is not underlined.
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool value) { FHotTrack = value; }
  int32_t Indent() const { return FIndent; }
  void SetIndent(int32_t value);
  // Each node shows its ImageIndex picture (SelectedIndex while selected) before its text.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  // Labels are not edited in place.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  bool RightClickSelect() const { return FRightClickSelect; }
  void SetRightClickSelect(bool value) { FRightClickSelect = value; }
  // The selection covers the whole row, and a click anywhere in a row selects it.
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool value);
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool value);
  bool ShowLines() const { return FShowLines; }
  void SetShowLines(bool value);
  // The top-level nodes have lines and buttons too.
  bool ShowRoot() const { return FShowRoot; }
  void SetShowRoot(bool value);
  // stText and stBoth keep siblings in the order of their texts.
  TSortType SortType() const { return FSortType; }
  void SetSortType(TSortType value);
  // Kept for form files: the platform shows no tips for cut-off labels.
  bool ToolTips() const { return FToolTips; }
  void SetToolTips(bool value) { FToolTips = value; }

  int ItemHeight() const;
  // The visible node in the row at a client point, or nullptr.
  TTreeNode* GetNodeAt(int x, int y) const;
  void FullExpand();
  void FullCollapse();
  // Sorts every level by the nodes' texts.
  void AlphaSort();
  // A label is being edited in place: OnEditing allowed it, and Enter, Esc, EndEdit or the
  // edit's losing the focus has not ended it yet.
  bool IsEditing() const { return FEditNode != nullptr; }
  // The canvas the tree paints on, for OnCustomDraw and OnCustomDrawItem; nullptr outside
  // painting.
  TCanvas* Canvas() const { return FCanvas; }

  TTVChangedEvent OnChange;
  TTVChangingEvent OnChanging;
  TTVExpandingEvent OnExpanding;
  TTVExpandedEvent OnExpanded;
  TTVCollapsingEvent OnCollapsing;
  TTVExpandedEvent OnCollapsed;
  TTVExpandedEvent OnDeletion;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;
  TTVCustomDrawEvent OnCustomDraw;
  TTVCustomDrawItemEvent OnCustomDrawItem;

  TRect NonClientInsets() const override;
  void Dispatch(TMessage& message) override;

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void PaintNonClient(TDeviceContext& dc, const raster::Region& clip) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;
  // The tree scrolls by whole rows: the wheel and the bar's lines, pages and thumb move its
  // top row.
  bool ScrollByWheel(int lines) override;
  void ScrollMessage(TScrollBarKind kind, int code, int position) override;
  void Resize() override;

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  friend class TTreeEdit;
  bool BeginEdit(TTreeNode* node);
  // The edit's text is kept through OnEdited unless `cancel`; with `focusTree` a focused edit
  // gives the focus back to the tree.
  void FinishEdit(bool cancel, bool focusTree);
  // The edit covers the label and the text typed so far, within the client area.
  void PlaceEdit();
  // A pending slow second click no longer starts an edit.
  void CancelSlowClick();
  // A canvas with the tree's font that measures text before and outside painting.
  TCanvas& MeasureCanvas() const;
  // The nodes changed: scroll range and picture follow unless an update bracket is open.
  void NodesChanged();
  // A node and its children are about to go: OnDeletion for each, and the selection leaves.
  void NodeDeleting(TTreeNode* node);
  void ExpandNode(TTreeNode* node, bool expand);
  // Makes `primary` the Selected node (OnChanging may refuse: false) and `selections` the
  // selected ones.
  bool ApplySelection(TTreeNode* primary, std::vector<TTreeNode*> selections);
  // The nodes from one to the other in the order of the tree, as MultiSelectStyle allows.
  std::vector<TTreeNode*> NodesBetween(TTreeNode* from, TTreeNode* to) const;
  bool IsSelected(const TTreeNode* node) const;
  void SetImageList(TCustomImageList*& field, TCustomImageList* value);
  void SortSiblings(TTreeNode* parent, bool recurse);
  bool SortsText() const { return FSortType == TSortType::stText || FSortType == TSortType::stBoth; }
  // The row of a visible node, counted from the first node; -1 when it is not visible.
  int RowOf(const TTreeNode* node) const;
  TTreeNode* NodeAtRow(int row) const;
  int VisibleCount() const;
  // The row at the top, and how many rows show whole (at least one).
  int TopRow() const;
  int WholeRows() const;
  // Puts the row at the top, kept between the first and the one that shows the last row whole.
  void ScrollToRow(int row);
  // The x of the node's button centre, of its state picture, of its picture and of its text.
  int ButtonCentre(const TTreeNode* node) const;
  int StateLeft(const TTreeNode* node) const;
  int ContentLeft(const TTreeNode* node) const;
  int TextLeft(const TTreeNode* node) const;
  void PaintNode(TCanvas& canvas, TTreeNode* node, int top, int height);
  void PaintLines(TCanvas& canvas, const TTreeNode* node, int top, int height);

  std::unique_ptr<TTreeNodes> FItems;
  TTreeNode* FSelected = nullptr;
  bool FAutoExpand = false;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  int32_t FChangeDelay = 0;
  bool FHideSelection = true;
  bool FHotTrack = false;
  int32_t FIndent = 19;
  TCustomImageList* FImages = nullptr;
  TCustomImageList* FStateImages = nullptr;
  bool FMultiSelect = false;
  TMultiSelectStyles FMultiSelectStyle{TMultiSelectStyle::msControlSelect};
  std::vector<TTreeNode*> FSelections;  // the selected nodes, in the order they were selected
  TTreeNode* FAnchor = nullptr;          // where a Shift selection starts
  TCanvas* FCanvas = nullptr;            // while painting
  bool FReadOnly = false;
  bool FRightClickSelect = false;
  bool FRowSelect = false;
  bool FShowButtons = true;
  bool FShowLines = true;
  bool FShowRoot = true;
  TSortType FSortType = TSortType::stNone;
  bool FToolTips = true;
  TTypeAhead FTypeAhead;
  TTreeEdit* FEdit = nullptr;           // made at the first edit, owned by the tree
  TTreeNode* FEditNode = nullptr;       // the node being edited
  TTreeNode* FEditedNode = nullptr;     // the node whose OnEdited runs, until it is deleted
  TTreeNode* FSlowClickNode = nullptr;  // the selected node clicked again, until the timer
};

// ---------------------------------------------------------------------------------------

VCL_ENUM(TTabPosition, uint8_t, tpTop, tpBottom, tpLeft, tpRight)
VCL_ENUM(TTabStyle, uint8_t, tsTabs, tsButtons, tsFlatButtons)

class TCustomTabControl;

// OnChanging: the tab is about to change; AllowChange False keeps it.
using TTabChangingEvent = TEvent<TObject*, bool&>;
// Paints an owner-drawn tab's inside; Active tells the selected one.
using TDrawTabEvent = TEvent<TCustomTabControl*, int, const TRect&, bool>;
VCL_EVENT_TYPE(TDrawTabEvent, "Control, TabIndex, Rect, Active")
using TTabGetImageEvent = TEvent<TObject*, int, int&>;
VCL_EVENT_TYPE(TTabGetImageEvent, "Sender, TabIndex, ImageIndex")

// A strip of tabs along one side (TabPosition) over a framed display area: each tab as wide
// as its image and caption (TabWidth when above 0), the selected one raised and joined to the
// frame; in rows when MultiLine, else scrolled by an up-down at the strip's end when the tabs
// do not fit. A click or the arrow keys select a tab: OnChanging may refuse, OnChange follows.
// Descendants say what the tabs are.
class TCustomTabControl : public TCustomControl {
  VCL_CLASS(TCustomTabControl, TCustomControl)
 public:
  explicit TCustomTabControl(TComponent* owner);
  ~TCustomTabControl() override;

  // The selected tab, -1 for none. Setting it runs no events.
  int32_t TabIndex() const { return FTabIndex; }
  virtual void SetTabIndex(int32_t value);
  virtual int TabCount() const { return 0; }
  // The shown tab under the client point, or -1.
  int IndexOfTabAt(int x, int y) const;
  // Where the tab stands, the selected one raised; empty when it is scrolled out of view.
  TRect TabRect(int index) const;
  // The area inside the frame that a page (or the controls on a tab control) covers.
  TRect DisplayRect() const;
  int RowCount() const;

  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  bool MultiLine() const { return FMultiLine; }
  // Side tabs need rows: leaving MultiLine puts them on top.
  void SetMultiLine(bool value);
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool value);
  // Rows of a multi-line strip keep their natural width instead of filling the strip.
  bool RaggedRight() const { return FRaggedRight; }
  void SetRaggedRight(bool value);
  // Kept for form files: rows behind the selected one stay on the tabs' side.
  bool ScrollOpposite() const { return FScrollOpposite; }
  void SetScrollOpposite(bool value) { FScrollOpposite = value; }
  TTabStyle Style() const { return FStyle; }
  void SetStyle(TTabStyle value);
  int16_t TabHeight() const { return FTabHeight; }
  void SetTabHeight(int16_t value);
  TTabPosition TabPosition() const { return FTabPosition; }
  // Tabs on the left or right are laid out in rows (MultiLine).
  void SetTabPosition(TTabPosition value);
  int16_t TabWidth() const { return FTabWidth; }
  void SetTabWidth(int16_t value);

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;
  TDrawTabEvent OnDrawTab;
  TTabGetImageEvent OnGetImageIndex;

  void Dispatch(TMessage& message) override;
  void AlignControls(TControl* control, TRect& rect) override;

 protected:
  virtual std::string TabCaption(int index) const = 0;
  virtual bool TabHighlighted(int /*index*/) const { return false; }
  // The image a tab shows from Images before OnGetImageIndex has its say: its own index.
  virtual int TabImageIndex(int tabIndex) const { return tabIndex; }
  // The image the tab shows, as OnGetImageIndex makes it.
  int GetImageIndex(int tabIndex);
  // OnChanging's answer; true when the tab may change.
  virtual bool CanChange();
  virtual void Change() { OnChange(this); }
  // The user chose the tab: asks CanChange, selects it and tells Change. False when the tab
  // did not change.
  bool SelectTab(int index);
  // The tabs' number, captions or images changed: the strip is laid out again.
  void TabsChanged();

  void Paint() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  struct TLayout;
  const TLayout& Layout() const;
  // A rectangle measured along and across the strip (across from the control's edge on the
  // tabs' side) as client coordinates.
  TRect FromStrip(const TRect& strip) const;
  int StripLength() const;
  void PlaceScroller();
  void ScrollTo(int firstTab);
  void MakeTabVisible(int index);
  void PaintTab(TCanvas& canvas, int index);
  void PaintTabContent(TCanvas& canvas, int index, const TRect& rect, bool selected);

  int32_t FTabIndex = -1;
  bool FHotTrack = false;
  TCustomImageList* FImages = nullptr;
  bool FMultiLine = false;
  bool FOwnerDraw = false;
  bool FRaggedRight = false;
  bool FScrollOpposite = false;
  TTabStyle FStyle = TTabStyle::tsTabs;
  int16_t FTabHeight = 0;
  TTabPosition FTabPosition = TTabPosition::tpTop;
  int16_t FTabWidth = 0;
  int FFirstTab = 0;   // the first tab shown while a single line scrolls
  int FHotTab = -1;    // the tab under the mouse, for HotTrack
  TUpDown* FScroller = nullptr;  // made when a single line first overflows, owned by the control
  mutable std::unique_ptr<TLayout> FLayout;
};

// Tabs without pages: one for each string of Tabs; the application shows what a tab stands
// for on the control, whose client area the display area is.
class TTabControl : public TCustomTabControl {
  VCL_CLASS(TTabControl, TCustomTabControl)
 public:
  explicit TTabControl(TComponent* owner);
  ~TTabControl() override;

  TStrings* Tabs() const { return FTabs.get(); }
  void SetTabs(TStrings* value) { FTabs->Assign(value); }
  // Kept for form files: buttons are chosen one at a time.
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool value) { FMultiSelect = value; }
  int TabCount() const override { return FTabs->Count(); }
  void Loaded() override;

 protected:
  std::string TabCaption(int index) const override { return FTabs->Strings(index); }

 private:
  void TabsEdited(TObject*);
  std::unique_ptr<TStringList> FTabs;
  bool FMultiSelect = false;
};

class TPageControl;

// A page of a page control: its controls show while it is the active page. Its tab shows its
// Caption (and ImageIndex from the control's Images) unless TabVisible is False. Setting
// PageControl (or the parent to a page control) moves the sheet there, at the end, hidden.
class TTabSheet : public TWinControl {
  VCL_CLASS(TTabSheet, TWinControl)
 public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* value);
  // The place among the control's pages; setting moves the sheet and its tab.
  int32_t PageIndex() const;
  void SetPageIndex(int32_t value);
  // The place among the tabs shown, -1 when the tab is not shown.
  int TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool value);
  bool Highlighted() const { return FHighlighted; }
  void SetHighlighted(bool value);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t value);
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t value);  // at least 0

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

  TRect NonClientInsets() const override;
  void Dispatch(TMessage& message) override;

 private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
  bool FHighlighted = false;
  int32_t FImageIndex = 0;
  int32_t FBorderWidth = 0;
};

// Pages behind tabs: the active page shows in the display area, the others hide. A click on a
// tab, the arrow keys, Ctrl+Tab and Ctrl+Shift+Tab from anywhere on the control or its pages,
// or Alt with a tab's accelerator choose a page (OnChanging may refuse, OnChange follows); the
// focus on a page that hides moves to the first control of the new one, else to the control.
class TPageControl : public TCustomTabControl {
  VCL_CLASS(TPageControl, TCustomTabControl)
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;

  int PageCount() const { return int(FPages.size()); }
  TTabSheet* Pages(int index) const { return FPages.at(size_t(index)); }
  // Setting it runs no events; a page of another control is ignored.
  TTabSheet* ActivePage() const { return FActivePage; }
  void SetActivePage(TTabSheet* value);
  int32_t ActivePageIndex() const;
  void SetActivePageIndex(int32_t value);
  // The page after (or before) `current`, round the end, whose tab shows when asked; nullptr
  // when there is none.
  TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
  void SelectNextPage(bool goForward, bool checkTabVisible = true);
  // Selects the page of that tab.
  void SetTabIndex(int32_t value) override;
  int TabCount() const override;

  void Dispatch(TMessage& message) override;
  void AlignControls(TControl* control, TRect& rect) override;
  // The pages in their order, so that a form file keeps it, then the other children.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 protected:
  std::string TabCaption(int index) const override;
  bool TabHighlighted(int index) const override;
  int TabImageIndex(int tabIndex) const override;

 private:
  friend class TTabSheet;
  TTabSheet* TabPage(int tabIndex) const;
  void ControlChange(TControl* control, bool inserting);
  void MovePage(TTabSheet* page, int index);
  // A page's tab appeared, went or changed its look.
  void PageTabChanged(TTabSheet* page);
  void ChangeActivePage(TTabSheet* page);

  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
};

}  // namespace vcl

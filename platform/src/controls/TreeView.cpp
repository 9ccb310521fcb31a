// Tree views and their nodes.
#include <algorithm>

#include "controls/Publishing.h"
#include "controls/StoreValue.h"
#include "controls/TextMeasure.h"
#include "graphics/DeviceContext.h"
#include "text/Utf8.h"
#include "vcl/FormFile.h"
#include "vcl/ComCtrls.h"

namespace vcl {

// The keys of the numeric pad that expand and collapse.
constexpr uint16_t kKeyMultiply = 0x6A;
constexpr uint16_t kKeyAdd = 0x6B;
constexpr uint16_t kKeySubtract = 0x6D;
// The timer that turns a second click on the selected label into an edit, unless a double
// click comes first.
constexpr UINT_PTR kSlowClickTimer = 1;

// ---------------------------------------------------------------------------------------
// TTreeNode

VCL_CLASS_INFO(TTreeNode) {}

TTreeNode::TTreeNode(TTreeNodes* owner) : FOwner(owner) {}
TTreeNode::~TTreeNode() = default;

TTreeView* TTreeNode::TreeView() const { return FOwner->Owner(); }

TTreeNode* TTreeNode::Parent() const { return FParent == FOwner->FRoot.get() ? nullptr : FParent; }

std::vector<std::unique_ptr<TTreeNode>>& TTreeNode::Siblings() const { return FParent->FChildren; }

void TTreeNode::SetText(const std::string& value) {
  if (FText == value) return;
  FText = value;
  if (FParent && TreeView()->SortsText()) TreeView()->SortSiblings(FParent, false);
  TreeView()->NodesChanged();
}

int TTreeNode::Level() const {
  int level = 0;
  for (const TTreeNode* p = Parent(); p; p = p->Parent()) ++level;
  return level;
}

int TTreeNode::Index() const {
  if (!FParent) return -1;
  const auto& siblings = Siblings();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return int(i);
  return -1;
}

int TTreeNode::AbsoluteIndex() const {
  int index = 0;
  for (const TTreeNode* n = FOwner->GetFirstNode(); n && n != this; n = n->GetNext()) ++index;
  return index;
}

TTreeNode* TTreeNode::Item(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format("Tree node index out of bounds (%d)", index));
  return FChildren[size_t(index)].get();
}

bool TTreeNode::HasAsParent(const TTreeNode* node) const {
  if (!node) return false;
  for (const TTreeNode* p = Parent(); p; p = p->Parent())
    if (p == node) return true;
  return false;
}

TTreeNode* TTreeNode::GetNextSibling() const {
  const int i = Index();
  return i >= 0 && i + 1 < int(Siblings().size()) ? Siblings()[size_t(i + 1)].get() : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  const int i = Index();
  return i > 0 ? Siblings()[size_t(i - 1)].get() : nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
  if (HasChildren()) return GetFirstChild();
  for (const TTreeNode* n = this; n; n = n->Parent())
    if (TTreeNode* next = n->GetNextSibling()) return next;
  return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const {
  TTreeNode* prev = GetPrevSibling();
  if (!prev) return Parent();
  while (prev->HasChildren()) prev = prev->GetLastChild();
  return prev;
}

TTreeNode* TTreeNode::GetNextVisible() const {
  if (HasChildren() && FExpanded) return GetFirstChild();
  for (const TTreeNode* n = this; n; n = n->Parent())
    if (TTreeNode* next = n->GetNextSibling()) return next;
  return nullptr;
}

TTreeNode* TTreeNode::GetPrevVisible() const {
  TTreeNode* prev = GetPrevSibling();
  if (!prev) return Parent();
  while (prev->HasChildren() && prev->FExpanded) prev = prev->GetLastChild();
  return prev;
}

bool TTreeNode::IsVisible() const {
  for (const TTreeNode* p = Parent(); p; p = p->Parent())
    if (!p->FExpanded) return false;
  return true;
}

void TTreeNode::SetExpanded(bool value) { TreeView()->ExpandNode(this, value); }

void TTreeNode::Expand(bool recurse) {
  TreeView()->ExpandNode(this, true);
  if (recurse)
    for (auto& child : FChildren) child->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
  TreeView()->ExpandNode(this, false);
  if (recurse)
    for (auto& child : FChildren) child->Collapse(true);
}

bool TTreeNode::Selected() const { return TreeView()->IsSelected(this); }

void TTreeNode::SetSelected(bool value) {
  TTreeView* tree = TreeView();
  if (value == Selected()) return;
  if (tree->MultiSelect()) tree->Select(this, {TShiftStateItem::ssCtrl});
  else tree->SetSelected(value ? this : nullptr);
}

void TTreeNode::SetStateIndex(int32_t value) {
  if (FStateIndex == value) return;
  FStateIndex = value;
  TreeView()->Invalidate();
}

void TTreeNode::MakeVisible() {
  for (TTreeNode* p = Parent(); p; p = p->Parent()) p->Expand(false);
  TTreeView* tree = TreeView();
  const int row = tree->RowOf(this);
  if (row < 0) return;
  const int top = tree->TopRow();
  if (row < top) tree->ScrollToRow(row);
  else if (row >= top + tree->WholeRows()) tree->ScrollToRow(row - tree->WholeRows() + 1);
}

TRect TTreeNode::DisplayRect(bool textOnly) const {
  const TTreeView* tree = TreeView();
  const int row = tree->RowOf(this);
  if (row < 0) return {};
  const int h = tree->ItemHeight(), top = row * h - tree->VertScrollBar()->Position();
  if (!textOnly) return Rect(0, top, tree->ClientWidth(), top + h);
  const int left = tree->TextLeft(this);
  return Rect(left, top, left + tree->MeasureCanvas().TextWidth(FText) + 4, top + h);
}

void TTreeNode::MoveTo(TTreeNode* destination, TNodeAttachMode mode) {
  if (destination == this || (destination && destination->HasAsParent(this))) return;
  if (destination && destination->FOwner != FOwner) throw EInvalidOperation("A node cannot move to another tree");
  FOwner->Attach(FOwner->Detach(this), destination, mode);
}

void TTreeNode::Delete() { FOwner->Delete(this); }

void TTreeNode::DeleteChildren() {
  FOwner->BeginUpdate();
  while (HasChildren()) FOwner->Delete(GetLastChild());
  FOwner->EndUpdate();
}

bool TTreeNode::EditText() { return TreeView()->BeginEdit(this); }

void TTreeNode::EndEdit(bool cancel) {
  if (TreeView()->FEditNode == this) TreeView()->FinishEdit(cancel, true);
}

// ---------------------------------------------------------------------------------------
// TTreeNodes

VCL_CLASS_INFO(TTreeNodes) {}

TTreeNodes::TTreeNodes(TTreeView* owner) : FOwner(owner), FRoot(std::make_unique<TTreeNode>(this)) {
  FRoot->FExpanded = true;
}

TTreeNodes::~TTreeNodes() = default;

TPersistent* TTreeNodes::GetOwner() const { return FOwner; }

int TTreeNodes::Count() const {
  int count = 0;
  for (const TTreeNode* n = GetFirstNode(); n; n = n->GetNext()) ++count;
  return count;
}

TTreeNode* TTreeNodes::Item(int absoluteIndex) const {
  TTreeNode* n = absoluteIndex >= 0 ? GetFirstNode() : nullptr;
  for (int i = 0; n && i < absoluteIndex; ++i) n = n->GetNext();
  if (!n) throw EListError(Format("Tree node index out of bounds (%d)", absoluteIndex));
  return n;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::string& text, void* data) {
  return AddNode(sibling, TNodeAttachMode::naAdd, text, data);
}
TTreeNode* TTreeNodes::AddObjectFirst(TTreeNode* sibling, const std::string& text, void* data) {
  return AddNode(sibling, TNodeAttachMode::naAddFirst, text, data);
}
TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, void* data) {
  return AddNode(parent, TNodeAttachMode::naAddChild, text, data);
}
TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* parent, const std::string& text, void* data) {
  return AddNode(parent, TNodeAttachMode::naAddChildFirst, text, data);
}
TTreeNode* TTreeNodes::InsertObject(TTreeNode* sibling, const std::string& text, void* data) {
  return AddNode(sibling, TNodeAttachMode::naInsert, text, data);
}

TTreeNode* TTreeNodes::AddNode(TTreeNode* relative, TNodeAttachMode mode, const std::string& text, void* data) {
  if (relative && relative->FOwner != this) throw EInvalidOperation("The node belongs to another tree");
  auto node = std::make_unique<TTreeNode>(this);
  node->FText = text;
  node->FData = data;
  TTreeNode* added = node.get();
  Attach(std::move(node), relative, mode);
  return added;
}

void TTreeNodes::Attach(std::unique_ptr<TTreeNode> node, TTreeNode* relative, TNodeAttachMode mode) {
  TTreeNode* parent = FRoot.get();
  size_t at = 0;
  const bool child = mode == TNodeAttachMode::naAddChild || mode == TNodeAttachMode::naAddChildFirst;
  if (child && relative) parent = relative;
  else if (relative) parent = relative->FParent;
  switch (mode) {
    case TNodeAttachMode::naAdd:
    case TNodeAttachMode::naAddChild: at = parent->FChildren.size(); break;
    case TNodeAttachMode::naAddFirst:
    case TNodeAttachMode::naAddChildFirst: at = 0; break;
    case TNodeAttachMode::naInsert:
      at = relative ? size_t(relative->Index()) : parent->FChildren.size();
      break;
  }
  node->FParent = parent;
  parent->FChildren.insert(parent->FChildren.begin() + long(at), std::move(node));
  if (FOwner->SortsText()) FOwner->SortSiblings(parent, false);
  Changed();
}

std::unique_ptr<TTreeNode> TTreeNodes::Detach(TTreeNode* node) {
  auto& siblings = node->Siblings();
  auto it = siblings.begin() + node->Index();
  std::unique_ptr<TTreeNode> detached = std::move(*it);
  siblings.erase(it);
  detached->FParent = nullptr;
  return detached;
}

void TTreeNodes::Delete(TTreeNode* node) {
  if (!node || node->FOwner != this || node == FRoot.get()) return;
  FOwner->NodeDeleting(node);
  Detach(node);  // freed here, with its children
  Changed();
}

void TTreeNodes::Clear() {
  BeginUpdate();
  while (TTreeNode* last = FRoot->GetLastChild()) Delete(last);
  EndUpdate();
}

// ---------------------------------------------------------------------------------------
// Items.Data

namespace {

// The code page of the texts, as the development environment writes them.
constexpr int kNodeTextCodePage = 1252;
// A node's record before its text: six 32-bit numbers and the text's length byte.
constexpr int32_t kNodeRecordHead = 6 * 4 + 1;
// Deeper nesting is taken for damage rather than built.
constexpr int kMaxNodeDepth = 1000;

struct TNodeRecord {
  int32_t ImageIndex = 0, SelectedIndex = 0, StateIndex = -1, OverlayIndex = -1;
  std::string Text;
  std::vector<TNodeRecord> Children;
};

class TNodeDataReader {
 public:
  explicit TNodeDataReader(const std::vector<uint8_t>& data) : FData(data) {}

  std::vector<TNodeRecord> Nodes(int depth) {
    if (depth > kMaxNodeDepth) Fail("nodes nested too deep");
    const int32_t count = Int();
    // Each node takes at least its size and its record's head.
    if (count < 0 || size_t(count) > (FData.size() - FPos) / (4 + kNodeRecordHead)) Fail("a wrong node count");
    std::vector<TNodeRecord> nodes(static_cast<size_t>(count));
    for (TNodeRecord& node : nodes) Node(node, depth);
    return nodes;
  }

  bool AtEnd() const { return FPos == FData.size(); }

 private:
  [[noreturn]] static void Fail(const char* what) {
    throw EReadError(std::string("Invalid tree nodes data: ") + what);
  }
  int32_t Int() {
    if (FData.size() - FPos < 4) Fail("it ends inside a number");
    const uint32_t v = uint32_t(FData[FPos]) | uint32_t(FData[FPos + 1]) << 8 | uint32_t(FData[FPos + 2]) << 16 |
                       uint32_t(FData[FPos + 3]) << 24;
    FPos += 4;
    return int32_t(v);
  }
  void Node(TNodeRecord& node, int depth) {
    const int32_t size = Int();
    if (size < kNodeRecordHead || size_t(size) > FData.size() - FPos) Fail("a wrong node size");
    const size_t end = FPos + size_t(size);
    node.ImageIndex = Int();
    node.SelectedIndex = Int();
    node.StateIndex = Int();
    node.OverlayIndex = Int();
    Int();  // the data pointer of the program that wrote it
    const int32_t children = Int();
    const size_t length = FData[FPos++];
    if (FPos + length != end) Fail("a text that does not fill its node");
    node.Text = AnsiToUtf8(std::string(FData.begin() + long(FPos), FData.begin() + long(end)), kNodeTextCodePage);
    FPos = end;
    // The children follow as a list of their own, without a count in front.
    if (children < 0 || size_t(children) > (FData.size() - FPos) / (4 + kNodeRecordHead)) Fail("a wrong child count");
    if (children > 0 && depth >= kMaxNodeDepth) Fail("nodes nested too deep");
    node.Children.resize(size_t(children));
    for (TNodeRecord& child : node.Children) Node(child, depth + 1);
  }

  const std::vector<uint8_t>& FData;
  size_t FPos = 0;
};

void PutInt(std::vector<uint8_t>& out, int32_t value) {
  const uint32_t v = uint32_t(value);
  out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

// The text in the code page, characters it lacks as '?'.
std::string NodeTextBytes(const std::string& utf8) {
  std::string bytes;
  if (Utf8ToAnsi(utf8, kNodeTextCodePage, bytes)) return bytes;
  for (size_t pos = 0; pos < utf8.size();) {
    const size_t start = pos;
    text::DecodeUtf8(utf8, pos);
    std::string one;
    bytes += Utf8ToAnsi(utf8.substr(start, pos - start), kNodeTextCodePage, one) ? one : "?";
  }
  return bytes;
}

void WriteNode(std::vector<uint8_t>& out, const TTreeNode* node) {
  std::string text = NodeTextBytes(node->Text());
  if (text.size() > 255) text.resize(255);
  PutInt(out, kNodeRecordHead + int32_t(text.size()));
  for (int32_t v : {node->ImageIndex(), node->SelectedIndex(), node->StateIndex(), node->OverlayIndex(), 0,
                    node->Count()})
    PutInt(out, v);
  out.push_back(uint8_t(text.size()));
  out.insert(out.end(), text.begin(), text.end());
  for (int i = 0; i < node->Count(); ++i) WriteNode(out, node->Item(i));
}

}  // namespace

void TTreeNodes::DefineProperties(TFiler& filer) {
  filer.DefineBinaryProperty(
      "Data", [this](const std::vector<uint8_t>& data) { ReadData(data); }, [this] { return WriteData(); },
      GetFirstNode() != nullptr);
}

void TTreeNodes::ReadData(const std::vector<uint8_t>& data) {
  TNodeDataReader reader(data);
  const std::vector<TNodeRecord> records = reader.Nodes(0);
  if (!reader.AtEnd()) throw EReadError("Invalid tree nodes data: bytes after the last node");
  BeginUpdate();
  Clear();
  auto add = [this](auto& self, TTreeNode* parent, const TNodeRecord& record) -> void {
    TTreeNode* node = AddChild(parent, record.Text);
    node->FImageIndex = record.ImageIndex;
    node->FSelectedIndex = record.SelectedIndex;
    node->FStateIndex = record.StateIndex;
    node->FOverlayIndex = record.OverlayIndex;
    for (const TNodeRecord& child : record.Children) self(self, node, child);
  };
  for (const TNodeRecord& record : records) add(add, nullptr, record);
  EndUpdate();
}

std::vector<uint8_t> TTreeNodes::WriteData() const {
  std::vector<uint8_t> out;
  int count = 0;
  for (const TTreeNode* n = GetFirstNode(); n; n = n->GetNextSibling()) ++count;
  PutInt(out, count);
  for (const TTreeNode* n = GetFirstNode(); n; n = n->GetNextSibling()) WriteNode(out, n);
  return out;
}

void TTreeNodes::BeginUpdate() { ++FUpdateCount; }

void TTreeNodes::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) Changed();
}

void TTreeNodes::Changed() {
  if (FUpdateCount == 0) FOwner->NodesChanged();
}

// ---------------------------------------------------------------------------------------
// TTreeView

VCL_CLASS_INFO(TTreeView) {
  using T = TTreeView;
  b.QuietNotification();
  PublishAll(b, {"Align", "Anchors"});
  b.Property("AutoExpand", &T::AutoExpand, &T::SetAutoExpand).Default(false);
  b.Publish("BiDiMode");
  b.Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(TBorderStyle::bsSingle);
  b.Property("ChangeDelay", &T::ChangeDelay, &T::SetChangeDelay).Default(0);
  b.Publish("Color").Default(clWindow);
  PublishAll(b, {"Ctl3D", "Constraints", "DragKind", "DragCursor", "DragMode", "Enabled", "Font"});
  b.Property("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  b.Property("HotTrack", &T::HotTrack, &T::SetHotTrack).Default(false);
  b.Property("Images", &T::Images, &T::SetImages);
  // Stored whatever its value, as the development environment writes it.
  b.Property("Indent", &T::Indent, &T::SetIndent).NoDefault();
  b.Property("MultiSelect", &T::MultiSelect, &T::SetMultiSelect).Default(false);
  b.Property("MultiSelectStyle", &T::MultiSelectStyle, &T::SetMultiSelectStyle)
      .Default(TMultiSelectStyles{TMultiSelectStyle::msControlSelect});
  b.Publish("ParentBiDiMode");
  b.Publish("ParentColor").Default(false);
  PublishAll(b, {"ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu"});
  b.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
  b.Property("RightClickSelect", &T::RightClickSelect, &T::SetRightClickSelect).Default(false);
  b.Property("RowSelect", &T::RowSelect, &T::SetRowSelect).Default(false);
  b.Property("ShowButtons", &T::ShowButtons, &T::SetShowButtons).Default(true);
  b.Publish("ShowHint");
  b.Property("ShowLines", &T::ShowLines, &T::SetShowLines).Default(true);
  b.Property("ShowRoot", &T::ShowRoot, &T::SetShowRoot).Default(true);
  b.Property("SortType", &T::SortType, &T::SetSortType).Default(TSortType::stNone);
  b.Property("StateImages", &T::StateImages, &T::SetStateImages);
  b.Publish("TabOrder");
  b.Publish("TabStop").Default(true);
  b.Property("ToolTips", &T::ToolTips, &T::SetToolTips).Default(true);
  b.Publish("Visible");
  b.Property("OnChange", &T::OnChange);
  b.Property("OnChanging", &T::OnChanging);
  b.Publish("OnClick");
  b.Property("OnCollapsed", &T::OnCollapsed);
  b.Property("OnCollapsing", &T::OnCollapsing);
  b.Publish("OnContextPopup");
  b.Property("OnCustomDraw", &T::OnCustomDraw);
  b.Property("OnCustomDrawItem", &T::OnCustomDrawItem);
  b.Publish("OnDblClick");
  b.Property("OnDeletion", &T::OnDeletion);
  PublishAll(b, {"OnDragDrop", "OnDragOver"});
  b.Property("OnEdited", &T::OnEdited);
  b.Property("OnEditing", &T::OnEditing);
  PublishAll(b, {"OnEndDock", "OnEndDrag", "OnEnter", "OnExit"});
  b.Property("OnExpanding", &T::OnExpanding);
  b.Property("OnExpanded", &T::OnExpanded);
  PublishAll(b, {"OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDock",
                 "OnStartDrag"});
  b.ReadOnly("Items", &T::Items);
}

TTreeView::TTreeView(TComponent* owner) : TScrollingWinControl(owner) {
  FControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csDoubleClicks, TControlStyleItem::csOpaque};
  FItems = std::make_unique<TTreeNodes>(this);
  SetAutoScroll(false);
  HorzScrollBar()->SetVisible(false);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  SetBounds(Left(), Top(), 121, 97);
}

TTreeView::~TTreeView() {
  // The nodes go without events or repaints.
  FSelected = FAnchor = nullptr;
  FSelections.clear();
  FEditNode = FEditedNode = FSlowClickNode = nullptr;
  FreeAndNil(FEdit);
  FItems.reset();
}

void TTreeView::SetBorderStyle(TBorderStyle value) {
  if (!StoreValue(FBorderStyle, value)) return;
  SetBounds(Left(), Top(), Width(), Height());
  Realign();
  InvalidateWindowRect(FrameRectInWindow());
}

void TTreeView::SetReadOnly(bool value) {
  if (StoreValue(FReadOnly, value) && value && FEditNode) FinishEdit(true, true);
}

void TTreeView::SetHideSelection(bool value) {
  if (StoreValue(FHideSelection, value) && !Focused()) Invalidate();
}

void TTreeView::SetIndent(int32_t value) {
  if (StoreValue(FIndent, std::max(0, value))) Invalidate();
}

void TTreeView::SetRowSelect(bool value) {
  if (StoreValue(FRowSelect, value)) Invalidate();
}

void TTreeView::SetShowButtons(bool value) {
  if (StoreValue(FShowButtons, value)) Invalidate();
}

void TTreeView::SetShowLines(bool value) {
  if (StoreValue(FShowLines, value)) Invalidate();
}

void TTreeView::SetShowRoot(bool value) {
  if (StoreValue(FShowRoot, value)) Invalidate();
}

void TTreeView::SetSortType(TSortType value) {
  if (!StoreValue(FSortType, value)) return;
  if (SortsText()) AlphaSort();
}

// Case-insensitive for ASCII letters, then by bytes, so equal texts in any case keep their order.
static bool TextBefore(const std::unique_ptr<TTreeNode>& a, const std::unique_ptr<TTreeNode>& b) {
  const std::string &x = a->Text(), &y = b->Text();
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); };
  return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                      [&](char p, char q) { return lower(p) < lower(q); });
}

void TTreeView::SortSiblings(TTreeNode* parent, bool recurse) {
  std::stable_sort(parent->FChildren.begin(), parent->FChildren.end(), TextBefore);
  if (recurse)
    for (auto& child : parent->FChildren) SortSiblings(child.get(), true);
}

void TTreeView::AlphaSort() {
  SortSiblings(FItems->FRoot.get(), true);
  NodesChanged();
}

TCanvas& TTreeView::MeasureCanvas() const { return vcl::MeasureCanvas(Font()); }

int TTreeView::ItemHeight() const {
  const int text = MeasureCanvas().TextHeight("Wg") + 3;
  return std::max({16, text, FImages ? FImages->Height() : 0, FStateImages ? FStateImages->Height() : 0});
}

int TTreeView::VisibleCount() const {
  int count = 0;
  for (const TTreeNode* n = FItems->GetFirstNode(); n; n = n->GetNextVisible()) ++count;
  return count;
}

int TTreeView::RowOf(const TTreeNode* node) const {
  if (!node || !node->IsVisible()) return -1;
  int row = 0;
  for (const TTreeNode* n = FItems->GetFirstNode(); n; n = n->GetNextVisible(), ++row)
    if (n == node) return row;
  return -1;
}

TTreeNode* TTreeView::NodeAtRow(int row) const {
  TTreeNode* n = row >= 0 ? FItems->GetFirstNode() : nullptr;
  for (int i = 0; n && i < row; ++i) n = n->GetNextVisible();
  return n;
}

int TTreeView::TopRow() const { return VertScrollBar()->Position() / ItemHeight(); }

int TTreeView::WholeRows() const { return std::max(1, ClientHeight() / ItemHeight()); }

void TTreeView::ScrollToRow(int row) {
  row = std::clamp(row, 0, std::max(0, VisibleCount() - WholeRows()));
  VertScrollBar()->SetPosition(row * ItemHeight());
}

void TTreeView::Resize() {
  TScrollingWinControl::Resize();
  NodesChanged();
}

bool TTreeView::ScrollByWheel(int lines) {
  if (!VertScrollBar()->IsScrollBarVisible()) return false;
  ScrollToRow(TopRow() + lines);
  return true;
}

void TTreeView::ScrollMessage(TScrollBarKind kind, int code, int position) {
  if (kind != TScrollBarKind::sbVertical) return TScrollingWinControl::ScrollMessage(kind, code, position);
  const int h = ItemHeight();
  switch (code) {
    case SB_LINEUP: ScrollToRow(TopRow() - 1); break;
    case SB_LINEDOWN: ScrollToRow(TopRow() + 1); break;
    case SB_PAGEUP: ScrollToRow(TopRow() - WholeRows()); break;
    case SB_PAGEDOWN: ScrollToRow(TopRow() + WholeRows()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollToRow((position + h / 2) / h); break;
    case SB_TOP: ScrollToRow(0); break;
    case SB_BOTTOM: ScrollToRow(VisibleCount()); break;
    default: break;
  }
}

TTreeNode* TTreeView::TopItem() const { return NodeAtRow(TopRow()); }

void TTreeView::SetTopItem(TTreeNode* value) {
  const int row = RowOf(value);
  if (row >= 0) ScrollToRow(row);
}

TTreeNode* TTreeView::GetNodeAt(int, int y) const {
  if (y < 0 || y >= ClientHeight()) return nullptr;
  return NodeAtRow((y + VertScrollBar()->Position()) / ItemHeight());
}

void TTreeView::NodesChanged() {
  if (IsDestroying() || !FItems || FItems->UpdateCount() > 0) return;
  // When the rows do not fit, the range takes in the part of a row below the last whole one,
  // so that the last row shows whole with the top row whole too.
  const int h = ItemHeight(), rows = VisibleCount();
  VertScrollBar()->SetIncrement(h);
  VertScrollBar()->SetRange(rows * h + (rows > WholeRows() ? ClientHeight() % h : 0));
  ScrollToRow(TopRow());  // fewer rows may leave room above the last
  Invalidate();
  if (FEditNode) PlaceEdit();
}

void TTreeView::NodeDeleting(TTreeNode* node) {
  if (IsDestroying()) return;
  for (auto& child : node->FChildren) NodeDeleting(child.get());
  if (node == FEditNode) FinishEdit(true, true);
  if (node == FEditedNode) FEditedNode = nullptr;
  if (node == FSlowClickNode) FSlowClickNode = nullptr;
  OnDeletion(this, node);
  std::erase(FSelections, node);
  if (FAnchor == node) FAnchor = nullptr;
  if (!FSelected || (FSelected != node && !FSelected->HasAsParent(node))) return;
  // The selection goes to a neighbour, else to the parent.
  TTreeNode* next = node->GetNextSibling();
  if (!next) next = node->GetPrevSibling();
  if (!next) next = node->Parent();
  FSelected = next;
  if ((!FMultiSelect || FSelections.empty()) && next) FSelections = {next};
  OnChange(this, next);
}

bool TTreeView::ApplySelection(TTreeNode* primary, std::vector<TTreeNode*> selections) {
  if (primary && primary->FOwner != FItems.get()) throw EInvalidOperation("The node belongs to another tree");
  const bool moves = primary != FSelected;
  if (moves) {
    bool allow = true;
    OnChanging(this, primary, allow);
    if (!allow) return false;
  }
  FSelected = primary;
  FSelections = std::move(selections);
  if (primary && moves) {
    if (FAutoExpand) primary->Expand(false);
    primary->MakeVisible();
  }
  Invalidate();
  if (moves) OnChange(this, primary);
  return true;
}

void TTreeView::SetSelected(TTreeNode* value) {
  if (value == FSelected && FSelections.size() == (value ? 1u : 0u)) return;
  if (ApplySelection(value, value ? std::vector<TTreeNode*>{value} : std::vector<TTreeNode*>{})) FAnchor = value;
}

bool TTreeView::IsSelected(const TTreeNode* node) const {
  return FMultiSelect ? std::find(FSelections.begin(), FSelections.end(), node) != FSelections.end()
                      : node == FSelected;
}

void TTreeView::SetMultiSelect(bool value) {
  if (!StoreValue(FMultiSelect, value)) return;
  if (!value) FSelections = FSelected ? std::vector<TTreeNode*>{FSelected} : std::vector<TTreeNode*>{};
  Invalidate();
}

void TTreeView::Select(TTreeNode* node, TShiftState shift) {
  if (!node) return ClearSelection();
  bool adding = FMultiSelect && shift.Contains(TShiftStateItem::ssCtrl) &&
                FMultiSelectStyle.Contains(TMultiSelectStyle::msControlSelect);
  bool range = FMultiSelect && FAnchor && shift.Contains(TShiftStateItem::ssShift) &&
               FMultiSelectStyle.Contains(TMultiSelectStyle::msShiftSelect);
  // Where only siblings may be selected together, a node elsewhere starts afresh.
  if (FMultiSelectStyle.Contains(TMultiSelectStyle::msSiblingOnly) && FAnchor && FAnchor->Parent() != node->Parent())
    adding = range = false;
  if (!adding && !range) return SetSelected(node);
  std::vector<TTreeNode*> selections = adding ? FSelections : std::vector<TTreeNode*>{};
  if (range) {
    for (TTreeNode* n : NodesBetween(FAnchor, node))
      if (std::find(selections.begin(), selections.end(), n) == selections.end()) selections.push_back(n);
  } else if (auto found = std::find(selections.begin(), selections.end(), node); found != selections.end()) {
    selections.erase(found);
  } else {
    selections.push_back(node);
  }
  TTreeNode* anchor = range ? FAnchor : node;
  if (ApplySelection(node, std::move(selections))) FAnchor = anchor;
}

std::vector<TTreeNode*> TTreeView::NodesBetween(TTreeNode* from, TTreeNode* to) const {
  const bool visibleOnly = FMultiSelectStyle.Contains(TMultiSelectStyle::msVisibleOnly);
  const bool siblingsOnly = FMultiSelectStyle.Contains(TMultiSelectStyle::msSiblingOnly);
  if (to->AbsoluteIndex() < from->AbsoluteIndex()) std::swap(from, to);
  std::vector<TTreeNode*> nodes;
  for (TTreeNode* n = from; n; n = visibleOnly ? n->GetNextVisible() : n->GetNext()) {
    if (!siblingsOnly || n->Parent() == from->Parent()) nodes.push_back(n);
    if (n == to) break;
  }
  return nodes;
}

void TTreeView::ClearSelection(bool keepPrimary) {
  if (keepPrimary && FSelected) {
    ApplySelection(FSelected, {FSelected});
    return;
  }
  if (ApplySelection(nullptr, {})) FAnchor = nullptr;
}

void TTreeView::ExpandNode(TTreeNode* node, bool expand) {
  if (node->FExpanded == expand || !node->HasChildren()) return;
  bool allow = true;
  (expand ? OnExpanding : OnCollapsing)(this, node, allow);
  if (!allow) return;
  node->FExpanded = expand;
  NodesChanged();
  (expand ? OnExpanded : OnCollapsed)(this, node);
  // A selection that the collapse hides moves up to the collapsed node.
  if (!expand && FSelected && FSelected->HasAsParent(node)) SetSelected(node);
}

void TTreeView::FullExpand() {
  FItems->BeginUpdate();
  for (TTreeNode* n = FItems->GetFirstNode(); n; n = n->GetNext()) n->Expand(false);
  FItems->EndUpdate();
}

void TTreeView::FullCollapse() {
  FItems->BeginUpdate();
  for (TTreeNode* n = FItems->GetFirstNode(); n; n = n->GetNext()) n->Collapse(false);
  FItems->EndUpdate();
}

int TTreeView::ButtonCentre(const TTreeNode* node) const {
  const int levels = node->Level() + (FShowRoot ? 1 : 0);
  return (levels - 1) * FIndent + FIndent / 2;
}

int TTreeView::StateLeft(const TTreeNode* node) const { return (node->Level() + (FShowRoot ? 1 : 0)) * FIndent; }

int TTreeView::ContentLeft(const TTreeNode* node) const {
  return StateLeft(node) + (FStateImages ? FStateImages->Width() : 0);
}

int TTreeView::TextLeft(const TTreeNode* node) const {
  return ContentLeft(node) + (FImages ? FImages->Width() + 3 : 0) + 2;
}

void TTreeView::SetImageList(TCustomImageList*& field, TCustomImageList* value) {
  if (field == value) return;
  TCustomImageList* old = field;
  field = value;
  // The tree keeps hearing of a list that still serves it in the other role.
  if (old && old != FImages && old != FStateImages) old->RemoveFreeNotification(this);
  if (value) value->FreeNotification(this);
  NodesChanged();
}

void TTreeView::SetImages(TCustomImageList* value) { SetImageList(FImages, value); }
void TTreeView::SetStateImages(TCustomImageList* value) { SetImageList(FStateImages, value); }

void TTreeView::Notification(TComponent* component, TOperation operation) {
  TScrollingWinControl::Notification(component, operation);
  if (operation != TOperation::opRemove || (component != FImages && component != FStateImages)) return;
  if (component == FImages) FImages = nullptr;
  if (component == FStateImages) FStateImages = nullptr;
  NodesChanged();
}

// ---------------------------------------------------------------------------------------
// Label editing

// The edit over a label being renamed, with the one-pixel frame of the classic tree's edit.
// Enter commits, Esc cancels and losing the focus commits; it keeps Tab, Enter and Esc from
// the form's dialog keys, so that the default and cancel buttons do not take them.
class TTreeEdit : public TCustomEdit {
  VCL_CLASS(TTreeEdit, TCustomEdit)
 public:
  explicit TTreeEdit(TTreeView* tree) : TCustomEdit(tree), FTree(tree) {
    SetAutoSize(false);
    SetParentCtl3D(false);
    SetCtl3D(false);
    SetTabStop(false);
    SetVisible(false);
    SetParent(tree);
  }

  void Dispatch(TMessage& message) override {
    TCustomEdit::Dispatch(message);
    switch (message.Msg) {
      case WM_GETDLGCODE: message.Result |= DLGC_WANTALLKEYS | DLGC_WANTTAB; break;
      case WM_KILLFOCUS:
        if (FTree->IsEditing()) FTree->FinishEdit(false, false);
        break;
      default: break;
    }
  }

 protected:
  void Change() override {
    TCustomEdit::Change();
    if (FTree->IsEditing()) FTree->PlaceEdit();
  }
  void KeyDown(uint16_t& key, TShiftState shift) override {
    TCustomEdit::KeyDown(key, shift);
    if (key != VK_RETURN && key != VK_ESCAPE) return;
    FTree->FinishEdit(key == VK_ESCAPE, true);
    key = 0;
  }

 private:
  TTreeView* FTree;
};

VCL_CLASS_INFO(TTreeEdit) {}

bool TTreeView::BeginEdit(TTreeNode* node) {
  if (!node || node->FOwner != FItems.get() || FReadOnly || IsDesigning()) return false;
  if (node == FEditNode) return true;
  if (FEditNode) FinishEdit(false, false);
  CancelSlowClick();
  bool allow = true;
  OnEditing(this, node, allow);
  if (!allow) return false;
  node->MakeVisible();
  if (!FEdit) FEdit = new TTreeEdit(this);
  FEditNode = node;
  FEdit->SetFont(Font());
  FEdit->SetText(node->Text());
  PlaceEdit();
  FEdit->SetVisible(true);
  FEdit->SelectAll();
  if (FEdit->CanFocus()) FEdit->SetFocus();
  return true;
}

void TTreeView::FinishEdit(bool cancel, bool focusTree) {
  TTreeNode* node = std::exchange(FEditNode, nullptr);
  if (!node) return;
  std::string text = FEdit->Text();
  // The tree takes the focus back before the edit hides, so that it does not go elsewhere.
  if (focusTree && FEdit->Focused() && CanFocus()) SetFocus();
  FEdit->SetVisible(false);
  Invalidate();
  if (cancel) return;
  // OnEdited may delete the node, or rebuild the tree around it.
  FEditedNode = node;
  try {
    OnEdited(this, node, text);
  } catch (...) {
    FEditedNode = nullptr;
    throw;
  }
  if (std::exchange(FEditedNode, nullptr)) node->SetText(text);
}

void TTreeView::PlaceEdit() {
  const TRect label = FEditNode->DisplayRect(true);
  if (label.Bottom <= label.Top) {
    FinishEdit(true, true);
    return;
  }
  // Room for the text and a few more characters, as far as the client area reaches.
  TCanvas& canvas = MeasureCanvas();
  const int wanted = canvas.TextWidth(FEdit->Text()) + canvas.TextWidth("WW") + 6;
  const int width = std::max(std::min(wanted, ClientWidth() - label.Left), label.Right - label.Left);
  FEdit->SetBounds(label.Left, label.Top, width, label.Bottom - label.Top);
}

// ---------------------------------------------------------------------------------------
// Input

void TTreeView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  const bool wasFocused = Focused();
  if (CanFocus() && !IsDesigning()) SetFocus();
  CancelSlowClick();
  TTreeNode* node = GetNodeAt(x, y);
  if (node && button == TMouseButton::mbLeft) {
    const bool onButton = FShowButtons && node->HasChildren() && (FShowRoot || node->Parent()) &&
                          std::abs(x - ButtonCentre(node)) <= 5;
    const TRect text = node->DisplayRect(true);
    if (onButton) {
      node->SetExpanded(!node->Expanded());
    } else if (FRowSelect || (x >= text.Left && x < text.Right)) {
      const bool doubleClick = shift.Contains(TShiftStateItem::ssDouble);
      // A second click on the focused selection's label edits it once the double-click time
      // has passed without a double click.
      const bool plain = !shift.Contains(TShiftStateItem::ssCtrl) && !shift.Contains(TShiftStateItem::ssShift);
      if (!doubleClick && plain && node == FSelected && wasFocused && !FReadOnly && !IsDesigning() &&
          x >= text.Left && x < text.Right) {
        FSlowClickNode = node;
        SetTimer(Handle(), kSlowClickTimer, GetDoubleClickTime());
      }
      Select(node, shift);
      // A double click on a label expands or collapses it.
      if (doubleClick) node->SetExpanded(!node->Expanded());
    }
  } else if (node && button == TMouseButton::mbRight && FRightClickSelect && !node->Selected()) {
    SetSelected(node);
  }
  TScrollingWinControl::MouseDown(button, shift, x, y);
}

void TTreeView::KeyDown(uint16_t& key, TShiftState shift) {
  TScrollingWinControl::KeyDown(key, shift);
  CancelSlowClick();
  if (key == VK_F2 && FSelected) {
    FSelected->EditText();
    key = 0;
    return;
  }
  TTreeNode* current = FSelected;
  TTreeNode* first = FItems->GetFirstNode();
  if (!first) return;
  const int pageRows = std::max(1, ClientHeight() / ItemHeight() - 1);
  // Shift with a moving key selects from the last node selected.
  auto move = [&](TTreeNode* to) {
    if (to) Select(to, shift * TShiftState{TShiftStateItem::ssShift});
  };
  auto lastVisible = [&] {
    TTreeNode* n = first;
    while (TTreeNode* next = n->GetNextVisible()) n = next;
    return n;
  };
  auto walk = [&](int rows) {
    TTreeNode* n = current ? current : first;
    for (int i = 0; i < std::abs(rows); ++i) {
      TTreeNode* next = rows > 0 ? n->GetNextVisible() : n->GetPrevVisible();
      if (!next) break;
      n = next;
    }
    return n;
  };
  switch (key) {
    case VK_UP: move(current ? current->GetPrevVisible() : first); break;
    case VK_DOWN: move(current ? current->GetNextVisible() : first); break;
    case VK_PRIOR: move(walk(-pageRows)); break;
    case VK_NEXT: move(walk(pageRows)); break;
    case VK_HOME: move(first); break;
    case VK_END: move(lastVisible()); break;
    case VK_LEFT:
      if (!current) move(first);
      else if (current->Expanded() && current->HasChildren()) current->Collapse(false);
      else move(current->Parent());
      break;
    case VK_RIGHT:
      if (!current) move(first);
      else if (!current->HasChildren()) break;
      else if (!current->Expanded()) current->Expand(false);
      else move(current->GetFirstChild());
      break;
    case kKeyAdd:
      if (current) current->Expand(false);
      break;
    case kKeySubtract:
      if (current) current->Collapse(false);
      break;
    case kKeyMultiply:
      if (current) current->Expand(true);
      break;
    default: return;
  }
  key = 0;
}

// Typed letters find the next visible node, in the order of the rows.
void TTreeView::KeyPress(char& key) {
  TScrollingWinControl::KeyPress(key);
  if (uint8_t(key) < 32) return;
  std::vector<TTreeNode*> rows;
  for (TTreeNode* n = FItems->GetFirstNode(); n; n = n->GetNextVisible()) rows.push_back(n);
  const auto current = std::find(rows.begin(), rows.end(), FSelected);
  const int found = FTypeAhead.Find(key, current == rows.end() ? -1 : int(current - rows.begin()), int(rows.size()),
                                    [&](int i) { return rows[size_t(i)]->Text(); });
  key = 0;
  if (found >= 0) SetSelected(rows[size_t(found)]);
}

void TTreeView::CancelSlowClick() {
  if (!FSlowClickNode) return;
  FSlowClickNode = nullptr;
  if (HandleAllocated()) KillTimer(Handle(), kSlowClickTimer);
}

void TTreeView::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    case WM_TIMER:
      if (message.WParam != kSlowClickTimer) break;
      if (TTreeNode* node = std::exchange(FSlowClickNode, nullptr)) {
        KillTimer(Handle(), kSlowClickTimer);
        if (node == FSelected && Focused()) node->EditText();
      }
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: Invalidate(); break;
    case CM_FONTCHANGED:
      TScrollingWinControl::Dispatch(message);
      NodesChanged();
      return;
    default: break;
  }
  TScrollingWinControl::Dispatch(message);
}

// ---------------------------------------------------------------------------------------
// Painting

TRect TTreeView::NonClientInsets() const {
  TRect insets = TScrollingWinControl::NonClientInsets();
  const int border = FBorderStyle != TBorderStyle::bsSingle ? 0 : Ctl3D() ? 2 : 1;
  return {insets.Left + border, insets.Top + border, insets.Right + border, insets.Bottom + border};
}

void TTreeView::PaintNonClient(TDeviceContext& dc, const raster::Region& clip) {
  TScrollingWinControl::PaintNonClient(dc, clip);
  if (FBorderStyle != TBorderStyle::bsSingle) return;
  dc.Origin = {};
  dc.Clip = clip;
  TRect frame = FrameRectInWindow();
  if (Ctl3D()) DrawEdge(&dc, &frame, EDGE_SUNKEN, BF_RECT);
  else DrawEdge(&dc, &frame, BDR_SUNKENOUTER, BF_RECT | BF_MONO);
}

// Lines are dotted on every other pixel of the surface's grid, so that they join up.
static void DottedLine(TCanvas& canvas, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (((x + y) & 1) == 0) canvas.SetPixel(x, y, clBtnShadow);
}

void TTreeView::PaintLines(TCanvas& canvas, const TTreeNode* node, int top, int h) {
  const int middle = top + h / 2, cx = ButtonCentre(node);
  const bool hasLines = FShowRoot || node->Parent();
  if (hasLines) {
    // Up to the previous sibling or the parent, across to the text, down to the next sibling.
    const bool above = node->GetPrevSibling() || node->Parent();
    DottedLine(canvas, cx, above ? top : middle, cx, node->GetNextSibling() ? top + h - 1 : middle);
    DottedLine(canvas, cx, middle, ContentLeft(node) - 1, middle);
  }
  // Through the row for each parent whose next sibling is further down.
  for (const TTreeNode* p = node->Parent(); p; p = p->Parent())
    if ((FShowRoot || p->Parent()) && p->GetNextSibling()) {
      const int x = ButtonCentre(p);
      DottedLine(canvas, x, top, x, top + h - 1);
    }
}

void TTreeView::PaintNode(TCanvas& canvas, TTreeNode* node, int top, int h) {
  const int middle = top + h / 2, cx = ButtonCentre(node);
  const bool selected = IsSelected(node);
  const bool focused = Focused();
  const bool shown = selected && (focused || !FHideSelection);
  // The label's colours, which OnCustomDrawItem may change.
  canvas.SetFont(Font());
  canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
  canvas.Brush()->SetColor(shown ? (focused ? clHighlight : clBtnFace) : Color());
  canvas.Font()->SetColor(shown && focused ? clHighlightText : Font()->Color());
  if (OnCustomDrawItem) {
    TCustomDrawState state;
    if (selected) state << TCustomDrawStateItem::cdsSelected;
    if (node == FSelected && focused) state << TCustomDrawStateItem::cdsFocused;
    if (!Enabled()) state << TCustomDrawStateItem::cdsDisabled;
    bool defaultDraw = true;
    OnCustomDrawItem(this, node, state, defaultDraw);
    if (!defaultDraw) return;
  }
  const TColor back = canvas.Brush()->Color();
  if (FShowLines) PaintLines(canvas, node, top, h);
  if (FShowButtons && node->HasChildren() && (FShowRoot || node->Parent())) {
    // A 9 x 9 box with a minus, and a plus while collapsed.
    TRect box = Rect(cx - 4, middle - 4, cx + 5, middle + 5);
    canvas.Brush()->SetColor(clWindow);
    canvas.FillRect(box);
    canvas.Brush()->SetColor(clBtnShadow);
    canvas.FrameRect(box);
    canvas.Brush()->SetColor(clWindowText);
    canvas.FillRect(Rect(cx - 2, middle, cx + 3, middle + 1));
    if (!node->Expanded()) canvas.FillRect(Rect(cx, middle - 2, cx + 1, middle + 3));
  }
  if (FStateImages && node->StateIndex() > 0)
    FStateImages->Draw(&canvas, StateLeft(node), top + (h - FStateImages->Height()) / 2, node->StateIndex());
  if (FImages)
    FImages->Draw(&canvas, ContentLeft(node), top + (h - FImages->Height()) / 2,
                  node == FSelected ? node->SelectedIndex() : node->ImageIndex());
  const int left = TextLeft(node);
  TRect text = Rect(left, top, left + canvas.TextWidth(node->Text()) + 4, top + h);
  if (FRowSelect) text.Right = ClientWidth();
  canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
  canvas.Brush()->SetColor(back);
  canvas.FillRect(text);
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  TRect label = text;
  InflateRect(label, -2, 0);
  DrawText(canvas.Handle(), node->Text(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  if (node == FSelected && focused) canvas.DrawFocusRect(text);
}

void TTreeView::PaintWindow(TCanvas& canvas) {
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(ClientRect());
  canvas.SetFont(Font());
  FCanvas = &canvas;
  struct TPaintEnd {
    TCanvas*& Canvas;
    ~TPaintEnd() { Canvas = nullptr; }
  } paintEnd{FCanvas};
  bool defaultDraw = true;
  OnCustomDraw(this, ClientRect(), defaultDraw);
  if (!defaultDraw) return;
  const int h = ItemHeight(), position = VertScrollBar()->Position();
  int row = position / h;
  for (TTreeNode* node = NodeAtRow(row); node; node = node->GetNextVisible(), ++row) {
    const int top = row * h - position;
    if (top >= ClientHeight()) break;
    PaintNode(canvas, node, top, h);
  }
}

}  // namespace vcl

// The design surface of a form under design: it takes the form's mouse and key messages from
// its designer and turns them into selection, moving, resizing, rubber-band selection, the
// clipboard, deletion and undo; it paints the grid of dots on the form's background and the
// grab handles and rubber band above the form, on the screen's overlay, never into the
// components. Every modification of the form (its own, the palette's, an editor's) becomes an
// undo step holding the form's text as it was before.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DesignDocument.h"
#include "Undo.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

namespace vogdesigner {

// The eight grab handles around a control, clockwise from the top-left corner.
enum class GrabHandle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

struct SurfaceSettings {
  int Grid = 8;             // the grid's spacing in pixels, which moves and resizes snap to
  size_t UndoSteps = 100;
};

// The nearest multiple of the grid (no grid: the value itself).
int SnapToGrid(int value, int grid);
// The handle's square, centred on the corner or edge of `bounds` it belongs to.
vcl::TRect GrabHandleRect(const vcl::TRect& bounds, GrabHandle handle);
// Moves the edges the handle holds by dx, dy; with a grid, those edges land on it. The result
// is never narrower or lower than one pixel.
vcl::TRect ResizeByHandle(const vcl::TRect& bounds, GrabHandle handle, int dx, int dy, int grid);

class DesignSurface : public FormDesigner::Surface, public FormDesigner::Observer {
 public:
  // Installs itself as the surface and an observer of the document's designer. A new form in
  // the document starts a history of its own.
  explicit DesignSurface(DesignDocument& document, SurfaceSettings settings = {});
  ~DesignSurface() override;
  DesignSurface(const DesignSurface&) = delete;
  DesignSurface& operator=(const DesignSurface&) = delete;

  bool IsDesignMsg(vcl::TControl* sender, vcl::TMessage& message) override;
  void PaintGrid() override;
  void SelectionChanged() override;
  void DesignModified() override;

  // What the keys and the context menu do; each change is one undo step.
  void Undo();
  void Redo();
  void CopySelection();
  void CutSelection();
  // Raises EParserError or EClassNotFound when the clipboard holds no components, the form as
  // it was.
  void Paste();
  void DeleteSelection();
  void MoveSelection(int dx, int dy);
  void ResizeSelection(int dw, int dh);
  void AlignSelectionToGrid();
  void BringSelectionToFront();
  void SendSelectionToBack();
  void SelectParent();
  void SelectNext(bool backwards);

  // Where a control, or the icon of a non-visual component, stands on the screen.
  vcl::TRect ScreenPlace(const vcl::TComponent* component) const;
  // The centre of a handle on the screen.
  vcl::TPoint HandleCentre(vcl::TComponent* component, GrabHandle handle) const;
  int Grid() const { return FSettings.Grid; }

 private:
  enum class DragKind { None, Move, Resize, Band };
  struct Placed {
    std::string Name;
    vcl::TRect Bounds;
  };

  vcl::TCustomForm* Form() const;
  // The control of the form the sender is or lies in: the form itself, or one the form owns.
  vcl::TControl* DesignedControl(vcl::TControl* sender) const;
  // The component the press at the point is for: the control, or on the form an icon there.
  vcl::TComponent* ComponentAt(vcl::TControl* sender, vcl::TPoint screen) const;
  // A component of the form with no control of its own: it shows as an icon at its DesignInfo.
  bool IsIcon(const vcl::TComponent* component) const;
  vcl::TComponent* IconAt(vcl::TPoint client) const;
  std::vector<vcl::TControl*> SelectedControls() const;
  // The selected controls and icons.
  std::vector<vcl::TComponent*> SelectedPlaced() const;
  // A control's bounds in its parent, an icon's in the form; setting an icon's keeps its size.
  vcl::TRect Place(const vcl::TComponent* component) const;
  void SetPlace(vcl::TComponent* component, const vcl::TRect& place);
  void PaintIcon(vcl::TCanvas& canvas, const vcl::TComponent* component);
  DesignState CurrentState();
  // Forgets the history and the drag of a form that was replaced.
  void StartOver();
  // Records `before` as the undo step of a change made quietly, and tells the designer.
  void Commit(DesignState before);
  void Restore(const DesignState& state);
  // Reads the form from a tree, selecting the named objects after.
  void Reread(const vcl::TFormObject& tree, const std::vector<std::string>& selection);

  bool MouseMessage(vcl::TControl* sender, vcl::TMessage& message);
  void KeyDown(uint16_t key, vcl::TShiftState shift);
  void MouseDown(vcl::TControl* sender, vcl::TPoint screen, uint32_t keys);
  void MouseMove(vcl::TPoint screen);
  void MouseUp(vcl::TPoint screen);
  void ShowContextMenu(vcl::TComponent* component, vcl::TPoint screen);
  void SelectInBand();
  // Gives each selected control its new bounds; one undo step when any moved.
  void ChangeBounds(const std::function<vcl::TRect(const vcl::TRect&)>& change);
  void DrawOverlay();
  void ClearOverlay();

  DesignDocument& FDocument;
  FormDesigner& FDesigner;
  SurfaceSettings FSettings;
  vcl::TComponent* FRoot = nullptr;  // the form the history belongs to
  UndoHistory FHistory;
  DesignState FLast;  // the form as it is, which the next change leaves behind
  bool FQuiet = false;  // while set, modifications and selections are the surface's own

  DragKind FDrag = DragKind::None;
  vcl::TPoint FDownAt;
  GrabHandle FHandle = GrabHandle::TopLeft;
  std::vector<Placed> FStart;       // the dragged controls' bounds at the press; the first leads
  vcl::TWinControl* FBandParent = nullptr;
  vcl::TRect FBand;                 // screen coordinates
  bool FBandAdds = false;
  vcl::TRect FDrawn;                // what the overlay holds, screen coordinates
  std::unique_ptr<vcl::TPopupMenu> FMenu;
  std::map<const vcl::TMetaClass*, std::unique_ptr<vcl::TBitmap>> FIcons;  // palette pictures by class  // the last context menu, whose click comes after it closed
};

}  // namespace vogdesigner

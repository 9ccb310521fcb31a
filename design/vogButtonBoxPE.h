// The button box's collection editor: a modeless window that shows a box's items as a tree of
// two levels and adds, deletes and rearranges them, keeping the designer's selection (and so
// the Object Inspector and the button drawn down) in step with the tree. Opened from a double
// click on the box and from the ellipsis of any Buttons property; one window per box and
// designer. Its layout is the design package's form resource "TFRMBUTTONBOXEDIT".
#pragma once

#include <string>

#include "vcl/ComCtrls.h"
#include "vcl/DesignEditors.h"
#include "vcl/Forms.h"
#include "vcl/ImgList.h"
#include "vogButtonBox.h"
#include "vogCompBase.h"

namespace vog {

/// The Buttons properties of the box and of its items: "(TvogButtonCollection)", read-only,
/// with an ellipsis that opens the box's editor.
class TvogButtonBoxEditor : public vcl::TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  void Edit() override;
  vcl::TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
};

/// The box's double click opens its editor; the "&About" verb is inherited.
class TvogButtonBoxComponentEditor : public TvogDefaultEditor {
 public:
  using TvogDefaultEditor::TvogDefaultEditor;
  void Edit() override;
};

/// Opens (or brings to the front) the editor of the box for the designer. An item stands for
/// its box. A window that cannot be built is reported in an error message and discarded.
void ShowButtonBoxEditor(vcl::IFormDesigner* designer, vcl::TPersistent* component, TvogButtonCollection* collection);
/// The module's shut-down when the package unloads: frees the windows still open, then their list.
void FinalizeButtonBoxPE();

/// The collection editor of one button box: a tree of its items, a tool bar to add, delete and
/// move them, the designer's selection following the tree.
class TfrmButtonBoxEdit : public vcl::TForm {
  VCL_CLASS(TfrmButtonBoxEdit, vcl::TForm)
 public:
  explicit TfrmButtonBoxEdit(vcl::TComponent* owner);

  /// Reads the stored size, builds the tree, follows the box's removal and its top-level
  /// items' changes.
  void InitializeTreeView();
  /// The settings key of the window's size.
  static std::string GetRegKey();

  void FormCreate(vcl::TObject* sender);
  void FormActivate(vcl::TObject* sender);
  void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
  void FormDestroy(vcl::TObject* sender);
  void tvButtonsChange(vcl::TObject* sender, vcl::TTreeNode* node);
  void tvButtonsEditing(vcl::TObject* sender, vcl::TTreeNode* node, bool& allowEdit);
  void tvButtonsEdited(vcl::TObject* sender, vcl::TTreeNode* node, std::string& s);
  void btnNewClick(vcl::TObject* sender);
  void btnNewSubClick(vcl::TObject* sender);
  void btnDeleteClick(vcl::TObject* sender);
  void btnMoveUpClick(vcl::TObject* sender);
  void btnMoveDownClick(vcl::TObject* sender);
  void btnPromoteClick(vcl::TObject* sender);
  void btnDemoteClick(vcl::TObject* sender);

  vcl::IFormDesigner* Designer = nullptr;
  vcl::TComponent* EditedComponent = nullptr;  // the box; nullptr once it has gone
  TvogButtonCollection* EditedCollection = nullptr;

  vcl::TToolBar* tbMain = nullptr;
  vcl::TToolButton* btnNew = nullptr;
  vcl::TToolButton* btnNewSub = nullptr;
  vcl::TToolButton* btnDelete = nullptr;
  vcl::TToolButton* ToolButton1 = nullptr;
  vcl::TToolButton* btnMoveUp = nullptr;
  vcl::TToolButton* btnMoveDown = nullptr;
  vcl::TToolButton* btnPromote = nullptr;
  vcl::TToolButton* btnDemote = nullptr;
  vcl::TTreeView* tvButtons = nullptr;
  vcl::TImageList* imgMain = nullptr;

 protected:
  void Loaded() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  void UpdateTreeView();
  void SetSelection();
  void ClearSelectedButtons();
  void OnCollectionUpdate(TvogButtonItem* item);
  /// Adds an item to the collection and its node as the last child of `parent`, selected.
  void AddButton(TvogButtonCollection* collection, vcl::TTreeNode* parent);
  /// Moves the node's item to the end of the collection.
  static void MoveItem(vcl::TTreeNode* node, TvogButtonCollection* collection);
  vcl::TTreeNode* RootNode() const { return tvButtons->Items()->GetFirstNode(); }

  bool Updating = false;
};

}  // namespace vog

// The designer of the form vog-designer opens: it keeps the selection (components or other
// persistents, such as collection items), hears of modifications, names new components and
// event handlers, and reports each selection and modification as it happens. Mouse and key
// messages and the form's grid go to its surface when it has one; without one the messages
// reach the controls as they are.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vcl/DesignIntf.h"

namespace vogdesigner {

class FormDesigner : public vcl::IFormDesigner {
 public:
  using Report = std::function<void(const std::string& line)>;
  // Takes the mouse and key messages it wants before the designer handles them (a palette drop).
  using MessageTool = std::function<bool(vcl::TControl* sender, vcl::TMessage& message)>;
  // What the designer hands the form's input and painting to: the design surface.
  class Surface {
   public:
    virtual ~Surface() = default;
    virtual bool IsDesignMsg(vcl::TControl* sender, vcl::TMessage& message) = 0;
    virtual void PaintGrid() = 0;
  };
  // The root is selected at first.
  FormDesigner(vcl::TComponent* root, Report report);

  // Designs another root: it is selected and unmodified.
  void SetRoot(vcl::TComponent* root);
  // Told whenever the form is modified or saved.
  std::function<void()> OnModifiedChange;
  MessageTool Tool;

  bool IsDesignMsg(vcl::TControl* sender, vcl::TMessage& message) override;
  void PaintGrid() override;
  // The surface (not owned; nullptr: none) takes the input from now on.
  void SetSurface(Surface* surface) { FSurface = surface; }
  // Reports "modified" and remembers it.
  void Modified() override;
  // A removed component leaves the selection, with the objects inside it (its items). Tell it
  // while the component is whole.
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  vcl::TComponent* GetRoot() override { return FRoot; }

  // Each reports "selected NAME, NAME..." with the objects' paths below the root.
  void SelectComponent(vcl::TPersistent* instance) override;
  vcl::TDesignerSelections GetSelections() override { return FSelection; }
  void SetSelections(const vcl::TDesignerSelections& selections) override;

  // Made with the class's factory, owned by the root, named uniquely after its class, placed
  // on `parent` when it is a control and that a windowed control; in design mode, and selected.
  // A width or height of 0 keeps the class's default.
  vcl::TComponent* CreateComponent(const vcl::TMetaClass& componentClass, vcl::TComponent* parent, int left, int top,
                                   int width, int height) override;
  // Reports "show method NAME": the host has no code editor.
  void ShowMethod(const std::string& name) override;
  // Reports "collection editor PATH.PROPERTY": the host has no collection editor of its own.
  void ShowCollectionEditor(vcl::TPersistent* instance, vcl::TCollection* collection,
                            const std::string& propertyName) override;

  // Takes the component out of the selection and frees it; the caller reports the modification.
  void DeleteComponent(vcl::TComponent* component);

  bool IsModified() const { return FModified; }
  void SetModified(bool value);

  // Hears of each selection and modification after it is reported (the Object Inspector).
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void SelectionChanged() = 0;
    virtual void DesignModified() = 0;
  };
  void AddObserver(Observer* observer) { FObservers.push_back(observer); }
  void RemoveObserver(Observer* observer);

 private:
  void ReportSelection();

  vcl::TComponent* FRoot;
  Report FReport;
  vcl::TDesignerSelections FSelection;
  bool FModified = false;
  std::vector<Observer*> FObservers;
  Surface* FSurface = nullptr;
};

}  // namespace vogdesigner

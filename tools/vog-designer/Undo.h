// The undo and redo history of a form under design. A state is the form's text and the names
// of the objects selected in it; each change pushes the state before it, so undoing a step
// brings back the form as it was, with its selection. The oldest steps go past the limit.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace vogdesigner {

struct DesignState {
  std::string FormText;
  std::vector<std::string> Selection;  // the selected objects' names below the root
};

class UndoHistory {
 public:
  explicit UndoHistory(size_t limit = 100) : FLimit(limit < 1 ? 1 : limit) {}

  // A change was made to the state `before`: it can be undone; the steps undone before it
  // can no longer be redone.
  void Changed(DesignState before);
  void Clear();
  bool CanUndo() const { return !FUndo.empty(); }
  bool CanRedo() const { return !FRedo.empty(); }
  // Takes the state to go back to, keeping `current` for redo. Only when CanUndo.
  DesignState Undo(DesignState current);
  // Takes the state to go forward to, keeping `current` for undo. Only when CanRedo.
  DesignState Redo(DesignState current);

 private:
  void Push(std::deque<DesignState>& steps, DesignState state) const;

  size_t FLimit;
  std::deque<DesignState> FUndo, FRedo;  // the latest at the back
};

}  // namespace vogdesigner

#include "Undo.h"

namespace vogdesigner {

void UndoHistory::Push(std::deque<DesignState>& steps, DesignState state) const {
  steps.push_back(std::move(state));
  if (steps.size() > FLimit) steps.pop_front();
}

void UndoHistory::Changed(DesignState before) {
  Push(FUndo, std::move(before));
  FRedo.clear();
}

void UndoHistory::Clear() {
  FUndo.clear();
  FRedo.clear();
}

DesignState UndoHistory::Undo(DesignState current) {
  DesignState back = std::move(FUndo.back());
  FUndo.pop_back();
  Push(FRedo, std::move(current));
  return back;
}

DesignState UndoHistory::Redo(DesignState current) {
  DesignState forward = std::move(FRedo.back());
  FRedo.pop_back();
  Push(FUndo, std::move(current));
  return forward;
}

}  // namespace vogdesigner

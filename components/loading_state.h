#pragma once
// The "loading" and "destroying" states of the own controls.
//
// A window builds its children, sets their properties and then calls Run_Loaded_Steps
// once. Until then each control is loading: what a control keeps silent while it is
// being set up (its enable and visibility events, colour changes of its state) stays
// silent, so that setting Enabled or Visible while building a window fires nothing. A
// control made later, once its window runs, gets its own Run_Loaded_Steps call.

class QWidget;

namespace zento {

// Mixed into every own control that has a loaded step.
class TLoadingState {
 public:
  TLoadingState() = default;
  TLoadingState(const TLoadingState&) = delete;
  TLoadingState& operator=(const TLoadingState&) = delete;

  bool Loading() const { return loading_; }
  bool Destroying() const { return destroying_; }

  // Ends the loading state and runs Loaded(); nothing when already loaded.
  void Finish_Loading();

 protected:
  virtual ~TLoadingState() = default;

  // The control's own step once its window is built (properties all set).
  virtual void Loaded() {}

  // Called first thing by a control's destructor: from here on it fires nothing.
  void Begin_Destroying() { destroying_ = true; }

 private:
  bool loading_ = true;
  bool destroying_ = false;
};

// Runs the loaded step of every control (and timer) under window still loading, its descendants in
// creation order first and the window itself last.
void Run_Loaded_Steps(QWidget* window);

}  // namespace zento

#pragma once
// TIfc_Forwarding: the main window's part in the forwarding to the other FIAS
// interfaces. With DO_FC on, start-up stage two opens the interfaces and closing closes
// them before the data module goes. The main timer steps their links and the window's
// messages hand them room changes and door results (form1.cpp). Main thread.

namespace zento {

class TIfc_Forwarding {
 public:
  TIfc_Forwarding() = default;
  ~TIfc_Forwarding() { Stop(); }
  TIfc_Forwarding(const TIfc_Forwarding&) = delete;
  TIfc_Forwarding& operator=(const TIfc_Forwarding&) = delete;

  void Start();
  void Stop();
  bool Started() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace zento

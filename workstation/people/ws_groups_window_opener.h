#pragma once
// The main window's opener of the arriving groups window (its Groups button, right 10).
// The program installs it as TWs_Groups_Window_Service.

#include "workstation/people/form_groups_cs.h"
#include "workstation/services/ws_window_openers.h"

#include <utility>

namespace zento::ws {

class TWs_Groups_Window_Opener final : public TWs_Groups_Window_Service {
 public:
  explicit TWs_Groups_Window_Opener(TGroups_Links links) : links_(std::move(links)) {}
  void Open_Groups_Window(QWidget* owner, const QRect& at) override { Show_Groups_Form_CS(owner, at, links_); }

 private:
  TGroups_Links links_;
};

}  // namespace zento::ws

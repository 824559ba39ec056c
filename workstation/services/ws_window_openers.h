#pragma once
// The windows the main window's menu entries and buttons open once their rights gate
// passed: the staff list (right 18), the operators (29), the printouts and the arriving
// groups (10). The staff, operators, printouts and groups windows install the real ones at
// program start; without them nothing opens.

#include <QRect>

#include "core/services/service_slot.h"

class QWidget;

namespace zento::ws {

class TWs_Window_Openers_Service {
 public:
  virtual ~TWs_Window_Openers_Service() = default;
  // The staff list under `rect` of `owner` (client coordinates). Main thread.
  virtual void Show_Staff_List(QWidget* owner, const QRect& rect) = 0;
};

class TNo_Ws_Window_Openers final : public TWs_Window_Openers_Service {
 public:
  void Show_Staff_List(QWidget*, const QRect&) override {}
};

inline TWs_Window_Openers_Service& Ws_Window_Openers() {
  return Installed_Or<TWs_Window_Openers_Service, TNo_Ws_Window_Openers>();
}

// The operators list (the operator windows answer it).
class TWs_Users_Opener_Service {
 public:
  virtual ~TWs_Users_Opener_Service() = default;
  virtual void Show_Users(QWidget* owner) = 0;
};

class TNo_Ws_Users_Opener final : public TWs_Users_Opener_Service {
 public:
  void Show_Users(QWidget*) override {}
};

inline TWs_Users_Opener_Service& Ws_Users_Opener() {
  return Installed_Or<TWs_Users_Opener_Service, TNo_Ws_Users_Opener>();
}

// The printouts under `rect` of `owner` (the printouts windows answer it).
class TWs_Printouts_Opener_Service {
 public:
  virtual ~TWs_Printouts_Opener_Service() = default;
  virtual void Show_Printouts(QWidget* owner, const QRect& rect) = 0;
};

class TNo_Ws_Printouts_Opener final : public TWs_Printouts_Opener_Service {
 public:
  void Show_Printouts(QWidget*, const QRect&) override {}
};

inline TWs_Printouts_Opener_Service& Ws_Printouts_Opener() {
  return Installed_Or<TWs_Printouts_Opener_Service, TNo_Ws_Printouts_Opener>();
}

// The arriving groups window of the Groups button, placed at `at` of `owner` (Grid1's cell
// (2, 1) in the owner's coordinates; the groups window answers it).
class TWs_Groups_Window_Service {
 public:
  virtual ~TWs_Groups_Window_Service() = default;
  virtual void Open_Groups_Window(QWidget* owner, const QRect& at) = 0;
};

class TNo_Ws_Groups_Window final : public TWs_Groups_Window_Service {
 public:
  void Open_Groups_Window(QWidget*, const QRect&) override {}
};

inline TWs_Groups_Window_Service& Ws_Groups_Window() {
  return Installed_Or<TWs_Groups_Window_Service, TNo_Ws_Groups_Window>();
}

}  // namespace zento::ws

#pragma once
// The bulk clean/dirty window TForm_Sel_Bro, which the Alt+click on the room grid's DIRTY
// header opens over that cell. The popups of the main window answer it; tests install
// testkit/fakes/fake_sel_bro_window.h. Without one the window never opens (no choice).

#include <QRect>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

class TSelBroService {
 public:
  virtual ~TSelBroService() = default;
  // Shows the window modally over rect (coordinates of owner); the choice (group 1 let,
  // 2 vacant, 3 all, plus 256 for "clean") or -1 when the operator cancelled. Main thread.
  virtual int Show_Sel_Bro(QWidget* owner, const QRect& rect) = 0;
};

class TNo_Sel_Bro final : public TSelBroService {
 public:
  int Show_Sel_Bro(QWidget*, const QRect&) override { return -1; }
};

inline TSelBroService& Sel_Bro_Window() { return Installed_Or<TSelBroService, TNo_Sel_Bro>(); }

}  // namespace zento

#pragma once
// TIP_Parts_Edit: an IPv4 address typed in four parts of 0..255, one edit each, with
// dots between them; the keys that move between the parts follow ip_parts_edit_logic.h.

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class QLineEdit;

namespace zento {

class TIP_Parts_Edit : public QWidget {
 public:
  // The four parts take the names given (the settings window's S1..S4).
  TIP_Parts_Edit(const std::array<QString, 4>& part_names, QWidget* parent = nullptr);

  int Part(int index) const;  // 0 for an empty part
  void Set_Part(int index, int value);
  QLineEdit* Part_Edit(int index) const { return parts_[static_cast<size_t>(index)]; }
  int Focused_Part() const;  // -1 when the window's focus is elsewhere

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QLineEdit*, 4> parts_{};
};

}  // namespace zento

#pragma once
// The label that shows the small markup of markup_logic.h (bold, italic, underline, line
// breaks, colours); presses fall through as on TMyLabel.

#include "components/alignment.h"
#include "components/control_events.h"
#include "components/ex_form_logic.h"
#include "components/markup_logic.h"

#include <QWidget>

namespace zento {

class TMyJvHTLabel : public QWidget, public TFormDragThrough {
 public:
  explicit TMyJvHTLabel(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& markup);
  bool AsCaption() const { return as_caption_; }
  void SetAsCaption(bool on) { as_caption_ = on; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  // The label takes the size of its text.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);

  TNotifyEvent OnClick;

  bool Form_Drags_Through() const override { return !OnClick; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Fit();

  QString caption_;
  std::vector<TMarkupLine> lines_;
  bool as_caption_ = false;
  bool auto_size_ = true;
  TAlignment alignment_ = taLeftJustify;
  bool pressed_ = false;
};

}  // namespace zento

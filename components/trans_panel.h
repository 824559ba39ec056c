#pragma once
// The panel that shows a picture (tiled, stretched or at its natural size) in place of its
// face, used as a picture background; it can move its window or form or let presses
// through.

#include "components/custom_panel.h"

#include <QPixmap>

namespace zento {

class TTransPanel : public TCustomPanel {
 public:
  explicit TTransPanel(QWidget* parent = nullptr);

  const QPixmap& Picture() const { return picture_; }
  void SetPicture(const QPixmap& picture);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on);  // switches Tiled off
  bool Tiled() const { return tiled_; }
  void SetTiled(bool on);  // switches Stretch off
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);
  bool AsCaption() const { return as_caption_; }
  void SetAsCaption(bool on) { as_caption_ = on; }
  bool AsFormCaption() const { return as_form_caption_; }
  void SetAsFormCaption(bool on) { as_form_caption_ = on; }
  bool PTransparent() const { return p_transparent_; }
  void SetPTransparent(bool on);

 protected:
  TPanelPress Press_At(const QPoint& p) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Picture_Changed();

  QPixmap picture_;
  bool stretch_ = false;
  bool tiled_ = false;
  bool auto_size_ = false;
  bool as_caption_ = false;
  bool as_form_caption_ = false;
  bool p_transparent_ = false;
};

}  // namespace zento

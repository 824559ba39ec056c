#pragma once
// The framed panel of most windows, painted as a desk blotter: an outline, a double line
// along each side and ornamented corners; its edge band can move the panel or its form.

#include "components/custom_panel.h"
#include "components/mei_blotter_logic.h"

namespace zento {

class TmeiBlotter : public TCustomPanel {
 public:
  explicit TmeiBlotter(QWidget* parent = nullptr);

  // Sides by index: 1 top, 2 bottom, 3 left, 4 right.
  const Tblotter_inner_line_type& Side(int index) const;
  // Takes a whole side setting when it differs in Visible, From_begin or To_end.
  void SetSide(int index, const Tblotter_inner_line_type& side);
  const Tblotter_inner_line_type& InnerTop() const { return Side(1); }
  const Tblotter_inner_line_type& InnerBottom() const { return Side(2); }
  const Tblotter_inner_line_type& InnerLeft() const { return Side(3); }
  const Tblotter_inner_line_type& InnerRight() const { return Side(4); }
  void SetInnerTop(const Tblotter_inner_line_type& s) { SetSide(1, s); }
  void SetInnerBottom(const Tblotter_inner_line_type& s) { SetSide(2, s); }
  void SetInnerLeft(const Tblotter_inner_line_type& s) { SetSide(3, s); }
  void SetInnerRight(const Tblotter_inner_line_type& s) { SetSide(4, s); }
  // One field of a side; repaints when it changes (Semi_Z only while Semi is on).
  void SetSideField(int index, bool Tblotter_inner_line_type::*field, bool value);
  void SetSemi_Z(int index, int z);

  bool CornerUpLeft() const { return look_.CornerUpLeft; }
  void SetCornerUpLeft(bool on);
  bool CornerBotLeft() const { return look_.CornerBotLeft; }
  void SetCornerBotLeft(bool on);
  bool CornerUpRight() const { return look_.CornerUpRight; }
  void SetCornerUpRight(bool on);
  bool CornerBotRight() const { return look_.CornerBotRight; }
  void SetCornerBotRight(bool on);
  bool DontRect() const { return look_.DontRect; }
  void SetDontRect(bool on);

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
  Tblotter_inner_line_type& Side_Ref(int index);

  TBlotterLook look_;
  bool as_caption_ = false;
  bool as_form_caption_ = false;
  bool p_transparent_ = false;
};

}  // namespace zento

#pragma once
// TOSD: the on-screen display. Large coloured text floating over whatever the user does,
// without a frame, taking neither the focus nor the mouse (the window lets every click
// through), sized to its text and placed in a corner or the centre of the free screen
// area; it stays on top (put back every second) and hides after the time it was shown
// for. Where the screen can show see-through windows only the text is seen.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace zento::ws {

class TOSD : public QWidget {
 public:
  static constexpr int Top_Interval_Ms = 1000;
  // Empty text, green, left aligned, top left, the default font; hidden. A window of its
  // own also with a parent (which only owns it).
  explicit TOSD(QWidget* parent = nullptr);
  ~TOSD() override;

  // Shows the text for the time; a notice shown already is replaced and its time restarts.
  void Show(const QString& text, int ms);
  void Set_Text(const QString& text);
  void Set_Colour(const QColor& colour);
  void Set_Alignment(uint8_t alignment);  // 0 left, 1 right, 2 centre
  void Set_Placement(uint8_t placement);  // 0..5 (osd_logic.h)
  // A copy of the font without antialiasing; none: "Verdana", bold, 18 points.
  void Set_Font(const QFont* font, bool relayout);
  void Set_Visible(bool visible);
  void Set_Custom_Position(QPoint position);

  const QString& Text() const { return text_; }
  const QColor& Colour() const { return colour_; }
  uint8_t Placement() const { return placement_; }
  const QFont& Text_Font() const { return font_; }
  bool Displaying() const { return display_timer_.isActive(); }
  int Remaining_Ms() const { return display_timer_.remainingTime(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int Text_Flags() const;
  void Layout();
  void Move_To_Place();
  void Keep_On_Top();

  QTimer display_timer_;
  QTimer top_timer_;
  QPoint custom_;
  QString text_;
  QFont font_;
  uint8_t alignment_ = 0;
  QColor colour_ = QColor(0, 255, 0);
  uint8_t placement_ = 0;
};

}  // namespace zento::ws

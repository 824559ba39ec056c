/*
 * Draws the clock face and moves it on from a one-second timer. A tick asks for a repaint and puts
 * the shown time to the minute watch, which decides whether OnMinute fires. Painting reads the
 * time again through the same Shown_Time, so a time source governs both the hands and the event.
 */
#include "mainwindow/am_clock.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zento {

namespace {

// One hand from the centre: length and width in parts of the face's radius.
void Draw_Clock_Hand(QPainter& painter, double degrees, double length, double width, const QColor& colour) {
  // Save and restore keep one hand's rotation from adding to the next one's.
  painter.save();
  painter.rotate(degrees);
  QPainterPath hand;
  // y grows downwards: 0.12 is a short tail past the centre and -length the tip, pointing at
  // twelve before the rotation.
  hand.moveTo(-width / 2, 0.12);
  hand.lineTo(-width / 3, -length);
  hand.lineTo(width / 3, -length);
  hand.lineTo(width / 2, 0.12);
  hand.closeSubpath();
  painter.fillPath(hand, colour);
  painter.restore();
}

}  // namespace

TAMClock::TAMClock(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AMClock1"));
  setMinimumSize(40, 40);
  timer_.setInterval(1000);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Clock_Tick(); });
}

void TAMClock::SetClockEnabled(bool on) {
  if (on && !timer_.isActive()) {
    // Primes the watch and drops its answer, so minutes that passed while the clock was off fire
    // nothing: stopped at 10:05 and enabled at 10:20, the next event comes at 10:21.
    minutes_.New_Minute(Shown_Time());
    timer_.start();
  } else if (!on) {
    timer_.stop();
  }
}

QTime TAMClock::Shown_Time() const { return source_ ? source_() : QTime::currentTime(); }

void TAMClock::Clock_Tick() {
  update();
  if (minutes_.New_Minute(Shown_Time())) Fire(OnMinute, this);
}

void TAMClock::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  painter.translate(width() / 2.0, height() / 2.0);
  // From here one unit is half the shorter side: a 60 by 40 widget is drawn at 20 pixels per unit,
  // and the face stays round.
  painter.scale(side / 2.0, side / 2.0);
  // the face: a bezel and a light dial
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x40, 0x48, 0x58));
  painter.drawEllipse(QPointF(0, 0), 0.98, 0.98);
  painter.setBrush(QColor(0xF4, 0xF1, 0xE6));
  painter.drawEllipse(QPointF(0, 0), 0.88, 0.88);
  // the hour marks, the quarters longer
  for (int hour = 0; hour < 12; ++hour) {
    painter.save();
    painter.rotate(hour * 30.0);
    const bool quarter = hour % 3 == 0;
    painter.fillRect(QRectF(quarter ? -0.045 : -0.025, -0.84, quarter ? 0.09 : 0.05, quarter ? 0.18 : 0.1),
                     QColor(0x30, 0x30, 0x30));
    painter.restore();
  }
  const TClock_Hands hands = Clock_Hands(Shown_Time());
  Draw_Clock_Hand(painter, hands.Hour, 0.48, 0.12, QColor(0x20, 0x20, 0x20));
  Draw_Clock_Hand(painter, hands.Minute, 0.72, 0.08, QColor(0x20, 0x20, 0x20));
  Draw_Clock_Hand(painter, hands.Second, 0.78, 0.03, QColor(0xC8, 0x20, 0x20));
  painter.setBrush(QColor(0xC8, 0x20, 0x20));
  painter.drawEllipse(QPointF(0, 0), 0.06, 0.06);
}

}  // namespace zento

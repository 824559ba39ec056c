/*
 * Turns splash progress messages into bar position, closing state and requests to the window, and
 * builds the label texts from plain values. Apply_Splash_Progress changes the caller's
 * TAbout_Progress, which carries the stage from message to message, and returns what to redraw or
 * start. A stage expects its begin and total before its positions.
 */
#include "admin/windows/form_about_logic.h"

#include <algorithm>
#include <cmath>

#include "core/routines/text_routines.h"
#include "mainwindow/services/splash_window.h"

namespace zento {

#ifndef ZENTO_PRODUCT_WEB_PAGE
#define ZENTO_PRODUCT_WEB_PAGE ""
#endif
const char* const Product_Web_Page = ZENTO_PRODUCT_WEB_PAGE;

TAbout_Step Apply_Splash_Progress(TAbout_Progress& p, uintptr_t wParam, intptr_t lParam) {
  TAbout_Step step;
  const int value = static_cast<int>(lParam);
  switch (wParam) {
    case Splash_Advance:
      // Clamped, so 95 plus 10 stops at 100 and a negative value cannot go below 0.
      p.Position = std::clamp(p.Position + value, 0, p.Max);
      p.Bar_Visible = true;
      step.Repaint = true;
      break;
    case Splash_Sub_Begin:
      p.Stage_Base = p.Position;
      p.Stage_Span = value;
      break;
    case Splash_Sub_Total:
      p.Stage_Total = value;
      p.Stage_Count = 0;
      break;
    case Splash_Sub_Position: {
      p.Stage_Count = value;
      // From base 40 with span 20, count 25 of 50 gives 10 and the bar stands at 50. The sum
      // starts from the base each time, so repeated counts do not add up. A count at or past the
      // total, or a total of 0, takes the whole span.
      const int moved = (p.Stage_Count < p.Stage_Total && p.Stage_Total != 0)
                            ? static_cast<int>(std::lround(static_cast<double>(p.Stage_Count) / p.Stage_Total *
                                                           p.Stage_Span))
                            : p.Stage_Span;
      p.Position = std::clamp(p.Stage_Base + moved, 0, p.Max);
      step.Repaint = true;
      break;
    }
    case Splash_Info_Line:
      if (value == 1 || value == 3 || value == 4) step.Refresh_Line = value;
      break;
    case Splash_Done:
      p.Position = p.Max;
      p.Busy = false;
      step.Start_Timer = true;
      step.Repaint = true;
      break;
    case Splash_Hide_Bar:
      // Unlike Splash_Done this starts no timer, so the window stays until something closes it.
      p.Position = p.Max;
      p.Bar_Visible = false;
      p.Busy = false;
      step.Repaint = true;
      break;
    default: break;
  }
  return step;
}

QString About_Version_Line(const QString& title, const QString& version) {
  return QStringLiteral("<b><u>") + title + QStringLiteral("</u></b> Version: <b>") + version + QStringLiteral("</b>");
}

QString About_IP_Line(const QStringList& addresses) {
  return QStringLiteral("<b>IP</b>: ") + addresses.join(QStringLiteral("<br>     "));
}

QString About_Encoder_Line(const TStation_Status& status) {
  QString line = QStringLiteral("<b>Quarlen</b> ");
  // The flag decides, not the list: with the flag off and no encoders the heading stands alone.
  if (status.No_Key_Writer_Configured) return line + QStringLiteral("<u>has to be set</u>");
  QStringList writers;
  for (const TEncoder_Status& encoder : status.Encoders)
    writers << QStringLiteral("<b>         </b>") + encoder.Device_Name + QStringLiteral(" (") +
                   QString::number(encoder.Encoder_Number) + QLatin1Char(')');
  return line + QLatin1Char('\r') + writers.join(QLatin1Char('\r'));
}

QString About_Fias_Line(bool prot_sync, const QString& fias_hint_text) {
  return prot_sync ? fias_hint_text : QStringLiteral("<b>Fias</b>: -");
}

QString About_Net_Line(const TStation_Status& status) {
  const auto part = [](const TListener_Status& listener) {
    return listener.Label_Text + QStringLiteral("</b>") + Font_Color_Tag(QStringLiteral("clBlack")) + listener.Endpoint;
  };
  QStringList parts{part(status.Room_Controllers), part(status.Module_Discovery), part(status.Module_IO)};
  if (status.Workstation_Server_Exists) parts << part(status.Workstations);
  return parts.join(QStringLiteral("<br>"));
}

}  // namespace zento

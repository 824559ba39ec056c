#pragma once
// What the about box and the start-up splash decide, over plain values: the progress
// bar's moves on each progress message (1642), when the window may close, and the texts
// of its information lines. The window is form_about.h.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "mainwindow/services/station_status.h"

namespace zento {

// The bar and the closing state; the bar runs 0..Max.
struct TAbout_Progress {
  int Max = 100;
  int Position = 0;
  int Stage_Base = 0;
  int Stage_Span = 0;
  int Stage_Total = 0;
  int Stage_Count = 0;
  bool Busy = true;  // refuses to close and ignores Esc
  bool Bar_Visible = false;
};

// What a progress message asks of the window besides the bar.
struct TAbout_Step {
  int Refresh_Line = 0;  // 1 encoder, 3 PMS, 4 IP line; 0 none
  bool Start_Timer = false;
  bool Repaint = false;
};
TAbout_Step Apply_Splash_Progress(TAbout_Progress& progress, uintptr_t wParam, intptr_t lParam);

// "<b><u>" + title + "</u></b> Version: <b>" + version + "</b>".
QString About_Version_Line(const QString& title, const QString& version);
// "<b>IP</b>: " + the addresses joined by "<br>" and five spaces.
QString About_IP_Line(const QStringList& addresses);
// "<b>Quarlen</b> <u>has to be set</u>" without encoders, else a line for each.
QString About_Encoder_Line(const TStation_Status& status);
// The PMS status text with PROT_SYNC on, else "<b>Fias</b>: -".
QString About_Fias_Line(bool prot_sync, const QString& fias_hint_text);
// The listeners: state label, "</b>", black font tag and endpoint each, joined by "<br>";
// the workstation server only when it exists.
QString About_Net_Line(const TStation_Status& status);

// The product's web page that a click on the version opens; empty: the click only closes.
extern const char* const Product_Web_Page;

}  // namespace zento

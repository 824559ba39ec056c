#pragma once
// TForm_debug_pkt: the packet debug window, a service tool for installers. It shows live
// the status packets of one room controller or special device (the last four, newest on
// top, changed bytes marked), their bits decoded in the grids Z1..Z4, the device's
// addresses, dates, answer times and presence timers (Other grid) and the run state of
// output 3 (IO grid). "Stop Service" stops the device's repeated service request, "||"
// pauses the display and "επιλογή δωματίου" shows another device. At most one exists; it
// is made by Show_Debug_Pkt and freed when it closes. What it shows and decides is
// TDebug_Pkt_Logic's (form_debug_pkt_logic.h), which takes its messages. Main thread.

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "components/form_base.h"
#include "roomwindows/form_debug_pkt_logic.h"

namespace zento {

class TMyJvHTLabel;
class TMyLabel;
class TMyStringGrid;
class TRxSpeedButton;

class TForm_debug_pkt : public TFormBase {
 public:
  explicit TForm_debug_pkt(QWidget* parent = nullptr);
  ~TForm_debug_pkt() override;

  TDebug_Pkt_Logic& Logic() { return logic_; }

  // Shows the view (the logic calls it whenever it changed).
  void Show_View();
  void Select_Room_BtnClick();

  TMyJvHTLabel* Header_Label = nullptr;
  std::array<TMyJvHTLabel*, Debug_Packet_Lines> Packet_Labels{};
  TMyLabel* Label6 = nullptr;
  TMyLabel* LastZ1_Label = nullptr;
  TMyLabel* LastZ2_Label = nullptr;
  TMyStringGrid* Z1_Grid = nullptr;
  TMyStringGrid* Z2_Grid = nullptr;
  TMyStringGrid* Z3_Grid = nullptr;
  TMyStringGrid* Z4_Grid = nullptr;
  TMyStringGrid* Other_Grid = nullptr;
  TMyStringGrid* IO_Grid = nullptr;
  TRxSpeedButton* Stop_Service_Btn = nullptr;
  TRxSpeedButton* Pause_Btn = nullptr;
  TRxSpeedButton* Select_Room_Btn = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TMyStringGrid* Make_Z_Grid(const char* name, int x, int y);
  TMyStringGrid* Make_Grid8x5(const char* name, int x, int y);

  TDebug_Pkt_Logic logic_;
};

// The shown window, none while closed.
TForm_debug_pkt* Debug_Pkt_Form();

// What the window reaches of the station around it (the station's adapter fills them):
// the main window's debug-device label and global take a device chosen here, and the
// tick of a module's last answer on the I/O port.
struct TDebug_Pkt_Station {
  std::function<void(int32_t aa, const QString& name)> Device_Chosen;
  std::function<std::optional<uint32_t>(const TRoom* room)> Last_IO_Tick;
};
extern TDebug_Pkt_Station Debug_Pkt_Station;

// Makes the window when none is shown (else re-targets the shown one) on the device of
// the DB_AA, named name (empty: the record's number padded to three digits), and shows it.
void Show_Debug_Pkt(int32_t aa, const QString& name = QString());

}  // namespace zento

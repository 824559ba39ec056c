#pragma once
// The windows the live grids open, as far as this program has them: the read-key and
// write-key wizards on the station's key writers. The other windows of the interface
// (room and device editors, moves, groups, in-house) open nothing and save nothing until
// their windows are there.

#include <memory>

#include "mainwindow/services/room_grid_windows.h"

namespace zento {

namespace keycards {
class TKey_Wizards;
class TKey_Writers;
}  // namespace keycards

class TStation_Room_Grid_Windows final : public TRoomGridWindowsService {
 public:
  // The wizards' remembered choices live in "Layouts.ini" of the program folder.
  TStation_Room_Grid_Windows(keycards::TKey_Writers& writers, const QString& layouts_ini);
  ~TStation_Room_Grid_Windows() override;

  keycards::TKey_Wizards& Key_Wizards() { return *wizards_; }

  bool Edit_Room(QWidget*, const QRect&, TRoom*, int, int) override { return false; }
  void Show_PLC_Settings(QWidget*, const QRect&, TRoom*) override {}
  void Show_Move_To_Room_Form(QWidget*, const QRect&, TRoom*, TPMS_Guest*) override {}
  void Show_Room_PMS_Custs_Form(QWidget*, const QRect&, TRoom*) override {}
  void Show_Sharing_Debug(int32_t, TRoom*) override {}
  bool Edit_Quarlen_Device(QWidget*, const QRect&, TRoom*) override { return false; }
  bool Edit_Automaton(QWidget*, const QRect&, TRoom*, int) override { return false; }
  bool Edit_Special_Device(QWidget*, const QRect&, TRoom*, int) override { return false; }
  void Show_Groups_Form(QWidget*, const QRect&) override {}
  void Show_Custs_In_Rooms() override {}
  void Show_Key_Read_Wizard() override;
  void Show_Key_Write_Wizard() override;

 private:
  std::unique_ptr<keycards::TKey_Wizards> wizards_;
};

}  // namespace zento

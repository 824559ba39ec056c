#pragma once
// TForm_FC_SRV_Settings: "Other FIAS Interfaces (technician only)", the list of the other
// FIAS interface programs the station feeds. Its memory table MEM_IFCs shows the live
// links; "Add IFC" makes a new interface with the smallest free number (while the
// interface database is open), "Edit IFC" (also Enter or a double click on a row) edits the
// selected one and its live link, "Delete IFC" deletes it after its question, "RI report"
// shows the fields it asked for, "RT" writes "rooms.txt". Every writing action checks the
// database first (form_fc_srv_settings_logic.h).
//
// The debug flag and level of the interfaces (memory only): the hidden sequence Alt+7,
// Alt+1, Alt+1 turns the flag on and shows the level box "D" (1..3); Alt+F12 turns it off
// and hides the box. Window managers often take Alt for themselves, so Ctrl+Shift does
// the same with the same keys. The key codes: Qt::Key_7 (0x37) and Qt::Key_1 (0x31),
// which with Shift held arrive as the layout makes them: Qt::Key_Ampersand (0x26) or
// Qt::Key_Slash (0x2f) for 7, Qt::Key_Exclam (0x21) for 1; and Qt::Key_F12 (0x0100003b).
// Escape without Shift closes the window.

#include <QRect>

#include <memory>

#include "components/data_source_logic.h"
#include "database/mem_data_set.h"
#include "pms/windows/form_fc_srv_settings_logic.h"
#include "pms/windows/pms_dialog.h"

namespace zento {

class TMyLabel;
class TMyRxSpinEdit;
class TRxDBGrid;
class TRxSpeedButton;

class TForm_FC_SRV_Settings : public TPms_Dialog {
 public:
  explicit TForm_FC_SRV_Settings(QWidget* parent = nullptr);
  ~TForm_FC_SRV_Settings() override;

  void Add_IFC_BtnClick();
  void Edit_IFC_BtnClick();
  void Delete_IFC_BtnClick();
  void RI_Report_BtnClick();
  void RT_BtnClick();
  void Close_BtnClick() { reject(); }

  TMemDataSet MEM_IFCs;
  TDataSource DataSource1;
  TRxDBGrid* RxDBGrid1 = nullptr;
  TRxSpeedButton* Add_IFC_Btn = nullptr;
  TRxSpeedButton* Edit_IFC_Btn = nullptr;
  TRxSpeedButton* Delete_IFC_Btn = nullptr;
  TRxSpeedButton* RI_Report_Btn = nullptr;
  TRxSpeedButton* RT_Btn = nullptr;
  TRxSpeedButton* Close_Btn = nullptr;
  TMyLabel* Debug_Level_Label = nullptr;
  TMyRxSpinEdit* Debug_Level_Edit = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;

 private:
  void Fill_MEM_IFCs();
  void Show_Debug_Box();
  // As wide as the grid's columns within the screen, ending at the last column that fits
  // whole, so that no column title shows cut at the window's edge.
  void Fit_Width_To_Columns();
  // The rectangle of the current row's first data cell, in this window's coordinates.
  QRect Current_Row_Rect() const;

  TFC_Debug_Keys debug_keys_;
};

// Makes the window, places it below or above rect of owner, shows it modally and frees it.
void Show_FC_Srv_Settings(QWidget* owner, const QRect& rect);

}  // namespace zento

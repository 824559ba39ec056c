#pragma once
// TForm_quarlen_setup: "Quarlen devices for FIAS communication", the modal setup of the
// reception's two card encoders A and B (the key writers 1 and 2): each one's ID and its
// transport (USB HID, USB, a network card encoder or none), the encoder IDs of the
// workstations, the default facilities of new keys and whether a card shown in the key
// card popup types its room number. What it decides and what Save stores are
// keycards/encoder_setup_logic.h's; the network encoder is picked through the device
// picker (mainwindow/services/device_picker.h).

#include <array>

#include "components/data_source_logic.h"
#include "components/form_base.h"
#include "database/mem_data_set.h"
#include "keycards/encoder_setup_logic.h"

namespace zento {
class TMyJvHTLabel;
class TMyLabel;
class TMyListBox;
class TMyRadioButton;
class TMyRxSpinEdit;
class TRxCheckListBox;
class TRxDBGrid;
class TRxSpeedButton;
class TmeiBlotter;
}  // namespace zento

class QGroupBox;

namespace zento::keycards {

class Tkey_writer;

class TForm_quarlen_setup : public TDialogBase {
 public:
  // The writers 1 and 2 (either may be missing).
  explicit TForm_quarlen_setup(const std::array<Tkey_writer*, 2>& writers, QWidget* parent = nullptr);
  ~TForm_quarlen_setup() override;

  // One encoder's controls (index 0 A, 1 B).
  struct TEncoder_Controls {
    QGroupBox* Box = nullptr;
    TMyRxSpinEdit* ID_Edit = nullptr;
    TMyRadioButton* Hid_Radio = nullptr;
    TMyRadioButton* USB_Radio = nullptr;
    TMyRadioButton* TCP_Radio = nullptr;
    TMyRadioButton* None_Radio = nullptr;
    TMyJvHTLabel* quarlen_label = nullptr;
    TRxSpeedButton* usb_quarlen_btn = nullptr;
    TRxSpeedButton* hid_quarlen_btn = nullptr;
    TRxSpeedButton* net_quarlen_btn = nullptr;
    TRxSpeedButton* Clear_device_btn = nullptr;
  };
  TEncoder_Controls Encoder[2];
  // The row of encoder A or B as the window holds it (its label's Tag is the selector).
  const TEncoder_Row& Row(int index) const { return rows_[index]; }

  TmeiBlotter* meiBlotter1 = nullptr;
  TMyLabel* Facilities_Label = nullptr;
  TRxCheckListBox* ProsbasiList = nullptr;
  TMyLabel* Inject_Label = nullptr;
  TMyListBox* Inject_Room_Number_Box = nullptr;
  TMyLabel* Terminals_Label = nullptr;
  // The workstations: ID (encoder ID), ONOMA ("Workstation Name"), IP (PC_IP, shown
  // dotted, empty for 0).
  TMemDataSet MEM_Terminals;
  TDataSource Terminals_Source;
  // The table's grid: a double click on a record edits its encoder ID.
  TRxDBGrid* Grid1 = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;

  // --- the events
  // A transport chosen for encoder A or B.
  void Choose_None(int index);
  void Choose_Local(int index, bool hid);
  void Choose_Network(int index);
  void ID_Changed(int index);
  // The workstation of the table's current record gets a new encoder ID
  // (Edit_Integer_Value at the rectangle of its cell).
  void Edit_Terminal_Id(const QRect& cell);
  // Save: the checks, then Save_Encoder_Setup; the window closes with OK once saved.
  void SaveBtnClick();

  // What Save would store now.
  TEncoder_Setup_Choices Choices();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void Build_Encoder(int index, const QString& title, QRect geometry);
  void Build_Terminals();
  void Show_Encoder_Row(int index);

  std::array<Tkey_writer*, 2> writers_;
  std::array<TEncoder_Row, 2> rows_{};
  bool showing_ = false;  // the controls are being set: their events change nothing
};

// Shows the window modally next to rect (in window's coordinates, left-aligned, below
// or above); true when it closed with Save.
bool Show_Quarlen_Setup(QWidget* window, const QRect& rect, const std::array<Tkey_writer*, 2>& writers);

}  // namespace zento::keycards

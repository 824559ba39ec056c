#pragma once
// The two device pages of the settings window: "Key Coding" pushes the hotel, maintainer,
// cleaner and master codes (or clears the customer keys) to the controllers and devices,
// "Room upgrade" loads a ".rom" file and has up to 50 controllers take it. Both share one
// device list, count the answers the connection threads post (1603, 1604) and name the
// devices that failed. Missing answers count as failed after 30 s (pushes) or 60 s
// (upgrades) of silence, so the window can always be closed again.

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "admin/windows/key_push_logic.h"
#include "components/cool_hint.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QWidget;

namespace zento {

class TMyJvHTLabel;
class TRom_Image_Holder;

struct TDevice_Pages_Hooks {
  TRom_Image_Holder* Rom = nullptr;
  std::function<bool()> Save_Hotel_Code;     // Tdm1::Save_Hotel_Code
  std::function<bool()> Save_Master_Settings;
  std::function<void(bool busy)> Set_Busy;   // Save and Close off while answers are awaited
  std::function<void()> Publish;             // the settings go to the workstations on closing
  std::function<void(const QString& text, const QString& caption)> Message;
  std::function<QString(const QString& folder)> Choose_File;  // empty: cancelled
  QString Layouts_Ini;
  QString Program_Folder;
};

class TSettings_Device_Pages : public QObject {
 public:
  // Builds the controls into the two pages' columns; the device list goes to the side of
  // the page shown (Show_On).
  TSettings_Device_Pages(TDevice_Pages_Hooks hooks, int language, QBoxLayout* key_column, QBoxLayout* upgrade_column,
                         QWidget* parent);

  void Show_On(QBoxLayout* side);
  void Fill_Device_List();
  void Rooms_cleaner_key_UpdClick(int tag);
  void Rooms_Upgrade_BtnClick();
  void Label12Click();
  void Load_Rom_File(const QString& file_name);
  void Xport_Answer(bool done, int32_t aa);           // 1603
  void Upgrade_Progress(bool ok, intptr_t value);     // 1604
  void GO_FOR_ENABLE_TimerTimer();
  bool Busy() const;

  std::array<QSpinBox*, 3> Hotel_Edits{};
  std::array<QSpinBox*, 8> Master_Edits{};
  QLabel* Hotel_Code_Label = nullptr;
  QLabel* Master_Code_Label = nullptr;
  std::array<QPushButton*, 6> Push_Buttons{};  // by tag 1..5; [0] unused
  TMyJvHTLabel* Label5 = nullptr;
  TMyJvHTLabel* Label7 = nullptr;
  QPlainTextEdit* MyMemo2 = nullptr;
  QPushButton* Label12 = nullptr;         // "Filename:", chooses the file like "..."
  TMyJvHTLabel* File_Label = nullptr;
  QPushButton* Choose_Rom_Btn = nullptr;  // "..."
  QPushButton* Rooms_Upgrade_Btn = nullptr;
  TMyJvHTLabel* Label13 = nullptr;
  TMyJvHTLabel* Upg_Process_Label = nullptr;
  QPlainTextEdit* MyMemo1 = nullptr;
  QWidget* Device_Panel = nullptr;
  QListWidget* Select_Rooms_Box = nullptr;
  QCheckBox* To_All_Check = nullptr;
  QPushButton* Invert_Selected = nullptr;
  TCoolHint2KControl Select_Balloon;  // the number of highlighted lines
  QLabel* Sel_Count_Label = nullptr;
  QTimer* GO_FOR_ENABLE_Timer = nullptr;
  QTimer* Push_Silence_Timer = nullptr;
  QTimer* Upgrade_Silence_Timer = nullptr;

 private:
  std::vector<TPush_Device> Devices() const;
  QString Name_Of(int32_t aa) const;
  int32_t Finished_Device() const;
  void Set_Room_Buttons(bool on);
  void Set_Upgrading(bool on);
  void Push_Finished();
  void Upgrade_Step();
  void Show_Push_Answers();
  void Show_Upgrade_Answers();
  void Refresh_Count();

  TDevice_Pages_Hooks hooks_;
  int language_ = 0;
  TAnswer_Count push_;
  TAnswer_Count upgrade_;
  int push_tag_ = 0;
  bool pushing_ = false;
  bool upgrading_ = false;
};

}  // namespace zento

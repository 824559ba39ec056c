#pragma once
// TForm_Pelatis_CS: the workstation's editor of one arrival customer of a group (name,
// persons, planned room, arrival and departure), sent to the station as request 27; the
// station's record 9 answers (message 1634). Opened by the groups window:
// New_Arrival_Cust_CS and Edit_Arrival_Cust_CS.

#include <QList>
#include <QRect>

#include "workstation/people/arrival_editor_cs.h"
#include "workstation/people/form_pelatis_cs_logic.h"

class QComboBox;

namespace zento::ws {

class TForm_Pelatis_CS final : public TArrival_Editor_CS {
 public:
  explicit TForm_Pelatis_CS(TArrival_Editor_Links links, QWidget* parent = nullptr);

  // New_Arrival_Cust_CS's and Edit_Arrival_Cust_CS's steps before the modal loop; false
  // (after the message) without a group.
  bool Prepare_New(int32_t group_aa, double departure, double arrival, const QString& group_name);
  bool Prepare_Edit(const TArrival_Cust_Req& cust, const QString& group_name);
  void Fill_Rooms_Combo();
  int32_t Selected_Room_AA() const;
  TCust_Editor_Values Values() const;
  void SaveBtnClick() override;

  TMyEdit* MyDBEdit1 = nullptr;      // name
  TMyEdit* MyDBEdit4 = nullptr;      // persons
  QComboBox* RoomsCombo = nullptr;
  QLabel* Label8 = nullptr;          // "Room": a click clears the choice
  QLabel* GroupName_Label = nullptr;
  TDateEdit* DBDateEdit1 = nullptr;
  TDateEdit* DBDateEdit2 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TArrival_Cust_Req cust_;
  TCust_Editor_Values opened_;
};

bool New_Arrival_Cust_CS(QWidget* parent, const QRect& rect, int32_t group_aa, double departure, double arrival,
                         const QString& group_name, const TArrival_Editor_Links& links);
bool Edit_Arrival_Cust_CS(QWidget* parent, const QRect& rect, const TArrival_Cust_Req& cust, const QString& group_name,
                          const TArrival_Editor_Links& links);

}  // namespace zento::ws

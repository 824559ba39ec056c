#pragma once
// TForm_Group: the workstation's editor of one arrival group (name, arrival and departure
// with their times), sent to the station as request 26; the station's record 8 answers
// (message 1634). Opened by the groups window: New_Group_CS and Edit_Group_CS.

#include <QRect>

#include "workstation/people/arrival_editor_cs.h"


namespace zento::ws {

class TForm_Group final : public TArrival_Editor_CS {
 public:
  explicit TForm_Group(TArrival_Editor_Links links, QWidget* parent = nullptr);

  // A new group: the times of the station's R_TIME and L_TIME, no dates.
  void Preset_New();
  // An edit of the group block.
  void Edit(const TArrival_Group_Req& group);
  TGroup_Editor_Values Values() const;
  void SaveBtnClick() override;

  TMyEdit* MyDBEdit1 = nullptr;      // name
  TDateEdit* DBDateEdit1 = nullptr;  // arrival date
  TTimeEdit* TimeEdit1 = nullptr;
  TDateEdit* DBDateEdit2 = nullptr;  // departure date
  TTimeEdit* TimeEdit2 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TArrival_Group_Req group_;
  TGroup_Editor_Values opened_;
};

bool New_Group_CS(QWidget* parent, const QRect& rect, const TArrival_Editor_Links& links);
bool Edit_Group_CS(QWidget* parent, const QRect& rect, const TArrival_Group_Req& group,
                   const TArrival_Editor_Links& links);

}  // namespace zento::ws

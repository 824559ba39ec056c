// The PMS customers box of the room window: the customers who share the room, one at a
// time, with the key slots their keys hold.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "core/language.h"
#include "roomwindows/room_keys_rules.h"
#include "workstation/roomwindow/form_a_room_cs.h"

namespace zento::ws {

// Creates the box hidden and with its customer labels empty. Show_Customer is what fills the name,
// dates, counter and id and picks the slot marks, so it has to run before the box is of any use.
QWidget* TForm_a_room_CS::Build_Customers_Box() {
  PMS_Cust_Panel = new QFrame(this);
  PMS_Cust_Panel->setObjectName(QStringLiteral("PMS_Cust_Panel"));
  static_cast<QFrame*>(PMS_Cust_Panel)->setFrameShape(QFrame::Box);
  // A child frame paints no background of its own by default, so the controls lying under the box
  // would show through it.
  PMS_Cust_Panel->setAutoFillBackground(true);
  auto* grid = new QGridLayout(PMS_Cust_Panel);
  auto* title = new QLabel(Text_Of_Language({"PMS Customers", "Πελάτες PMS", "PMS Gaeste"}, link_.Language), PMS_Cust_Panel);
  title->setObjectName(QStringLiteral("PMS_Cust_Title"));
  auto* close = new QPushButton(QStringLiteral("x"), PMS_Cust_Panel);
  close->setObjectName(QStringLiteral("PMS_Cust_Close"));
  connect(close, &QPushButton::clicked, PMS_Cust_Panel, &QWidget::hide);
  PMS_Cust_Name = new QLabel(PMS_Cust_Panel);
  PMS_Cust_Dates = new QLabel(PMS_Cust_Panel);
  PMS_Cust_Counter = new QLabel(PMS_Cust_Panel);
  PMS_Cust_Id = new QLabel(PMS_Cust_Panel);
  PMS_Prev_Btn = new QPushButton(QStringLiteral("<"), PMS_Cust_Panel);
  PMS_Next_Btn = new QPushButton(QStringLiteral(">"), PMS_Cust_Panel);
  // Both buttons hand over the neighbouring index unchecked and rely on Show_Customer to clamp it.
  connect(PMS_Prev_Btn, &QPushButton::clicked, this, [this] { Show_Customer(customer_ - 1); });
  connect(PMS_Next_Btn, &QPushButton::clicked, this, [this] { Show_Customer(customer_ + 1); });
  auto* marks = new QHBoxLayout;
  for (std::size_t i = 0; i < Slot_Marks.size(); ++i) {
    // The text is the slot number and the array index is one less: mark "1" sits at index 0, the
    // index that Show_Customer also uses for Key_Id.
    Slot_Marks[i] = new QLabel(QString::number(i + 1), PMS_Cust_Panel);
    Slot_Marks[i]->setStyleSheet(QStringLiteral("color: white; background: green; padding: 0 3px;"));
    marks->addWidget(Slot_Marks[i]);
  }
  grid->addWidget(title, 0, 0, 1, 2);
  grid->addWidget(close, 0, 2);
  grid->addWidget(PMS_Cust_Name, 1, 0, 1, 3);
  grid->addWidget(PMS_Cust_Dates, 2, 0, 1, 3);
  grid->addWidget(PMS_Prev_Btn, 3, 0);
  grid->addWidget(PMS_Cust_Counter, 3, 1, Qt::AlignCenter);
  grid->addWidget(PMS_Next_Btn, 3, 2);
  grid->addWidget(PMS_Cust_Id, 4, 0, 1, 3, Qt::AlignCenter);
  grid->addLayout(marks, 5, 0, 1, 3);
  PMS_Cust_Panel->setGeometry(384, 91, 260, 170);
  PMS_Cust_Panel->hide();
  return PMS_Cust_Panel;
}

// Takes any index and shows the nearest customer there is. A missing room, a missing sharers list
// and an empty list all end in the same blank state.
void TForm_a_room_CS::Show_Customer(int index) {
  const TSharers* sharers = room_ != nullptr && room_->pSharing ? room_->pSharing.get() : nullptr;
  const int count = sharers != nullptr ? static_cast<int>(sharers->size()) : 0;
  // The loop at the end only shows marks, so without this the slots of the previous customer would
  // stay lit.
  for (QLabel* mark : Slot_Marks) mark->hide();
  // This case has to leave before the clamp, whose upper bound would be -1, below its lower bound.
  if (count == 0) {
    customer_ = 0;
    PMS_Cust_Name->clear();
    PMS_Cust_Dates->clear();
    PMS_Cust_Id->clear();
    PMS_Cust_Counter->setText(Sharer_Counter_Text(0, 0));
    PMS_Prev_Btn->hide();
    PMS_Next_Btn->hide();
    return;
  }
  // With three customers, index 3 becomes 2 and -1 becomes 0. The clamped value is stored, so the
  // next step starts from the customer actually on show.
  customer_ = std::clamp(index, 0, count - 1);
  const TSharer& sharer = *(*sharers)[static_cast<std::size_t>(customer_)];
  PMS_Cust_Name->setText(sharer.NAME);
  PMS_Cust_Dates->setText(Sharer_Date_Text(sharer.Arrival) + QStringLiteral(" - ") + Sharer_Date_Text(sharer.Departure));
  PMS_Cust_Counter->setText(Sharer_Counter_Text(customer_, count));
  PMS_Cust_Id->setText(Sharer_Pms_Id_Text(sharer.PMS_AA));
  // With three customers, the first shows only ">", the second both buttons and the third only
  // "<"; a single customer shows neither.
  PMS_Prev_Btn->setVisible(customer_ > 0);
  PMS_Next_Btn->setVisible(customer_ < count - 1);
  // The slots whose key is one of the customer's.
  for (const int32_t key : sharer.Keys)
    for (std::size_t s = 0; s < Slot_Marks.size(); ++s)
      if (key != 0 && room_->Key_Id[s] == key) Slot_Marks[s]->show();
}

}  // namespace zento::ws

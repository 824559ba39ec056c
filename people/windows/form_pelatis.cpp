#include "people/windows/form_pelatis.h"

#include <QApplication>
#include <QKeyEvent>

#include "components/db_date_edit.h"
#include "components/msg_box.h"
#include "components/my_db_edit.h"
#include "components/my_label.h"
#include "components/rx_db_combo_box.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "database/data_module.h"
#include "database/query_data_set.h"
#include "database/services/message_box.h"

namespace zento {

std::atomic<WindowHandle> Cust_Editor_Handle{No_Window};

namespace {

constexpr int Pelatis_Width = 400;
constexpr int Pelatis_Label_Width = 104;

}  // namespace

TForm_Pelatis::TForm_Pelatis(QWidget* parent) : TArrival_Editor(parent, true, &Cust_Editor_Handle) {
  setObjectName(QStringLiteral("Form_Pelatis"));
  const TPelatis_Texts texts = Pelatis_Texts(language_);
  const auto label = [this](const char* name, const QString& caption, int y) {
    auto* made = new TMyLabel(this);
    made->setObjectName(QString::fromLatin1(name));
    made->SetCaption(caption);
    made->setGeometry(8, y, Pelatis_Label_Width, 24);
    made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    made->setWordWrap(true);
    return made;
  };
  const int field_x = 8 + Pelatis_Label_Width + 8;
  const int field_width = Pelatis_Width - field_x - 8;
  Mode_Label->setGeometry(8, 6, Pelatis_Width - 16, 26);
  Label_Group = label("Label_Group", QStringLiteral("Group"), 36);
  GroupName_Label = new TMyLabel(this);
  GroupName_Label->setObjectName(QStringLiteral("GroupName_Label"));
  GroupName_Label->setGeometry(field_x, 36, field_width, 24);
  QFont bold = GroupName_Label->font();
  bold.setBold(true);
  GroupName_Label->setFont(bold);
  // The name label reaches 4 pixels short of its edit, two lines high, centred on it.
  Label1 = label("Label1", texts.Name, 64);
  Label1->setGeometry(8, 60, field_x - 8 - 4, 32);
  DBEdit1 = new TMyDBEdit(this);
  DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
  DBEdit1->setGeometry(field_x, 64, field_width, 24);
  DBEdit1->SetCharCase(ecUpperCase);
  DBEdit1->SetCharsToReject(Arrival_Name_Refused_Chars());
  DBEdit1->SetMaxLength(30);
  DBEdit1->SetDataSource(&source_);
  DBEdit1->SetDataField(QStringLiteral("ONOMA"));
  Center_Vert_On(Label1, DBEdit1);
  Label2 = label("Label2", texts.Persons, 96);
  DBEdit2 = new TMyDBEdit(this);
  DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
  DBEdit2->setGeometry(field_x, 96, 40, 24);
  DBEdit2->SetMaxLength(1);
  DBEdit2->SetCharsToAccept(QStringLiteral("123456789"));
  DBEdit2->SetDataSource(&source_);
  DBEdit2->SetDataField(QStringLiteral("ATOMA"));
  Room_Label = label("Room_Label", texts.Room, 128);
  Room_Label->setToolTip(texts.Room_Hint);
  Room_Label->OnClick = [this](QObject*) { Room_LabelClick(); };
  RoomsCombo = new TRxDBComboBox(this);
  RoomsCombo->setObjectName(QStringLiteral("RoomsCombo"));
  RoomsCombo->setGeometry(field_x, 128, 130, 24);
  RoomsCombo->SetEnableValues(true);
  RoomsCombo->SetDataSource(&source_);
  RoomsCombo->SetDataField(QStringLiteral("ROOM_AA"));
  const auto date = [&](const char* label_name, const QString& caption, const char* name, const char* field, int y) {
    label(label_name, caption, y);
    auto* edit = new TDBDateEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(field_x, y, 130, 24);
    edit->SetDataSource(&source_);
    edit->SetDataField(QString::fromLatin1(field));
    return edit;
  };
  DBDateEdit1 = date("Label4", texts.Arrival, "DBDateEdit1", "HMERA_IN", 160);
  DBDateEdit1->SetEnterAsTab(true);
  Label4 = findChild<TMyLabel*>(QStringLiteral("Label4"));
  DBDateEdit2 = date("Label5", texts.Departure, "DBDateEdit2", "HMERA_OUT", 192);
  Label5 = findChild<TMyLabel*>(QStringLiteral("Label5"));
  SaveBtn->setGeometry(8, 230, 170, 30);
  CloseBtn->setGeometry(Pelatis_Width - 8 - 170, 230, 170, 30);
  setFixedSize(Pelatis_Width, 268);
  focus_connection_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Focus_Changed(now); });
}

TForm_Pelatis::~TForm_Pelatis() {
  // The window hides as it goes: no caption changes then.
  disconnect(focus_connection_);
}

void TForm_Pelatis::Setup_Data_Set(TQueryDataSet& data_set, int32_t aa) { dm1->Setup_Arrival_Cust_Data_Set(data_set, aa); }

bool TForm_Pelatis::Read_Group(int32_t group_aa) {
  QString name;
  group_found_ = dm1->Read_Arrival_Group_Name(group_aa, name);
  group_aa_ = group_aa;
  GroupName_Label->SetCaption(Pelatis_Group_Label(group_found_, name, language_));
  return group_found_;
}

void TForm_Pelatis::Fill_Rooms_Combo(int32_t group_aa, int32_t edited_cust_aa) {
  std::vector<TGroup_Room_Taken> taken;
  for (const Tdm1::TGroup_Room_Given& row : dm1->Read_Group_Rooms_Given(group_aa))
    taken.push_back({row.AA, row.ROOM_AA});
  std::vector<TGroup_Room_Facts> rooms;
  {
    TRoomList::ListGuard guard(Rooms_List);
    for (TRoom* room : Rooms_List.RawList()) {
      TGroup_Room_Facts facts;
      facts.AA = room->AA;
      facts.Xport_Type = room->XPORT_TYPE;
      facts.Number = room->ROOM_NAME;
      facts.Text = Get_Room_Number_Str(room);
      if (Is_Twin_Room(room)) {
        const TRoom* twin = Twin_Of(room);
        facts.Has_Twin = twin != nullptr;
        facts.Twin_AA = twin ? twin->AA : 0;
        facts.Twin_Text = Get_Room_Number_Str(twin);
      }
      rooms.push_back(facts);
    }
  }
  room_items_ = Group_Room_Items(rooms, taken, edited_cust_aa);
  QStringList texts, values;
  for (const TGroup_Room_Item& item : room_items_) {
    texts << item.Text;
    values << QString::number(item.Room_AA);
  }
  RoomsCombo->SetItems(texts);
  RoomsCombo->SetValues(values);
}

bool TForm_Pelatis::Open_Customer(int32_t cust_aa, int32_t group_aa) {
  Fill_Rooms_Combo(group_aa, cust_aa);
  if (cust_aa < 0 || !Open_Row(cust_aa)) return false;
  Read_Group(Data_Set()->FieldByName(QStringLiteral("GROUP_AA"))->AsInteger());
  Reset_Form_Modified(this);
  return true;
}

bool TForm_Pelatis::Open_New_Customer(int32_t group_aa, const QString& field_name, std::optional<TDateTime> arrival,
                                      std::optional<TDateTime> departure) {
  if (!Read_Group(group_aa)) return false;
  Fill_Rooms_Combo(group_aa, 0);
  if (!Open_Row(-1)) return false;
  if (TField* field = Data_Set()->FindField(field_name)) field->SetAsInteger(group_aa);
  if (arrival) Data_Set()->FieldByName(QStringLiteral("HMERA_IN"))->SetAsDateTime(*arrival);
  if (departure) Data_Set()->FieldByName(QStringLiteral("HMERA_OUT"))->SetAsDateTime(*departure);
  Reset_Form_Modified(this);
  return true;
}

void TForm_Pelatis::Room_LabelClick() {
  TQueryDataSet* rows = Data_Set();
  if (!rows || rows->ReadOnly) return;
  Start_Edit();
  if (rows->State() == TDataSetState::dsBrowse) return;  // the row is held elsewhere
  rows->FieldByName(QStringLiteral("ROOM_AA"))->Clear();
  RoomsCombo->ShowFocusShape(true);
}

void TForm_Pelatis::Focus_Changed(QWidget* now) {
  SaveBtn->SetCaption(Arrival_Editor_Save_Caption(now == DBDateEdit2, true, language_));
}

void TForm_Pelatis::Texts_To_Hints() {
  DBEdit1->setToolTip(DBEdit1->text());
  DBEdit2->setToolTip(DBEdit2->text());
  RoomsCombo->setToolTip(RoomsCombo->currentText());
}

TGroup_Input_Fault TForm_Pelatis::Check_Input(QWidget*& focus) {
  TQueryDataSet& rows = *Data_Set();
  rows.UpdateRecord();
  TField* arrival = rows.FieldByName(QStringLiteral("HMERA_IN"));
  TField* departure = rows.FieldByName(QStringLiteral("HMERA_OUT"));
  TGroup_Input input;
  input.Name = rows.FieldByName(QStringLiteral("ONOMA"))->AsString();
  input.Has_Persons = !rows.FieldByName(QStringLiteral("ATOMA"))->IsNull();
  input.Has_Arrival = !arrival->IsNull();
  input.Arrival = arrival->AsDateTime();
  input.Has_Departure = !departure->IsNull();
  input.Departure = departure->AsDateTime();
  const TGroup_Input_Fault fault = Check_Cust_Input(input);
  if (departure->IsNull() && input.Has_Departure && rows.State() != TDataSetState::dsBrowse)
    departure->SetAsDateTime(input.Departure);
  switch (fault) {
    case TGroup_Input_Fault::No_Name: focus = DBEdit1; break;
    case TGroup_Input_Fault::No_Persons: focus = DBEdit2; break;
    case TGroup_Input_Fault::No_Arrival:
    case TGroup_Input_Fault::Arrival_Later: focus = DBDateEdit1; break;
    default: break;
  }
  return fault;
}

void TForm_Pelatis::Before_Post() {
  TQueryDataSet& rows = *Data_Set();
  TField* persons = rows.FieldByName(QStringLiteral("ATOMA"));
  persons->SetAsInteger(Stored_Persons(persons->IsNull() ? 0 : persons->AsInteger()));
  TField* aa = rows.FieldByName(QStringLiteral("AA"));
  if (aa->IsNull()) aa->SetAsInteger(dm1->Next_Arrival_Cust_AA());
  TField* pms = rows.FieldByName(QStringLiteral("PMS_AA"));
  if (pms->IsNull()) pms->SetAsInteger(0);
}

bool TForm_Pelatis::Form_Key(QKeyEvent* key) {
  if (QApplication::focusWidget() == DBDateEdit2 && key->modifiers() == Qt::NoModifier &&
      (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    SaveBtnClick();
    return true;
  }
  return TArrival_Editor::Form_Key(key);
}

int Show_Customer_Editor(QWidget* owner, const QRect& rect, int32_t cust_aa, const QString& focus_field,
                         int32_t group_aa) {
  if (!dm1 || !DB_INIT.load()) return 0;
  const int language = Active_Language();
  if (group_aa < 0) {
    Msg_Box(Pelatis_Texts(language).Group_Not_Given, Group_Editor_Texts(language).Error_Caption, Msg_Icon_Error);
    return 0;
  }
  TForm_Pelatis form(owner);
  if (!form.Open_Customer(cust_aa, group_aa)) {
    const TGroup_Editor_Texts texts = Group_Editor_Texts(language);
    Msg_Box(texts.Not_Found, texts.Error_Caption, Msg_Icon_Error);
    return 2;
  }
  form.Place_At(owner, rect, 0, 0);
  if (!focus_field.isEmpty()) Focus_Field_Control(&form, focus_field);
  if (!form.Group_Found()) {
    // Only viewed: nothing it shows is saved.
    form.Data_Set()->ReadOnly = true;
    form.exec();
    return 0;
  }
  return form.exec() == QDialog::Accepted ? 1 : 0;
}

bool Show_New_Customer_Editor(QWidget* owner, const QRect& rect, const QString& field_name, const QString& text,
                              std::optional<TDateTime> arrival, std::optional<TDateTime> departure,
                              int32_t& new_cust_aa) {
  if (!dm1 || !DB_INIT.load()) return false;
  const int language = Active_Language();
  bool number = false;
  const int32_t group_aa = text.toInt(&number);
  TForm_Pelatis form(owner);
  if (!form.Open_New_Customer(number ? group_aa : 0, field_name, arrival, departure)) {
    if (!form.Group_Found())
      Msg_Box(Pelatis_Texts(language).Group_Not_Found, Group_Editor_Texts(language).Error_Caption, Msg_Icon_Error);
    return false;
  }
  if (field_name.isEmpty()) {
    Msg_Box(Pelatis_Texts(language).Group_Not_Given, Group_Editor_Texts(language).Error_Caption, Msg_Icon_Error);
    return false;
  }
  form.Place_At(owner, rect, 0, 1);
  if (form.exec() != QDialog::Accepted) return false;
  new_cust_aa = form.Saved_AA();
  return true;
}

}  // namespace zento

// The reception's encoder setup window on the offscreen platform: the rows it opens with,
// the transport choices through its radios and the device picker, the ID checks and the
// lost database as message boxes that keep it open, and a workstation's encoder ID
// through the integer dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

#include "components/color_logic.h"
#include "components/my_custom_list_box.h"
#include "components/my_jv_ht_label.h"
#include "components/my_label.h"
#include "components/my_radio_button.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_check_list_box.h"
#include "components/rx_db_grid.h"
#include "core/guests/terminals.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "keycards/key_card_logic.h"
#include "keycards/key_writers.h"
#include "keycards/windows/form_change_int.h"
#include "keycards/windows/form_quarlen_setup.h"
#include "testkit/fakes/fake_device_picker.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/colour_contrast.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento::keycards {
namespace {

// The AA given to the encoder room and expected back as a row's selector. It must differ from 0,
// which the rows use for a local encoder, and from -1, which they use for no device.
constexpr int32_t Network_Encoder_AA = 44;

// Each test starts from the same setup: encoder A has ID 1 on HID, encoder B has ID 2 on USB, and
// one workstation has ID 4. The lists and settings are global, so they are reset on both sides of
// a test; otherwise one test's rooms or workstations would show up in the next.
class EncoderSetupWindowTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Reset_Key_Card_Inject();
    // Bits 0 and 5 give the mask 33; the opening test expects exactly the access items 0 and 5 to
    // be ticked from it.
    Settings.DEF_PROSBA = 1 << 0 | 1 << 5;
    auto* terminal = new TTerminal_Rec;
    terminal->PC_IP = 0xC0A8000Au;
    terminal->ONOMA = QStringLiteral("Reception 2");
    terminal->QUARLEN_ID = 4;
    Terminals_List.Add(terminal);
    writers_ = std::make_unique<TKey_Writers>();
    // Both writers get selector 0, so only the HID flag tells A's transport from B's.
    Configure(0, 1, 0, true);
    Configure(1, 2, 0, false);
  }
  void TearDown() override {
    // The window was built on raw pointers to the writers, so it goes before them, and both go
    // before the global lists are freed.
    form_.reset();
    writers_.reset();
    Free_Global_Lists();
    Reset_Key_Card_Inject();
    Reset_Settings();
  }
  // The index counts from 0 like the window's rows, while Writer counts from 1, so index 1
  // configures Writer(2), encoder B.
  void Configure(int index, int32_t id, int32_t selector, bool hid) {
    writers_->Writer(index + 1)->Set_Device(id, selector);
    writers_->Writer(index + 1)->Set_Hid(hid);
  }
  // Calling it again builds the new window before the assignment destroys the old one, so a
  // reference from an earlier call is dangling afterwards. Writers and lists have to be set up
  // before the call.
  TForm_quarlen_setup& Open() {
    form_ = std::make_unique<TForm_quarlen_setup>(
        std::array<Tkey_writer*, 2>{writers_->Writer(1), writers_->Writer(2)});
    form_->show();
    return *form_;
  }
  // The same record goes into both lists. Its AA becomes the row's selector and its ROOM_NAME, 3,
  // is the number the row's label ends with.
  static TRoom* Add_Network_Encoder() {
    TRoom* encoder = New_Room_Rec();
    encoder->AA = Network_Encoder_AA;
    encoder->ROOM_NAME = 3;
    encoder->XPORT_TYPE = 1;
    Rooms_List.Add(encoder);
    Devices_List.Add(encoder);
    return encoder;
  }
  // The label's text without its markup.
  static QString Shown(const TForm_quarlen_setup::TEncoder_Controls& c) {
    return QString(c.quarlen_label->Caption()).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  }
  // Returns the first checked radio. The question mark keeps a row with no radio checked apart
  // from one whose None radio is checked, so a comparison with "None" cannot pass by accident.
  static QString Radio(const TForm_quarlen_setup::TEncoder_Controls& c) {
    if (c.Hid_Radio->Checked()) return QStringLiteral("HID");
    if (c.USB_Radio->Checked()) return QStringLiteral("USB");
    if (c.TCP_Radio->Checked()) return QStringLiteral("TCP");
    return c.None_Radio->Checked() ? QStringLiteral("None") : QStringLiteral("?");
  }

  std::unique_ptr<TKey_Writers> writers_;
  std::unique_ptr<TForm_quarlen_setup> form_;
  testkit::ScopedFakeDevicePicker picker_;
  testkit::ScopedFakeDialogs dialogs_;
  testkit::ScopedFakeMessageBox message_boxes_;
};

TEST_F(EncoderSetupWindowTest, OpensWithTheWritersTheWorkstationsAndTheDefaults) {
  Key_Card_Inject = false;
  TForm_quarlen_setup& form = Open();
  EXPECT_EQ(form.windowTitle(), u"Quarlen devices for FIAS communication");
  EXPECT_EQ(form.Encoder[0].ID_Edit->AsInteger(), 1);
  EXPECT_EQ(Shown(form.Encoder[0]), u"HID Quarlen");
  EXPECT_EQ(Radio(form.Encoder[0]), u"HID");
  EXPECT_EQ(Shown(form.Encoder[1]), u"USB Quarlen");
  EXPECT_EQ(Radio(form.Encoder[1]), u"USB");
  EXPECT_EQ(form.Inject_Room_Number_Box->ItemIndex(), 0);
  EXPECT_EQ(form.Inject_Room_Number_Box->Items(), (QStringList{"NO", "YES"}));
  ASSERT_EQ(form.ProsbasiList->count(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(form.ProsbasiList->Checked(i), i == 0 || i == 5) << i;
  ASSERT_EQ(form.MEM_Terminals.RecordCount(), 1);
  EXPECT_EQ(form.MEM_Terminals.FieldByName(QStringLiteral("ID"))->AsInteger(), 4);
  EXPECT_EQ(form.MEM_Terminals.FieldByName(QStringLiteral("ONOMA"))->AsString(), u"Reception 2");
  EXPECT_EQ(form.MEM_Terminals.FieldByName(QStringLiteral("IP"))->DisplayText(), u"192.168.0.10");
  const TEncoder_Setup_Choices choices = form.Choices();
  // A row reads as ID, selector, HID flag: encoder A is ID 1, local encoder, over HID.
  EXPECT_EQ(choices.rows[0], (TEncoder_Row{1, 0, true}));
  EXPECT_EQ(choices.terminals, (QList<TTerminal_Encoder_Id>{{0xC0A8000Au, QStringLiteral("Reception 2"), 4}}));
  EXPECT_FALSE(choices.inject);
}

// The workstations' grid gets no colours from its window: its titles take a colour that
// reads clearly on the grid's grey title row.
TEST_F(EncoderSetupWindowTest, TheWorkstationsGridTitlesReadClearly) {
  TForm_quarlen_setup& form = Open();
  // 4.5 to 1 is the WCAG AA minimum contrast for text of normal size.
  EXPECT_GE(testkit::Contrast_Ratio(To_QColor(form.Grid1->TitleFontColor()), To_QColor(form.Grid1->FixedColor())),
            4.5);
}

TEST_F(EncoderSetupWindowTest, TransportChoices) {
  TRoom* encoder = Add_Network_Encoder();
  TForm_quarlen_setup& form = Open();
  // HID for B while A is HID: A has no device then.
  form.Encoder[1].Hid_Radio->click();
  EXPECT_EQ(form.Row(1), (TEncoder_Row{2, 0, true}));
  // Only one row can hold the local HID encoder: B's click takes it, and A falls to selector -1
  // instead of switching to USB.
  EXPECT_EQ(form.Row(0).selector, -1);
  EXPECT_EQ(Radio(form.Encoder[0]), u"None");
  EXPECT_EQ(Shown(form.Encoder[0]), u"** NONE **");
  // USB for A beside B's HID.
  form.Encoder[0].USB_Radio->click();
  EXPECT_EQ(form.Row(0), (TEncoder_Row{1, 0, false}));
  EXPECT_EQ(form.Row(1), (TEncoder_Row{2, 0, true}));

  // The network encoder picked at the network button (kind 1), then a pick cancelled.
  picker_.fake.pick_aa = Network_Encoder_AA;
  form.Encoder[1].TCP_Radio->click();
  EXPECT_EQ(picker_.fake.asked_kind, 1);
  EXPECT_EQ(picker_.fake.calls(), QStringList{"Select_Debug_Device(0)"});
  // The picked AA, 44, replaces selector 0 and the HID flag is cleared; B keeps its ID 2.
  EXPECT_EQ(form.Row(1), (TEncoder_Row{2, Network_Encoder_AA, false}));
  EXPECT_EQ(Radio(form.Encoder[1]), u"TCP");
  EXPECT_TRUE(Shown(form.Encoder[1]).endsWith(QStringLiteral(" 3"))) << Shown(form.Encoder[1]).toStdString();
  picker_.fake.pick_aa = -1;
  form.Encoder[0].TCP_Radio->click();
  // A was on USB with selector 0. A cancelled pick does not bring that back: the row ends with no
  // device.
  EXPECT_EQ(form.Row(0).selector, -1);
  EXPECT_EQ(Radio(form.Encoder[0]), u"None");

  // An ID of 0 leaves the row without a device; the row keeps it no more.
  form.Encoder[1].ID_Edit->SetAsInteger(0);
  // B held the network encoder 44 until here; the ID of 0 drops that selector to -1 as well.
  EXPECT_EQ(form.Row(1), (TEncoder_Row{0, -1, false}));
  EXPECT_EQ(Shown(form.Encoder[1]), u"** NONE **");
  (void)encoder;
}

TEST_F(EncoderSetupWindowTest, AnEncoderThatWasDeletedKeepsItsAA) {
  // The writer names AA 44 but no room with that AA is in the lists. The radio shows None, yet the
  // selector stays 44, so the row still differs from one without a device, whose selector is -1.
  Configure(1, 2, Network_Encoder_AA, false);
  TForm_quarlen_setup& form = Open();
  EXPECT_EQ(Shown(form.Encoder[1]), u"** NOT FOUND **");
  EXPECT_EQ(Radio(form.Encoder[1]), u"None");
  EXPECT_EQ(form.Row(1).selector, Network_Encoder_AA);
  // Another transport drops it.
  form.Encoder[1].USB_Radio->click();
  EXPECT_EQ(form.Row(1), (TEncoder_Row{2, 0, false}));
}

TEST_F(EncoderSetupWindowTest, RefusedSavesKeepTheWindowOpen) {
  testkit::TemplateDataModule database;
  QString why;
  ASSERT_TRUE(database.start(&why)) << why.toStdString();
  // b_id is typed into B while A keeps ID 1 and the workstation ID 4. So 1 collides with A, 4 with
  // the workstation, and 3 is free, which lets the last case get past the ID checks to the
  // connection check.
  struct Case {
    const char* name;
    int b_id;
    bool connected;
    const char* text;
    const char* caption;
  };
  const Case cases[] = {
      {"equal IDs", 1, true, "Πρέπει να δηλώσετε διαφορετικά ID.", "ΛΑΘΟΣ"},
      {"the ID of a workstation", 4, true, "Το QUARLEN B έχει ίδιο ID με κάποιο τερματικό.", "ΛΑΘΟΣ"},
      {"the database lost", 3, false, "Database connection lost.\rPlease try later.", "DATABASE ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window for each case, read again from the writers, so the ID refused in one case
    // does not carry over into the next.
    TForm_quarlen_setup& form = Open();
    form.Encoder[1].ID_Edit->SetAsInteger(c.b_id);
    // Cleared after the ID is typed, so the single box expected below can only come from the save.
    dialogs_.fake.clear();
    DB_INIT = c.connected;
    form.SaveBtnClick();
    // Put back before the assertions: a failing ASSERT leaves the test at once and would otherwise
    // leave the global flag off.
    DB_INIT = true;
    const QStringList boxes = dialogs_.fake.calls();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QString::fromUtf8(c.text))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QString::fromUtf8(c.caption))) << boxes[0].toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    // The writer still has the ID 2 from SetUp and not the one typed into the window.
    EXPECT_EQ(writers_->Writer(2)->Logic().Encoder().number, 2) << "nothing was saved";
  }
  // The database is local to this test and ends before TearDown runs, so the window and the
  // writers are released here while it still exists.
  form_.reset();
  writers_.reset();
}

TEST_F(EncoderSetupWindowTest, ADoubleClickOnAWorkstationEditsItsEncoderId) {
  auto* second = new TTerminal_Rec;
  second->PC_IP = 0xC0A8000Bu;
  second->ONOMA = QStringLiteral("Reception 3");
  second->QUARLEN_ID = 5;
  Terminals_List.Add(second);
  TForm_quarlen_setup& form = Open();
  ASSERT_TRUE(form.Grid1 != nullptr);
  // ids_after holds both workstations' IDs after the case, and the cases build on each other: 4
  // and 5 become 4 and 7, the -5 changes nothing, the repeated 7 changes nothing, then 12 gives 12
  // and 7.
  struct Case {
    int row;  // grid row (0 is the titles)
    const char* typed;
    int ids_after[2];
  };
  // A new value, one below the bounds (0..99), the same value, a click on the titles.
  const Case cases[] = {{2, "7", {4, 7}}, {1, "-5", {4, 7}}, {2, "7", {4, 7}}, {1, "12", {12, 7}}, {0, nullptr, {12, 7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // A click in the grid takes the focus of an active window (again once the dialog closed).
    ASSERT_TRUE(testkit::Show_Active(&form));
    const QRect cell = form.Grid1->CellRect(1, c.row);
    const QPoint cell_left = form.Grid1->viewport()->mapToGlobal(cell.topLeft());
    bool opened = false;
    // Queued before the double click because the dialog is modal and the click does not return
    // until it closes. The timer fires inside the dialog's own event loop, types the value and
    // presses OK.
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TForm_Change_int*>(QApplication::activeModalWidget());
      // On the titles no dialog opens, so the timer finds no modal window and leaves opened false.
      if (dialog == nullptr) return;
      opened = true;
      EXPECT_EQ(dialog->x(), cell_left.x()) << "left-aligned with the cell";
      dialog->Value_Edit->setText(QString::fromLatin1(c.typed));
      dialog->OkBtnClick();
    });
    // The first press of a double click selects the row, the second opens the dialog.
    QTest::mouseClick(form.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(form.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(opened, c.typed != nullptr);
    // The lambda refers to this pass's locals, so it has to run before the pass ends.
    QCoreApplication::processEvents();  // a timer left over from the titles' click
    const QList<TTerminal_Encoder_Id> terminals = form.Choices().terminals;
    ASSERT_EQ(terminals.size(), 2);
    EXPECT_EQ(terminals[0].id, c.ids_after[0]);
    EXPECT_EQ(terminals[1].id, c.ids_after[1]);
  }
}

TEST_F(EncoderSetupWindowTest, TheIntegerDialogStartsWithATypedCharacter) {
  TForm_Change_int plain(42, QString(), 2, 99, 0);
  EXPECT_EQ(plain.Old_Value_Label->Caption(), u"42");
  EXPECT_EQ(plain.Old_Label->Caption(), u"Old:");
  EXPECT_EQ(plain.Value_Edit->maxLength(), 2);
  plain.show();
  EXPECT_EQ(plain.Value_Edit->selectedText(), u"42");
  // The third to fifth arguments are the longest input and the bounds 99 and 0; the format "#%1"
  // turns the old value 42 into "#42".
  TForm_Change_int typed(42, QStringLiteral("#%1"), 2, 99, 0, QStringLiteral("5"));
  EXPECT_EQ(typed.Old_Value_Label->Caption(), u"#42");
  typed.show();
  EXPECT_EQ(typed.Value_Edit->text(), u"5");
  // With nothing selected, the next digit is added after the typed 5; in the plain dialog the
  // selected 42 would be replaced.
  EXPECT_FALSE(typed.Value_Edit->hasSelectedText());
  typed.OkBtnClick();
  EXPECT_EQ(typed.New_Value(), 5);
}

}  // namespace
}  // namespace zento::keycards

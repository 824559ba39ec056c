// The key wizards' windows on key writers whose encoder answers as the test says: the
// pages reach the widgets, the buttons reach the wizards, and a wizard waiting for the
// encoder cannot be closed.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "components/my_jv_ht_label.h"
#include "core/events/language.h"
#include "core/keys/key_kind_names.h"
#include "core/rooms/room_list.h"
#include "keycards/key_bytes_station.h"
#include "keycards/tests/key_writer_fixture.h"
#include "keycards/wizards/form_key_read.h"
#include "keycards/wizards/form_key_write.h"
#include "mainwindow/views/grid_images.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento::keycards {
namespace {

class KeyWizardWindowsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Reset_Key_Kind_Names();
    Language_Index = 0;
    Settings.HOTEL = {0x11, 0x22, 0x33};
    Settings.DEF_PROSBA = 0x023;
    TRoom* room = New_Room_Rec();
    room->AA = 7;
    room->ROOM_NAME = 101;
    room->TITLE = QStringLiteral("101");
    Rooms_List.Add(room);
    port.connected_rooms << 7;
    none.encoder_check = -3;
    ini = dir.filePath(QStringLiteral("Layouts.ini"));
  }
  void TearDown() override {
    Free_Global_Lists();
    Reset_Settings();
  }
  static void Deliver() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  QTemporaryDir dir;
  QString ini;
  testkit::ScopedFakeMessageBox boxes;
  testkit::ScopedFake<testkit::FakeDataModule, TDataModuleService> data_module;
  TestKeyWriterPort port, none;
  TKey_Writer_Logic writer{port, TEncoder_Config{1, 0, false}};
  TKey_Writer_Logic unused{none, TEncoder_Config{-1, -1, false}};
};

TEST_F(KeyWizardWindowsTest, ReadWizardWindow) {
  Get_Room_By_AA(7)->Slot(1).KEY = 5001;  // the card below is room 101's first key
  TForm_key_read form(ini);
  form.Logic().Writers = {&writer, &unused};
  form.Logic().Prepare();
  form.show();
  EXPECT_EQ(form.windowTitle(), u"QUARLEN read key");
  EXPECT_EQ(form.Bima_Label->text(), u"1");
  EXPECT_EQ(Key_Read_Wizard_Window.load(), form.Logic().handle());

  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  EXPECT_EQ(form.Bima_Label->text(), u"2");
  EXPECT_FALSE(form.Close_Btn->isEnabled());
  EXPECT_TRUE(form.Bar32->isVisible());
  EXPECT_FALSE(form.SelectBox->isVisible());
  QTest::keyClick(&form, Qt::Key_Escape);
  form.close();
  EXPECT_TRUE(form.isVisible());  // waiting for the encoder

  TPacketo echo;
  echo.Set_Byte(Pos_X, Encoder_Read_Command);
  SendMessage(form.Logic().handle(), WM_QUARLEN_ANSWER, reinterpret_cast<uintptr_t>(&echo), 0);
  TPacketo card;
  Put_Key_Bytes(card, Compose_Key_Bytes({0, 5001, 0, 2, 0x023}));
  card.Set_Byte(Pos_X, 'm');
  SendMessage(form.Logic().handle(), WM_QUARLEN_OK, reinterpret_cast<uintptr_t>(&card), 0);
  EXPECT_EQ(form.Bima_Label->text(), u"4");
  EXPECT_TRUE(form.Label1->Caption().contains(u"KEY 1"));
  EXPECT_EQ(form.Label5->text(), u"5001");
  EXPECT_EQ(form.Next_Btn->text(), u"Repeat");
  EXPECT_TRUE(form.Close_Btn->isEnabled());
  EXPECT_FALSE(form.Back_Btn->isVisible());
  EXPECT_TRUE(form.Paroxes_Img->isVisible());

  QTest::mouseClick(form.Close_Btn, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Key_Read_Wizard_Window.load(), No_Window);
  EXPECT_FALSE(writer.Is_Busy());
  EXPECT_TRUE(QSettings(ini, QSettings::IniFormat).contains(QStringLiteral("QUARLEN/SELECT_BOX_ITEM_INDEX")));
}

// Plain mode through the widgets: the kind radio, the room and persons, the ticked
// facilities, the write and the written card.
TEST_F(KeyWizardWindowsTest, WriteWizardWindow) {
  TForm_key_write form(ini);
  TKey_Write_Wizard_Logic& wizard = form.Logic();
  wizard.Writers = {&writer, &unused};
  wizard.Is_Allowed = [](int) { return true; };
  wizard.Prepare_Plain();
  form.show();
  EXPECT_EQ(form.windowTitle(), wizard.Texts().caption);
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  ASSERT_EQ(form.Bima_Label->text(), u"100");
  EXPECT_TRUE(form.Radios[0]->isVisible());
  EXPECT_EQ(form.Radios[11]->text(), u"Εmergency Key");
  EXPECT_FALSE(form.Back_Btn->isVisible());
  QTest::mouseClick(form.Radios[0], Qt::LeftButton);
  EXPECT_EQ(wizard.Key_Kind(), 0);
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  ASSERT_EQ(form.Bima_Label->text(), u"150");
  EXPECT_FALSE(form.Radios[0]->isVisible());
  ASSERT_TRUE(form.Select_Room_Box->isVisible());
  EXPECT_EQ(form.Select_Room_Box->itemText(0), u"101");
  form.Select_Room_Box->setCurrentIndex(-1);
  form.Select_Room_Box->setCurrentIndex(0);
  form.AtomaEdit->setValue(3);
  EXPECT_EQ(wizard.Persons(), 3);
  EXPECT_TRUE(form.Image_Key[0]->isVisible());
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  ASSERT_EQ(form.Bima_Label->text(), u"111");
  ASSERT_EQ(form.ProsbasiList->count(), Access_Item_Count);
  EXPECT_EQ(form.ProsbasiList->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(form.ProsbasiList->item(2)->checkState(), Qt::Unchecked);
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  ASSERT_EQ(form.Bima_Label->text(), u"199");
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  EXPECT_TRUE(writer.Is_Busy());
  EXPECT_FALSE(form.Close_Btn->isEnabled());
  form.close();
  EXPECT_TRUE(form.isVisible());  // waiting for the encoder

  writer.Timer_Tick();
  writer.Timer_Tick();
  Deliver();
  TPacketo echo;
  echo.Assign(port.sent.last());
  writer.On_Quarlen_Answer(&echo, 0);
  TPacketo ok;
  ok.Assign(port.sent.last());
  ok.Set_Byte(Pos_X, 'o');
  writer.On_Quarlen_Ok(&ok, 0);
  writer.On_Xport_Answer(1, 7);
  Deliver();
  EXPECT_TRUE(form.Label1->Caption().startsWith(u"<b><u>Writing complete.</b></u>"));
  EXPECT_TRUE(form.Label1->Caption().contains(u"Customers of room: <b>3</b>"));
  EXPECT_EQ(form.Next_Btn->text(), u"New >");

  QTest::mouseClick(form.Close_Btn, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Key_Write_Wizard_Window.load(), No_Window);
  const QSettings layouts(ini, QSettings::IniFormat);
  EXPECT_EQ(layouts.value(QStringLiteral("QUARLEN/SELECT_RADIO_ITEM_INDEX")).toInt(), 0);
}

}  // namespace
}  // namespace zento::keycards

namespace zento::keycards {
namespace {

// The write wizard over the grid images, every right granted, on its kind page with
// Customer Key 1 chosen.
class KeyWriteWizardPicturesTest : public KeyWizardWindowsTest {
 protected:
  void To_Customer_Key_1(TForm_key_write& form) {
    const TGrid_Images& images = Grid_Images();
    form.Images = {&images.IMG_24, &images.IMG_25, &images.IMG_7x12, &images.IMG_23x15, &images.IMG_16};
    form.Logic().Writers = {&writer, &unused};
    form.Logic().Is_Allowed = [](int) { return true; };
    form.Logic().Prepare_Plain();
    form.show();
    QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
    QTest::mouseClick(form.Radios[0], Qt::LeftButton);
  }
};

// The room list's lines draw their pictures in columns before the text: the PMS picture
// only with PROT_SYNC on (the other columns then move 8 pixels right), the twin or family
// picture, the rented picture.
TEST_F(KeyWriteWizardPicturesTest, TheRoomListLinesShowTheirPicturesInColumns) {
  TRoom* room = Get_Room_By_AA(7);
  room->IS_RENTED = true;
  room->PMS_ENABLED = true;
  TForm_key_write form(ini);
  To_Customer_Key_1(form);
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  ASSERT_EQ(form.Bima_Label->text(), u"150");
  ASSERT_EQ(form.Select_Room_Box->count(), 1);
  EXPECT_EQ(form.Select_Room_Box->maxVisibleItems(), 14);
  ASSERT_TRUE(form.Select_Room_Box->OnDrawItem);

  // Whether anything but the background was drawn between the two x positions.
  const auto drawn = [](const QImage& line, int from, int to) {
    for (int x = from; x < to; ++x)
      for (int y = 0; y < line.height(); ++y)
        if (line.pixelColor(x, y) != QColor(Qt::white)) return true;
    return false;
  };
  const auto paint_line = [&form] {
    QImage line(220, 18, QImage::Format_ARGB32);
    QPainter canvas(&line);
    QPalette palette = form.Select_Room_Box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    form.Select_Room_Box->setPalette(palette);
    form.Select_Room_Box->OnDrawItem(form.Select_Room_Box, 0, canvas, line.rect(), QStyle::State_None);
    return line;
  };
  struct Case {
    bool prot_sync;
    int pms_left, kind_left, rented_left;
  };
  for (const Case c : {Case{true, 2, 10, 28}, Case{false, -1, 2, 20}}) {
    SCOPED_TRACE(c.prot_sync);
    Settings.PROT_SYNC = c.prot_sync;
    const QImage line = paint_line();
    if (c.pms_left >= 0) {
      EXPECT_TRUE(drawn(line, c.pms_left, c.pms_left + 7)) << "the PMS picture";
    }
    EXPECT_FALSE(drawn(line, c.kind_left, c.kind_left + 16)) << "neither twin nor family";
    EXPECT_TRUE(drawn(line, c.rented_left, c.rented_left + 16)) << "the rented picture";
    EXPECT_TRUE(drawn(line, c.rented_left + 18, 220)) << "the text";
  }
}

// With "Clone a key" ticked the room page shows the clone marker beside the key slots,
// drawn from the grid images' marker list: for a room whose slot holds no key, the
// "nothing to copy" picture.
TEST_F(KeyWriteWizardPicturesTest, TheCloneMarkerIsDrawnFromItsPictureList) {
  Settings.CLONE_ENAB = true;
  const TGrid_Images& images = Grid_Images();
  ASSERT_EQ(images.IMG_23x15.Count(), 4);
  TForm_key_write form(ini);
  To_Customer_Key_1(form);
  ASSERT_TRUE(form.CloneKey_Check->isEnabled());
  form.CloneKey_Check->setChecked(true);
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  ASSERT_EQ(form.Bima_Label->text(), u"150");
  EXPECT_TRUE(form.Image_Key_Clone->isVisible());
  EXPECT_EQ(form.Image_Key_Clone->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
            images.IMG_23x15.Image(2).convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
}  // namespace zento::keycards

namespace zento::keycards {
namespace {

// The room page as the wizard lays it out: the seven key-slot pictures in a row right of
// the room list at its top, 5 pixels apart, the marker under the picture of the kind;
// "Persons" 10 pixels below the list and its edit 4 pixels below that.
TEST_F(KeyWriteWizardPicturesTest, TheKeySlotPicturesStandRightOfTheRoomListAndThePersonsBelowIt) {
  TForm_key_write form(ini);
  To_Customer_Key_1(form);
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  ASSERT_EQ(form.Bima_Label->text(), u"150");
  const QRect list = form.Select_Room_Box->geometry();
  int left = list.right() + 1 + 5;
  for (int picture = 0; picture < 7; ++picture) {
    SCOPED_TRACE(picture + 1);
    const QRect slot = form.Image_Key[static_cast<size_t>(picture)]->geometry();
    EXPECT_TRUE(form.Image_Key[static_cast<size_t>(picture)]->isVisible());
    EXPECT_EQ(slot.left(), left);
    EXPECT_EQ(slot.top(), list.top());
    left = slot.right() + 1 + 5;
  }
  // The marker follows a click on a picture: under picture 3 for Customer Key 3.
  for (const int picture : {1, 3}) {
    SCOPED_TRACE(picture);
    if (picture != 1) QTest::mouseClick(form.Image_Key[static_cast<size_t>(picture - 1)], Qt::LeftButton);
    const QRect slot = form.Image_Key[static_cast<size_t>(picture - 1)]->geometry();
    const QRect marker = form.Key_Num_writing_Label->geometry();
    EXPECT_TRUE(form.Key_Num_writing_Label->isVisible());
    EXPECT_GT(marker.top(), slot.bottom());
    EXPECT_EQ(marker.center().x(), slot.center().x());
  }
  EXPECT_EQ(form.Logic().Key_Kind(), 2);

  EXPECT_EQ(form.Label4->x(), list.x());
  EXPECT_EQ(form.Label4->y(), list.bottom() + 1 + 10);
  EXPECT_EQ(form.AtomaEdit->x(), list.x());
  EXPECT_EQ(form.AtomaEdit->y(), form.Label4->geometry().bottom() + 1 + 4);
  EXPECT_EQ(form.Label4->text(), u"Persons");
}

// The summary line stands right-aligned in the bottom panel on every page that has one:
// shown, its right edge on the buttons' right edge, above the buttons and clear of every
// other control the page shows (the kind radios reach lowest).
TEST_F(KeyWriteWizardPicturesTest, TheSummaryLineStandsRightAlignedInTheBottomPanelOnEveryPage) {
  TForm_key_write form(ini);
  To_Customer_Key_1(form);
  const auto check_page = [&form](const char16_t* page, const char16_t* summary) {
    SCOPED_TRACE(QString::fromUtf16(page).toStdString());
    ASSERT_EQ(form.Bima_Label->text(), page);
    EXPECT_TRUE(form.Label2->isVisible());
    EXPECT_EQ(form.Label2->Caption(), summary);
    EXPECT_EQ(form.Label2->Alignment(), taRightJustify);
    const QRect line = form.Label2->geometry();
    EXPECT_EQ(line.right(), form.Close_Btn->geometry().right());
    EXPECT_LT(line.bottom(), form.Close_Btn->geometry().top());
    for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child == form.Label2 || !child->isVisible()) continue;
      EXPECT_FALSE(child->geometry().intersects(line)) << child->objectName().toStdString();
    }
  };
  check_page(u"100", u"1. Usb Quarlen");
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  check_page(u"150", u"1. Usb Quarlen\rCustomer Key 1");
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  check_page(u"111", u"1. Usb Quarlen\rCustomer Key 1");
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  check_page(u"199", u"1. Usb Quarlen\rCustomer Key 1 [101]");
}

// The closed room list shows the chosen line as the open list draws it: a let room's
// rented picture before its number.
TEST_F(KeyWriteWizardPicturesTest, TheClosedRoomListShowsTheChosenLinesPictures) {
  TRoom* room = Get_Room_By_AA(7);
  TForm_key_write form(ini);
  To_Customer_Key_1(form);
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  ASSERT_EQ(form.Bima_Label->text(), u"150");
  ASSERT_EQ(form.Select_Room_Box->currentIndex(), 0);
  room->IS_RENTED = false;
  const QImage vacant = form.Select_Room_Box->grab().toImage();
  room->IS_RENTED = true;
  const QImage let = form.Select_Room_Box->grab().toImage();
  ASSERT_EQ(vacant.size(), let.size());
  // The rented picture's column: 18 pixels after the twin and family column.
  int changed = 0;
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < let.height(); ++y) changed += vacant.pixelColor(x, y) != let.pixelColor(x, y);
  EXPECT_GT(changed, 20) << "no rented picture in the closed list";
}

// The written card's summary: the facility pictures 2 pixels below the page text at its
// left edge, 27 pixels a picture.
TEST_F(KeyWizardWindowsTest, TheCardSummaryPicturesStandJustBelowThePageText) {
  Get_Room_By_AA(7)->Slot(1).KEY = 5001;
  TForm_key_read form(ini);
  form.Logic().Writers = {&writer, &unused};
  form.Logic().Prepare();
  form.show();
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  TPacketo echo;
  echo.Set_Byte(Pos_X, Encoder_Read_Command);
  SendMessage(form.Logic().handle(), WM_QUARLEN_ANSWER, reinterpret_cast<uintptr_t>(&echo), 0);
  TPacketo card;
  Put_Key_Bytes(card, Compose_Key_Bytes({0, 5001, 0, 2, 0x023}));  // main door, parking, air condition
  card.Set_Byte(Pos_X, 'm');
  SendMessage(form.Logic().handle(), WM_QUARLEN_OK, reinterpret_cast<uintptr_t>(&card), 0);
  ASSERT_EQ(form.Bima_Label->text(), u"4");
  ASSERT_TRUE(form.Paroxes_Img->isVisible());
  const QRect text = form.Label1->geometry();
  EXPECT_EQ(form.Paroxes_Img->x(), text.x());
  EXPECT_EQ(form.Paroxes_Img->y(), text.bottom() + 1 + 2);
  EXPECT_EQ(form.Paroxes_Img->width(), 3 * 27);
  form.close();
}

}  // namespace
}  // namespace zento::keycards

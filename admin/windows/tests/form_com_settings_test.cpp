// The communication port settings window: what Save stores, and the fixed UDP ports.

#include <QTest>

#include <gtest/gtest.h>

#include "admin/windows/form_com_settings.h"
#include "components/custom_num_edit.h"
#include "components/ipv4_edit.h"
#include "components/my_check_box.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Checks how the four communication ports are saved, first through the functions that judge an
// edit, then through the window itself. The logic test copies this fixed set, edits one field and
// compares what would be stored. The window tests change controls, call SaveBtnClick and read the
// global Settings back, while a counter shows how often the store callback ran. Settings outlives
// each test, so the fixture copies it first and puts it back at the end.
TCom_Ports Ports() {
  return {TCom_Port_Fields{1200, true, false, QStringLiteral("0.0.0.0")}, TCom_Port_Fields{30704, false, false, {}},
          TCom_Port_Fields{30718, false, false, {}}, TCom_Port_Fields{4468, true, false, QStringLiteral("0.0.0.0")}};
}

TEST(ComSettingsLogicTest, OnlyARealChangeStoresAndTheUdpNumbersStay) {
  const TCom_Ports current = Ports();
  const struct {
    const char* what;
    std::function<void(TCom_Ports&)> edit;
    bool changed;
  } cases[] = {
      {"nothing", [](TCom_Ports&) {}, false},
      {"a box of the discovery port", [](TCom_Ports& p) { p[Com_Udp_30718].Reuse = true; }, true},
      {"the room controllers' number", [](TCom_Ports& p) { p[Com_Tcp_1200].Port = 1300; }, true},
      {"the workstations' address", [](TCom_Ports& p) { p[Com_Tcp_4468].Address = QStringLiteral("10.0.0.1"); }, true},
      {"a UDP number", [](TCom_Ports& p) { p[Com_Gpio_30704].Port = 2000; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCom_Ports edited = current;
    c.edit(edited);
    // A UDP number does not count as a change: 2000 typed over 30704 gives false, while turning on
    // Reuse for the discovery port gives true.
    EXPECT_EQ(Com_Settings_Changed(current, edited), c.changed);
    const TCom_Ports stored = Com_Settings_To_Store(current, edited);
    // Checked in each case, so the 2000 of the last one must come out as 30704 again, while the
    // UDP port's Reuse below follows the edit.
    EXPECT_EQ(stored[Com_Gpio_30704].Port, 30704);
    EXPECT_EQ(stored[Com_Udp_30718].Port, 30718);
    EXPECT_EQ(stored[Com_Udp_30718].Reuse, edited[Com_Udp_30718].Reuse);
    EXPECT_EQ(stored[Com_Tcp_1200], edited[Com_Tcp_1200]);
  }
}

class ComSettingsWindowTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    // Taken before the module starts and before any window saves, so TearDown can undo what either
    // writes.
    saved_ = Settings;
    QString why;
    // A fatal failure here makes GoogleTest skip the test body, so no window opens over a module
    // that did not start.
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
  }
  void TearDown() override { Settings = saved_; }

  std::unique_ptr<TForm_Com_Settings> Open() {
    return std::make_unique<TForm_Com_Settings>(
        [this] {
          // Counted before the save runs, so the number tells attempts and not successes. The
          // callback holds this fixture, which must outlive the window.
          ++stores;
          return module.module().Save_Port_Settings();
        },
        LANG_ENGLISH_INDEX);
  }

  static constexpr int LANG_ENGLISH_INDEX = 0;
  testkit::TemplateDataModule module;
  int stores = 0;
  TSettings saved_;
};

TEST_F(ComSettingsWindowTest, SavingWithoutAChangeStoresNothing) {
  auto form = Open();
  EXPECT_EQ(form->Port_Edits[Com_Tcp_1200]->AsInteger(), Settings.TCP_PORT.Port);
  form->SaveBtnClick();
  EXPECT_EQ(stores, 0);
}

TEST_F(ComSettingsWindowTest, ADiscoveryBoxAloneStoresAllFourAndTheUdpNumbersCannotBeTyped) {
  const TSettings before = Settings;
  auto form = Open();
  for (int udp : {Com_Gpio_30704, Com_Udp_30718}) {
    TCustomNumEdit* edit = form->Port_Edits[static_cast<size_t>(udp)];
    EXPECT_TRUE(edit->isReadOnly());
    // Read before the keys are sent, so the comparison holds whatever number the port has.
    const QString text = edit->text();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("99"));
    EXPECT_EQ(edit->text(), text);
  }
  EXPECT_FALSE(form->Port_Edits[Com_Tcp_4468]->isReadOnly());
  // Taking the opposite of the stored value makes this a real change whichever way the box was
  // loaded.
  form->Excl_Checks[Com_Udp_30718]->SetChecked(!before.UDP_PORT.Exclusive_Addr);
  form->SaveBtnClick();
  // One Save makes one store call for the whole set, not one per port.
  EXPECT_EQ(stores, 1);
  EXPECT_EQ(Settings.UDP_PORT.Exclusive_Addr, !before.UDP_PORT.Exclusive_Addr);
  EXPECT_EQ(Settings.UDP_PORT.Port, before.UDP_PORT.Port);
  EXPECT_EQ(Settings.GPI_PORT, before.GPI_PORT);
  EXPECT_EQ(Settings.TCP_PORT, before.TCP_PORT);
  EXPECT_EQ(Settings.CLI_PORT, before.CLI_PORT);
}

TEST_F(ComSettingsWindowTest, TcpPortsTakeTheirNumberAndAddress) {
  auto form = Open();
  // Two different ports are edited, a number in one and an address in the other, and a single
  // store must carry both.
  form->Port_Edits[Com_Tcp_4468]->SetAsInteger(5000);
  form->TCP_1200_Port_Addr->setText(QStringLiteral("127.0.0.5"));
  form->SaveBtnClick();
  EXPECT_EQ(stores, 1);
  EXPECT_EQ(Settings.CLI_PORT.Port, 5000);
  EXPECT_EQ(Settings.TCP_PORT.Bind_Address, QStringLiteral("127.0.0.5"));
}

}  // namespace
}  // namespace zento

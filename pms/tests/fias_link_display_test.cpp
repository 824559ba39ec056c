// What the main window shows of the PMS link: the socket label, the icon's blink and
// picture, and the hint with the address and the business date.

#include <gtest/gtest.h>

#include <QAbstractSocket>

#include "core/settings.h"
#include "pms/fias_link_display.h"

namespace zento {
namespace {

// Settings is global, so it is reset on both sides of a test; the tests rely on its defaults, such
// as the PMS link being off.
class FiasLinkDisplay : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Settings(); }
  void TearDown() override { Reset_Settings(); }
};

TEST_F(FiasLinkDisplay, SocketLabelAndHint) {
  Settings.FIAS_IP = {10, 0, 0, 7};
  Settings.FIAS_PORT = 5005;
  EXPECT_EQ(Fias_Client_Label_Text(Fias_Socket_State_Code(QAbstractSocket::ConnectedState)),
            QStringLiteral("Fias Client: <b><font color=\"clBlue\">Connected"));
  EXPECT_EQ(Fias_Client_Label_Text(Fias_Socket_State_Code(QAbstractSocket::UnconnectedState)),
            QStringLiteral("Fias Client: <b><font color=\"clRed\">Closed"));
  EXPECT_EQ(Fias_Socket_State_Name(Fias_Socket_State_Code(QAbstractSocket::HostLookupState)), QStringLiteral("DnsLookup"));
  // The port is shown in decimal and again in hex: 5005 is $138D.
  EXPECT_EQ(Fias_Client_Label_Hint(), QStringLiteral("TCP 10.0.0.7:5005 ($138D)"));
}

TEST_F(FiasLinkDisplay, HintNamesTheAddressAndTheBusinessDate) {
  // With PROT_SYNC still off there is no address to show, and the picture's hint stays empty.
  EXPECT_EQ(FIAS_Hint_Text().Text, QStringLiteral("Fias is not used."));
  EXPECT_EQ(FIAS_Hint_Text().Image_Hint, QString());
  Settings.PROT_SYNC = true;
  Settings.PMS_CLSMAN = false;
  // The address and port are the defaults left by the reset. Without a business date the text asks
  // for one and the picture's hint shows an empty date.
  EXPECT_EQ(FIAS_Hint_Text().Text,
            QStringLiteral("<b>Fias</b> to 127.0.0.1 : 5005\r    <b>PMS Date:</b> <u>has to be set</u>"));
  EXPECT_EQ(FIAS_Hint_Text().Image_Hint, QStringLiteral("127.0.0.1 : 5005\rPMS Date:   /  /"));
  Settings.FIAS_DATE = Encode_Date(2024, 3, 15);
  Settings.PMS_CLSMAN = true;
  EXPECT_EQ(FIAS_Hint_Text().Text, QStringLiteral("<b>Fias</b> to 127.0.0.1 : 5005\r    <b>PMS Date:</b> Friday 15/03/2024"));
  // PMS_CLSMAN adds its warning only to the picture's hint, not to the text above.
  EXPECT_EQ(FIAS_Hint_Text().Image_Hint,
            QStringLiteral("127.0.0.1 : 5005\rPMS Date:  Friday 15/03/2024\r-----------\r"
                           "Manually keys (except key 6) in empty rooms will be erased"));
}

TEST_F(FiasLinkDisplay, IconBlinksThenShowsTheLinksState) {
  TFias_Icon icon;
  icon.Update();
  EXPECT_FALSE(icon.Visible());
  icon.Blink(3, false);
  EXPECT_EQ(icon.Picture(), TPms_Picture::None);  // hidden: nothing changes
  Settings.PROT_SYNC = true;
  icon.Update();
  // A blink of 2 keeps the active picture through one call with 0 and ends at the second, leaving
  // the counter at -1.
  icon.Blink(2, false);
  EXPECT_EQ(icon.Picture(), TPms_Picture::PMS_ACTIVE_IMG);
  icon.Blink(0, false);
  EXPECT_EQ(icon.Picture(), TPms_Picture::PMS_ACTIVE_IMG);
  icon.Blink(0, false);
  EXPECT_EQ(icon.Picture(), TPms_Picture::PMS_INACTIVE_IMG);
  EXPECT_EQ(icon.Counter(), -1);
  // A blink of 1 ends at the first call with 0. The second argument picks the picture shown
  // afterwards: PMS_IMG for true, PMS_INACTIVE_IMG for false.
  icon.Blink(1, true);
  icon.Blink(0, true);
  EXPECT_EQ(icon.Picture(), TPms_Picture::PMS_IMG);
  Settings.PROT_SYNC = false;
  icon.Update();
  EXPECT_FALSE(icon.Visible());
  // Hiding the icon sets the counter to 0, unlike the -1 of a blink that has run out.
  EXPECT_EQ(icon.Counter(), 0);
}

}  // namespace
}  // namespace zento

// The main window's part in the forwarding to the other FIAS interfaces: opened and
// closed with DO_FC, once each.

#include <gtest/gtest.h>

#include "core/settings.h"
#include "mainwindow/ifc_forwarding.h"
#include "testkit/fakes/fake_pms_interfaces.h"

namespace zento {
namespace {

class IfcForwardingTest : public ::testing::Test {
 protected:
  void SetUp() override { Settings = TSettings{}; }
  void TearDown() override { Settings = TSettings{}; }

  testkit::ScopedFakePmsInterfaces pms;
};

TEST_F(IfcForwardingTest, OpenedOnlyWithForwardingOnAndClosedOnce) {
  {
    Settings.DO_FC = false;
    TIfc_Forwarding forwarding;
    forwarding.Start();
    EXPECT_FALSE(forwarding.Started());
  }
  EXPECT_TRUE(pms.fake.calls().isEmpty());
  Settings.DO_FC = true;
  TIfc_Forwarding forwarding;
  forwarding.Start();
  forwarding.Start();
  forwarding.Stop();
  forwarding.Stop();
  EXPECT_EQ(pms.fake.calls(), (QStringList{"Open_IFC_DB()", "Close_IFC_DB()"}));
}

}  // namespace
}  // namespace zento

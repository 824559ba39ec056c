// Runs inside a network namespace of its own (scripts/netns): the main window's settings
// notice reaches the RADIUS service's fixed port on this computer, from another port.
#include <gtest/gtest.h>

#include "core/radius_control.h"
#include "core/settings.h"
#include "mainwindow/form1.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace zento {
namespace {

TEST(RadiusNoticeTest, TheSettingsNoticeGoesToTheServicePortFromAnotherPort) {
  if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1"))
    GTEST_SKIP() << "binds the service's fixed port: runs only inside scripts/netns";
  int argc = 1;
  char name[] = "mainwindow_netns_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);

  QUdpSocket service;
  ASSERT_TRUE(service.bind(QHostAddress(QHostAddress::LocalHost), Radius_Control_Port))
      << service.errorString().toStdString();
  const TSettings saved = Settings;
  Settings.INTER_TYPE = 3;
  Settings.INTER_SESS = 1800;
  Settings.INTER_IDLE = 120;
  {
    TForm1 form;
    for (int notice = 0; notice < 2; ++notice) {
      SCOPED_TRACE(notice);
      form.Send_Radius_Notice();
      QDeadlineTimer deadline(5000);
      while (!service.hasPendingDatagrams() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      ASSERT_TRUE(service.hasPendingDatagrams()) << "no notice arrived";
      const QNetworkDatagram datagram = service.receiveDatagram();
      EXPECT_EQ(datagram.data(),
                Radius_Settings_Datagram(QString::fromLatin1(Radius_Control_Key_Default), 3, 1800, 120));
      EXPECT_TRUE(datagram.senderAddress().isLoopback());
      EXPECT_NE(datagram.senderPort(), Radius_Control_Port);
    }
  }
  Settings = saved;
}

}  // namespace
}  // namespace zento

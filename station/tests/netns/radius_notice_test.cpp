// Runs inside a network namespace of its own (scripts/netns): the notices that the main
// window's adapters answer for the database layer reach the RADIUS service's fixed port on
// this computer, from another port.
#include <gtest/gtest.h>

#include "core/notices/radius_control.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/services/radius_notices.h"
#include "station/station_form.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <memory>

namespace zento {
namespace {

TEST(RadiusNoticeTest, TheSettingsNoticeGoesToTheServicePortFromAnotherPort) {
  if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1"))
    GTEST_SKIP() << "binds the service's fixed port: runs only inside scripts/netns";
  // QApplication keeps references to argc and argv, so both are locals declared before it and
  // outlive it.
  int argc = 1;
  char name[] = "station_netns_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);

  QUdpSocket service;
  // The test takes the service's place by holding its port, so the notices land in this socket.
  ASSERT_TRUE(service.bind(QHostAddress(QHostAddress::LocalHost), Radius_Control_Port))
      << service.errorString().toStdString();
  const TSettings saved = Settings;
  // Three different values, so that two swapped fields would change the expected datagram.
  Settings.INTER_TYPE = 3;
  Settings.INTER_SESS = 1800;
  Settings.INTER_IDLE = 120;
  {
    // Making the form installs the adapter that Radius_Notices() answers with, so it has to exist
    // before the first notice.
    TStation_Form form;
    // The second round shows that sending still works after a first notice has gone out.
    for (int notice = 0; notice < 2; ++notice) {
      SCOPED_TRACE(notice);
      Radius_Notices().Send_Radius_Notice();
      // Events are handled in slices of up to 10 ms until a datagram is there, for five seconds at
      // most.
      QDeadlineTimer deadline(5000);
      while (!service.hasPendingDatagrams() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      ASSERT_TRUE(service.hasPendingDatagrams()) << "no notice arrived";
      const QNetworkDatagram datagram = service.receiveDatagram();
      // The whole datagram is compared with one built from the default key and the settings above,
      // in the order type, session, idle.
      EXPECT_EQ(datagram.data(),
                Radius_Settings_Datagram(QString::fromLatin1(Radius_Control_Key_Default), 3, 1800, 120));
      EXPECT_TRUE(datagram.senderAddress().isLoopback());
      EXPECT_NE(datagram.senderPort(), Radius_Control_Port);
    }
  }
  Settings = saved;
}

// The datagrams that reach the service port within a short wait.
QList<QByteArray> Received(QUdpSocket& service, int expected) {
  QList<QByteArray> datagrams;
  QDeadlineTimer deadline(5000);
  // The loop ends as soon as enough datagrams are in, so a good run does not use up the five
  // seconds. The inner loop empties the socket, so a surplus datagram already waiting is returned
  // too and upsets the caller's comparison.
  while (datagrams.size() < expected && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (service.hasPendingDatagrams()) datagrams << service.receiveDatagram().data();
  }
  return datagrams;
}

TEST(RadiusNoticeTest, AccountNoticesNameTheRoomsAccountAndNeedItsUserName) {
  if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1"))
    GTEST_SKIP() << "binds the service's fixed port: runs only inside scripts/netns";
  int argc = 1;
  char name[] = "station_netns_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);

  QUdpSocket service;
  ASSERT_TRUE(service.bind(QHostAddress(QHostAddress::LocalHost), Radius_Control_Port))
      << service.errorString().toStdString();
  std::unique_ptr<TRoom> room(New_Room_Rec());
  room->AA = 42;
  room->NET_USERNAME = QStringLiteral("room101");
  room->NET_PASSWORD = QStringLiteral("k3y5ecret");
  // This room has a password but is given no user name, the case in which no notice may go out.
  std::unique_ptr<TRoom> nameless(New_Room_Rec());
  nameless->NET_PASSWORD = QStringLiteral("k3y5ecret");
  TStation_Form form;
  // Fetched after the form is made, because the installed service exists only during the form's
  // life.
  TRadiusNoticesService& notices = Radius_Notices();
  // The two calls that must stay silent come first: a datagram from either would stand ahead of
  // the expected ones and break the list comparison below.
  notices.Send_Radius_Account_Notice(nameless.get(), false);
  notices.Send_Radius_Account_Notice(nullptr, true);
  // The flag chooses the kind of notice: false gives the add datagram with the password, true the
  // remove datagram without it.
  notices.Send_Radius_Account_Notice(room.get(), false);
  notices.Send_Radius_Account_Notice(room.get(), true);
  const QString key = QString::fromLatin1(Radius_Control_Key_Default);
  EXPECT_EQ(Received(service, 2),
            (QList<QByteArray>{Radius_Add_Account_Datagram(key, QStringLiteral("room101"), QStringLiteral("k3y5ecret"), 42),
                               Radius_Remove_Account_Datagram(key, QStringLiteral("room101"), 42)}));
}

}  // namespace
}  // namespace zento

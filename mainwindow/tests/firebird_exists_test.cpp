// The check that the database server answers: one attempt against a listening and a
// closed port, the tries with the retry countdown between them, and the window that
// shows them and closes with the result.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <atomic>

#include "components/my_jv_ht_label.h"
#include "mainwindow/firebird_exists.h"
#include "mainwindow/firebird_exists_logic.h"
#include "platform/thread_handover.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// A loopback port nobody listens on: taken from the system, then given back.
uint16_t Closed_Port() {
  QTcpServer server;
  // Port 0 lets the system choose a free port, so tests do not clash over a fixed number.
  EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  // Must be read before close(), after which the server reports port 0.
  const uint16_t port = server.serverPort();
  server.close();
  return port;
}

class FirebirdExistsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.listen(QHostAddress::LocalHost, 0)); }

  // Runs the tries and gives what the thread reported, in order.
  QStringList Run_Check(uint16_t port, int tries) {
    QStringList reports;
    // The last argument is the length of one countdown step in milliseconds; 0 gives the full
    // countdown without the waiting.
    TFirebird_Check_Thread thread(port, QStringLiteral("127.0.0.1"), tries, 0);
    // The direct connection runs the lambda inside the checking thread at the moment of the
    // signal. That keeps the reports in order without an event loop here, and the list needs no
    // lock because it is read after the thread has ended.
    QObject::connect(&thread, &TFirebird_Check_Thread::SynchBefore, &thread, [&](int attempt, int of) {
      reports << QStringLiteral("try %1/%2").arg(attempt).arg(of);
    }, Qt::DirectConnection);
    QObject::connect(&thread, &TFirebird_Check_Thread::SynchroResult, &thread,
                     [&](bool online) { reports << (online ? QStringLiteral("online") : QStringLiteral("not online")); },
                     Qt::DirectConnection);
    QObject::connect(&thread, &TFirebird_Check_Thread::SynchSecs, &thread,
                     [&](int seconds) { reports << QString::number(seconds); }, Qt::DirectConnection);
    thread.start();
    EXPECT_TRUE(Wait_For_Thread(&thread, QDeadlineTimer(20000)));
    return reports;
  }

  QTcpServer server_;
};

TEST_F(FirebirdExistsTest, OneAttemptConnectsOnlyToAListeningPort) {
  EXPECT_TRUE(TryTcpConnect(server_.serverPort(), QStringLiteral("127.0.0.1")));
  EXPECT_FALSE(TryTcpConnect(Closed_Port(), QStringLiteral("127.0.0.1")));
  // The port is listening in both of these checks, so it is the incomplete or empty address that
  // makes the attempt fail.
  EXPECT_FALSE(TryTcpConnect(server_.serverPort(), QStringLiteral("127.0.0")));
  EXPECT_FALSE(TryTcpConnect(server_.serverPort(), QString()));
}

TEST_F(FirebirdExistsTest, TheTriesCountTheRetryDownFromNineToZeroBetweenFailures) {
  const QStringList countdown = {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
  // Three failures have two waits between them, and no countdown follows the last one.
  const QStringList three_tries = QStringList({"try 1/3", "not online"}) + countdown +
                                  QStringList({"try 2/3", "not online"}) + countdown +
                                  QStringList({"try 3/3", "not online"});
  EXPECT_EQ(Run_Check(Closed_Port(), 3), three_tries);
  EXPECT_EQ(Run_Check(Closed_Port(), 1), QStringList({"try 1/1", "not online"})) << "a single try does not wait";
  // A success ends the run at once, although two tries are left.
  EXPECT_EQ(Run_Check(server_.serverPort(), 3), QStringList({"try 1/3", "online"}));
}

TEST_F(FirebirdExistsTest, StoppingDuringTheWaitEndsTheThreadWithoutAnotherTry) {
  // No step length is given here, so the thread waits in real time and there is a wait to cut
  // short.
  TFirebird_Check_Thread thread(Closed_Port(), QStringLiteral("127.0.0.1"), 3);
  // Atomic because the checking thread raises it while the test owns it.
  std::atomic<int> tries{0};
  QObject::connect(&thread, &TFirebird_Check_Thread::SynchBefore, &thread, [&](int, int) { ++tries; }, Qt::DirectConnection);
  // Stop() is called from the checking thread itself, after the first failure and before the
  // countdown begins.
  QObject::connect(&thread, &TFirebird_Check_Thread::SynchroResult, &thread, [&](bool) { thread.Stop(); },
                   Qt::DirectConnection);
  thread.start();
  // The limit of 5 seconds lies below the full wait of 10, so ending in time proves that the wait
  // was broken off.
  ASSERT_TRUE(Wait_For_Thread(&thread, QDeadlineTimer(5000))) << "the 10-second wait was not cut short";
  EXPECT_EQ(tries.load(), 1);
}

TEST_F(FirebirdExistsTest, TheWindowChecksByItselfAndClosesWithTheResult) {
  struct WindowCase {
    bool listening;
    int tries;
    bool result;
    const char* label;
  };
  const WindowCase cases[] = {
      {true, 3, true, "<font color=\"clBlue\">online"},
      {false, 3, false, "<font color=\"clRed\"><b>not</b> online"},
      {false, 1, false, "<font color=\"clRed\"><b>not</b> online"},
  };
  for (const WindowCase& c : cases) {
    TForm_Firebird_Exists form;
    EXPECT_EQ(form.Label3->Caption(), u"press Check button");
    form.Port_Edit->setText(QString::number(c.listening ? server_.serverPort() : Closed_Port()));
    form.Set_Tries(c.tries);
    form.Set_Wait_Step_Ms(0);
    form.Set_Automatic(true);
    // Nobody presses anything here: exec() returns only because the automatic check closes the
    // window, so a check that never finished would hang the test.
    form.exec();
    EXPECT_EQ(form.Result(), c.result);
    EXPECT_EQ(form.Label3->Caption(), QString::fromUtf8(c.label));
    // The form is closed by now, which makes isVisible() false for any child. isVisibleTo() tells
    // whether the label would show along with its form.
    EXPECT_EQ(form.Retry_Label->isVisibleTo(&form), !c.result);
    EXPECT_TRUE(form.CheckBtn->isHidden()) << "the automatic check has no button";
  }
  // The same check through the plain function, which gives the result without the test handling a
  // window.
  EXPECT_TRUE(CheckFirebirdServer(server_.serverPort(), QStringLiteral("127.0.0.1"), 3, 0));
  EXPECT_FALSE(CheckFirebirdServer(Closed_Port(), QStringLiteral("127.0.0.1"), 2, 0));
}

TEST_F(FirebirdExistsTest, ByHandTheWindowStaysOpenAndTheButtonComesBack) {
  TForm_Firebird_Exists form;
  form.Port_Edit->setText(QString::number(server_.serverPort()));
  form.show();
  form.CheckBtn->click();
  // The click only starts the check. The button is off until the result comes in, so a second
  // check cannot be started by it meanwhile.
  EXPECT_FALSE(form.CheckBtn->isEnabled());
  // Bounds the wait below, where qWait keeps the event loop running so that the thread's result
  // can reach the window.
  QElapsedTimer waited;
  waited.start();
  while (!form.CheckBtn->isEnabled() && waited.elapsed() < 5000) QTest::qWait(10);
  EXPECT_TRUE(form.CheckBtn->isEnabled());
  EXPECT_TRUE(form.Result());
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace zento

#pragma once
// The PMS windows over a data module on a copy of the template database, in a program
// and data folder of the test's own (the interface database "IFC_DB.fdb" is made fresh
// there when a test opens it), with the dialog seam recording every message box, and a
// driver for the modal windows a click opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

#include "core/keys/ko_data.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "pms/fc_list_handler.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/temp_database.h"
#include "testkit/template_module.h"
#include "testkit/widgets/qt_app_fixture.h"

#include <iostream>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zento::pms_windows_test {

// Acts on the modal windows that open while a test's call runs: each step waits for a
// modal window of its type on top, acts on it once, and the next step waits for the next.
// A window no step takes within the wait is closed, so that no test hangs.
class TModal_Driver {
 public:
  TModal_Driver() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  }
  ~TModal_Driver() { timer_.stop(); }

  template <class T>
  void On(std::function<void(T&)> act) {
    steps_.push_back([act](QWidget* modal) {
      auto* window = dynamic_cast<T*>(modal);
      if (!window) return false;
      act(*window);
      return true;
    });
    waited_ = 0;
    timer_.start();
  }
  // Steps still waiting.
  std::size_t Pending() const { return steps_.size(); }
  int Closed_Untaken() const { return closed_untaken_; }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (!steps_.empty() && modal != last_) {
      QApplication::setActiveWindow(modal);
      if (steps_.front()(modal)) {
        last_ = modal;
        steps_.pop_front();
        waited_ = 0;
        return;
      }
    }
    // 5 s without a step for the window on top.
    if (modal != last_ && ++waited_ > 500) {
      ++closed_untaken_;
      waited_ = 0;
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    }
  }

  QTimer timer_;
  std::deque<std::function<bool(QWidget*)>> steps_;
  QPointer<QWidget> last_;
  int waited_ = 0;
  int closed_untaken_ = 0;
};

class PmsWindowsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Clear_KO_List();
    saved_program_folder_ = Program_Folder;
    Program_Folder = QDir(folder_.path()).absolutePath() + QLatin1Char('/');
    QString why;
    const QString data = Program_Folder + QStringLiteral("data/");
    ASSERT_TRUE(testkit::Place_Template_Copy(copy_, data, &why)) << why.toStdString();
    module_ = std::make_unique<Tdm1>(testkit::Template_Module_Setup(Program_Folder, data));
    ASSERT_EQ(module_->Start_Result(), TDb_Start_Result::Connected);
    Install<TDataModuleService>(module_.get());
  }
  void TearDown() override {
    if (HasFailure())
      for (const QString& line : dialogs_.fake.messages()) std::cerr << "message " << line.toStdString() << '\n';
    EXPECT_EQ(modals_.Closed_Untaken(), 0);
    Close_IFC_DB();
    FC_Debug = false;
    FC_Debug_Level = 0;
    Clear_KO_List();
    Install<TDataModuleService>(nullptr);
    module_.reset();
    Free_Global_Lists();
    Program_Folder = saved_program_folder_;
    Reset_Settings();
  }

  // A room in the live list, saved in ROOMS so that rows may name it.
  TRoom* Add_Room(int32_t number, const QString& title, bool is_virtual = false) {
    TRoom* room = New_Room_Rec();
    room->AA = -1;
    room->ROOM_NAME = number;
    room->TITLE = title;
    room->IS_VIRTUAL = is_virtual;
    EXPECT_GT(module_->Save_Room(room), 0);
    Rooms_List.Add(room);
    return room;
  }
  int Count(const QString& sql, const FbParams& params = {}) { return module_->QFind(sql, params).toInt(); }
  // The first row's values as texts joined by "|".
  QString Row(const QString& sql, const FbParams& params = {}) {
    const QVariant row = module_->QFind(sql, params, true);
    QStringList texts;
    if (row.typeId() == QMetaType::QVariantList)
      for (const QVariant& v : row.toList()) texts << v.toString();
    else
      texts << row.toString();
    return texts.join(QLatin1Char('|'));
  }
  // The message boxes shown so far as "caption|text|flags".
  QStringList Messages() const { return dialogs_.fake.messages(); }

  QTemporaryDir folder_;
  testkit::TempDatabase copy_;
  testkit::ScopedFakeMessageBox boxes_;
  testkit::ScopedFakeDialogs dialogs_;
  std::unique_ptr<Tdm1> module_;
  TModal_Driver modals_;
  QString saved_program_folder_;
};

// A key typed at the control with the focus in the window (the window itself without one).
inline void Key_At(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus && focus->window() == window ? focus : window, key, modifiers);
}

// The database is marked lost for the lifetime of the object.
class TDatabase_Lost {
 public:
  TDatabase_Lost() { DB_INIT = false; }
  ~TDatabase_Lost() { DB_INIT = true; }
};

}  // namespace zento::pms_windows_test

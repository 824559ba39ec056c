#pragma once
// The one QApplication of a window test program, on the offscreen platform the test
// environment selects. Window tests derive their fixture from QtAppTest (or call
// Test_Application() first). The application ends with the test program's global
// tear-down, after every test's widgets are gone, so that Qt releases its font and
// platform resources before the leak check runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace zento::testkit {

class QtAppEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete app;
    app = nullptr;
  }
  QApplication* app = nullptr;
};

inline QApplication& Test_Application() {
  static int argc = 1;
  static char name[] = "zento_tests";
  static char* argv[] = {name, nullptr};
  static QtAppEnvironment* environment = [] {
    auto* env = new QtAppEnvironment;
    env->app = new QApplication(argc, argv);
    ::testing::AddGlobalTestEnvironment(env);  // gtest owns it
    return env;
  }();
  return *environment->app;
}

// Shows the window and makes it the active one, so that focus moves and key events act
// as on a desktop; false when it did not become active.
inline bool Show_Active(QWidget* window) {
  window->show();
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window);
}

class QtAppTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Test_Application(); }
};

}  // namespace zento::testkit

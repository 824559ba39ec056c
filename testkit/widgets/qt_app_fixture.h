#pragma once
// The one QApplication of a window test program, on the offscreen platform the test
// environment selects. Window tests derive their fixture from QtAppTest (or call
// Test_Application() first); the application lives until the program ends.

#include <gtest/gtest.h>

#include <QApplication>

namespace zento::testkit {

inline QApplication& Test_Application() {
  static int argc = 1;
  static char name[] = "zento_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: widgets of static objects may outlive the test body, and the
  // application must outlast them.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class QtAppTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Test_Application(); }
};

}  // namespace zento::testkit

// ZENTO_CS: the main station.
#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <exception>

#include "core/core_start.h"
#include "mainwindow/form1.h"
#include "platform/single_instance.h"
#include "platform/stop_signal_watcher.h"

namespace {

// The program's key for the one-instance check; it never changes between versions.
const char Application_Guid[] = "8C0BBE4B-8DF8-48B8-8D42-79B40A6C6946";
const char Application_Title[] = "ZENTO CS";

int runMainStation(int argc, char** argv, zento::SingleInstance& instance) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QString::fromLatin1(Application_Title));

  // A stop from the system closes the main window exactly as the operator does; one that
  // comes before the window exists ends the start.
  zento::StopSignalWatcher stop_signals;
  zento::TForm1* main_form = nullptr;
  bool stop_requested = false;
  QObject::connect(&stop_signals, &zento::StopSignalWatcher::stopRequested, &app, [&] {
    if (main_form) {
      main_form->close();
    } else {
      stop_requested = true;
      QCoreApplication::quit();
    }
  });

  if (!instance.listen())
    std::fprintf(stderr, "%s: later starts cannot reach this one: %s\n", Application_Title,
                 qPrintable(instance.errorText()));

  zento::Core_Start(QCoreApplication::applicationFilePath());
  int exit_code = 0;
  {
    zento::TForm1 form;
    main_form = &form;
    QObject::connect(&instance, &zento::SingleInstance::activationRequested, &form, [&form] {
      std::fprintf(stderr, "%s: another start asked this one to come to the front\n",
                   Application_Title);
      form.bringToFront();
    });
    if (!stop_requested) {
      form.show();
      exit_code = app.exec();
    }
    main_form = nullptr;
  }
  instance.stopListening();
  zento::Core_End();
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    zento::SingleInstance instance(QString::fromLatin1(Application_Guid));
    switch (instance.acquire()) {
      case zento::SingleInstance::Outcome::First:
        return runMainStation(argc, argv, instance);
      case zento::SingleInstance::Outcome::AlreadyRunning: {
        QCoreApplication app(argc, argv);
        if (!instance.askFirstToFront())
          std::fprintf(stderr, "%s is already running but did not answer\n", Application_Title);
        return 0;
      }
      case zento::SingleInstance::Outcome::Failed:
        // Not the exit code of success: whoever started the program must see it failed.
        std::fprintf(stderr, "%s: the one-instance check failed: %s\n", Application_Title,
                     qPrintable(instance.errorText()));
        return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", Application_Title, error.what());
  } catch (...) {
    std::fprintf(stderr, "%s: unexpected failure\n", Application_Title);
  }
  return 1;
}

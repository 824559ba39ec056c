#pragma once
// The main() of a benchmark that paints widgets: a QApplication, on Qt's offscreen
// platform when there is no display, then the registered benchmarks.

#include <benchmark/benchmark.h>

#include <QApplication>

namespace zento {

inline int Run_Widget_Benchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace zento

#pragma once
// The main() of a benchmark that needs only an event loop: a QCoreApplication, then the
// registered benchmarks.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace zento {

inline int Run_Core_Benchmarks(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace zento

// The debug window's list: log lines in the small markup (bold, a colour without closing
// tag, escaped "<") added to the markup list, which is emptied at 500 lines as the debug
// window empties it and painted after every 50 lines. Lines per second are the items per
// second; the target is at least 10,000 a second.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <vector>

#include "bench/widget_bench_main.h"
#include "components/my_jvht_list_box.h"
#include "core/routines/text_routines.h"

namespace zento {
namespace {

constexpr int Lines_Per_Run = 10000;
constexpr int Emptied_At = 500;
constexpr int Painted_Every = 50;

std::vector<QString> Debug_Lines() {
  const QString colours[] = {QStringLiteral("clRed"), QStringLiteral("clBlue"), QStringLiteral("clGreen"),
                             QStringLiteral("clBlack")};
  std::vector<QString> lines;
  for (int i = 0; i < 64; ++i) {
    lines.push_back(QStringLiteral("12:00:%1 [Room=%2] <b>").arg(i % 60, 2, 10, QChar(u'0')).arg(100 + i) +
                    Font_Color_Tag(colours[i % 4]) + QStringLiteral("twin_check_out</b> state &lt;%1&gt; keys=%2")
                                                         .arg(i * 7)
                                                         .arg(i % 8));
  }
  return lines;
}

void BM_DebugListLines(benchmark::State& state) {
  const std::vector<QString> lines = Debug_Lines();
  TMyJvhtListBox list;
  list.resize(600, 400);
  list.show();
  QApplication::processEvents();
  for (auto _ : state) {
    for (int i = 0; i < Lines_Per_Run; ++i) {
      if (list.Count() >= Emptied_At) list.Clear();
      list.Add(lines[static_cast<size_t>(i) % lines.size()]);
      if ((i + 1) % Painted_Every == 0) list.viewport()->repaint();
    }
  }
  state.SetItemsProcessed(state.iterations() * Lines_Per_Run);
}
BENCHMARK(BM_DebugListLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::Run_Widget_Benchmarks(argc, argv); }

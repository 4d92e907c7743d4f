// dos-bench: every case of the stand-in beside the plain calls doing the same work, run
// once each, then the table of pairs, their ratios and the targets.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "dos/bench/bench_support.h"

namespace {

// Keeps each case's median seconds of both sides, and prints the table when all have run.
class PairReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      const auto stand_in = run.counters.find("stand-in"), raw = run.counters.find("raw");
      if (stand_in != run.counters.end() && raw != run.counters.end())
        seconds_[run.run_name.function_name] = {stand_in->second, raw->second};
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-52s %12s %12s %9s %9s  %s\n", "case", "stand-in", "raw", "ratio", "target",
                "");
    for (const bench::Pair &pair : bench::pairs())
      print(pair);
    print_copy_growth();
  }

private:
  static std::string shown(double seconds) {
    char text[32];
    if (seconds >= 1e-3)
      std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
      std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    return text;
  }

  void print(const bench::Pair &pair) {
    const auto found = seconds_.find(pair.name);
    if (found == seconds_.end())
      return; // filtered out of this run
    const auto [stand_in, raw] = found->second;
    const double ratio = stand_in / raw;
    char target[32];
    bool met = false;
    if (pair.target.milliseconds > 0) {
      std::snprintf(target, sizeof target, "<%g ms", pair.target.milliseconds);
      met = stand_in * 1e3 < pair.target.milliseconds;
    } else {
      std::snprintf(target, sizeof target, "<=%gx", pair.target.ratio);
      met = ratio <= pair.target.ratio;
    }
    std::printf("%-52s %12s %12s %8.2fx %9s  %s\n", pair.name.c_str(), shown(stand_in).c_str(),
                shown(raw).c_str(), ratio, target, met ? "met" : "MISSED");
  }

  // Linear in n: the time per file stays the same from 10 files to 10,000.
  void print_copy_growth() {
    std::printf("\nCOPY per file:");
    for (const bench::Pair &pair : bench::pairs()) {
      if (!pair.name.starts_with("COPY"))
        continue;
      const auto found = seconds_.find(pair.name);
      if (found == seconds_.end())
        continue;
      const auto [stand_in, raw] = found->second;
      std::printf("  n=%d %s (cp %s)", pair.items, shown(stand_in / pair.items).c_str(),
                  shown(raw / pair.items).c_str());
    }
    std::printf("\n");
  }

  std::map<std::string, std::pair<double, double>> seconds_; // stand-in, raw
};

} // namespace

int main(int argc, char **argv) {
  bench::register_byte_cases();
  bench::register_folder_cases();
  bench::register_start_case();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  PairReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

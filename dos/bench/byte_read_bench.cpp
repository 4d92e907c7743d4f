// The programs read their files one byte at a time, each read in its own open and close
// (the folder path loader does it up to 180 times at every start).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/drives.h"
#include "dos/file.h"

namespace {

constexpr int reads_per_run = 10000;
constexpr int file_size = 3200;

class DriveFolder {
public:
  DriveFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "dos-bench-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr)
      throw std::runtime_error("cannot make a temporary folder");
    folder_ = templ;
    std::filesystem::create_directories(folder_ / "Program Files" / "QUAV40");
    std::ofstream(folder_ / "Program Files" / "QUAV40" / "ListOR.fil", std::ios::binary)
        << std::string(file_size, 'C');
  }
  ~DriveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const std::filesystem::path &path() const { return folder_; }

private:
  std::filesystem::path folder_;
};

void single_byte_reads(benchmark::State &state, const char *dos_name) {
  const DriveFolder drive;
  const dos::Drives drives({{'C', drive.path()}}, 'C', "\\PROGRA~1\\QUAV40");
  for (auto _ : state) {
    for (int i = 0; i < reads_per_run; ++i) {
      const dos::File file(drives.resolve(dos_name));
      benchmark::DoNotOptimize(file.read(1 + i % file_size, 1));
    }
  }
  state.SetItemsProcessed(state.iterations() * reads_per_run);
}

// Spelled as on disk; and in the other letter case, which needs a look at the folder.
BENCHMARK_CAPTURE(single_byte_reads, exact_spelling, "ListOR.fil")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(single_byte_reads, other_case, "LISTOR.FIL")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

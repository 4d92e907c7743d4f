// The byte idioms on the sample's files, by the names the programs give them, beside the
// plain calls: open + pread + close for a read, pread/pwrite on open descriptors for the
// writes, whose files a program would keep naming again and again.
#include <fcntl.h>
#include <unistd.h>

#include "common/bytes.h"
#include "common/startup.h"
#include "dos/bench/bench_support.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// Also handed to side_by_side as per_batch, so the reported figures are per operation.
constexpr int batch = 1000;
constexpr int table_size = 259;   // the byte-value part of TPN.FIL
// Equals the size of the file that Installation writes. position() stays within 1 to 150627, so
// even the furthest byte touched by the raw single-byte write, p + 4, is at most 150631 and the
// save never grows.
constexpr int save_size = 150635; // the add-on working copy
// Source windows start at positions 1 to 7128; being four bytes long, the last one reaches byte
// 7131.
constexpr int airfield_windows = 7128;
// Added to a window number that starts at 1, so the first window lands at 137914 and the last at
// 145041.
constexpr std::int64_t airfield_image_base = 137913;

const std::string working_copy = addon_folder + "CareerXX.sve";
// The airfield source as the programs form it: the add-on folder less its backslash.
const std::string airfield_source =
    addon_folder.substr(0, addon_folder.size() - 1) + "\\Common\\airfield.dat";

fs::path addon() { return installation().layout.addon; }

// Positions count from 1 as in the DOS calls, while pread offsets count from 0, hence p - 1. The
// file is opened and closed for every byte because that is the work being compared.
void raw_read(const fs::path &path, std::int64_t p) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  char byte = 0;
  benchmark::DoNotOptimize(::pread(fd, &byte, 1, p - 1));
  ::close(fd);
}

// Only the DOS spelling varies between cases; the raw side uses the same host path each time. The
// name is captured by value because the lambda runs long after this function has returned.
void byte_read_pair(const std::string &name, const std::string &dos_name) {
  register_pair({name, {.ratio = 2}}, [dos_name](benchmark::State &state) {
    const auto m = addon_machine();
    const fs::path path = addon() / "TPN.FIL";
    side_by_side(state,
                 batch_of(batch,
                          [&](int i) {
                            // Cycles through positions 1 to 259: i = 258 reads position 259 and i
                            // = 259 starts again at 1.
                            benchmark::DoNotOptimize(
                                common::byte_read(*m, dos_name, 1 + i % table_size));
                          }),
                 batch_of(batch, [&](int i) { raw_read(path, 1 + i % table_size); }), batch);
  });
}

// p and v of the i-th write, spread over the save and the table.
std::int64_t position(int i) { return 1 + (i * 97) % (save_size - 8); }
int value(int i) { return i % 256; }

// Reads one four-byte window at a position counted from 1.
void pread4(int fd, char *bytes, std::int64_t p) {
  benchmark::DoNotOptimize(::pread(fd, bytes, 4, p - 1));
}
void pwrite4(int fd, const char *bytes, std::int64_t p) {
  benchmark::DoNotOptimize(::pwrite(fd, bytes, 4, p - 1));
}

// A write idiom beside its calls on descriptors of the byte-value table, the save and the
// airfield source.
struct Descriptors {
  // Opened once per run of a case and closed when it ends, so opening is not part of the raw
  // side's time.
  Descriptor table{addon() / "TPN.FIL"}, save{addon() / "CareerXX.sve"},
      airfield{addon() / "common" / "airfield.dat"};
};

// Takes plain function pointers, so the lambdas passed in cannot capture anything; what they need
// must come through their parameters or from namespace scope.
void write_pair(const std::string &name, void (*idiom)(dos::Machine &, int),
                void (*calls)(const Descriptors &, int)) {
  register_pair({name, {.ratio = 3}}, [idiom, calls](benchmark::State &state) {
    const auto m = addon_machine();
    const Descriptors d;
    // Both batches count i from 0 separately, so the i-th write has the same position and value on
    // either side, and both go to the same save file.
    side_by_side(state, batch_of(batch, [&](int i) { idiom(*m, i); }),
                 batch_of(batch, [&](int i) { calls(d, i); }), batch);
  });
}

void write_pairs() {
  write_pair(
      "byte_window_write",
      [](dos::Machine &m, int i) {
        common::byte_window_write(m, working_copy, position(i), value(i));
      },
      [](const Descriptors &d, int i) {
        char window[4];
        // Value v sits at position v + 1 of the table, so value 65 is read from position 66 and
        // brings 66, 67 and 68 along as the rest of the window.
        pread4(d.table.get(), window, value(i) + 1);
        pwrite4(d.save.get(), window, position(i));
      });
  write_pair(
      "single_byte_write",
      [](dos::Machine &m, int i) {
        common::single_byte_write(m, working_copy, position(i), value(i));
      },
      [](const Descriptors &d, int i) {
        char after[4], window[4];
        // The four bytes after the target must be read before anything is written. The window
        // written at p spills over p + 1 to p + 3, and the last write puts the old bytes back. For
        // p = 10, bytes 11 to 14 are saved, 10 to 13 overwritten, then 11 to 14 restored, so only
        // byte 10 changes.
        pread4(d.save.get(), after, position(i) + 1);
        pread4(d.table.get(), window, value(i) + 1);
        pwrite4(d.save.get(), window, position(i));
        pwrite4(d.save.get(), after, position(i) + 1);
      });
  write_pair(
      "window_copy",
      [](dos::Machine &m, int i) {
        common::window_copy(m, airfield_source, 1 + i % airfield_windows, working_copy,
                            position(i));
      },
      [](const Descriptors &d, int i) {
        char window[4];
        // The source position cycles through 1 to 7128, while the target moves on 97 bytes a turn.
        pread4(d.airfield.get(), window, 1 + i % airfield_windows);
        pwrite4(d.save.get(), window, position(i));
      });
}

// How many bytes the loader reads from the sample's ListOR.fil: each path and its 0 byte.
int loader_reads() {
  const auto m = addon_machine();
  const common::FolderPaths paths = common::folder_path_loader(*m);
  // The 3 counts the 0 byte that ends each path: lengths of 10, 15 and 20 make 48 reads.
  return static_cast<int>(paths.host.size() + paths.savedata.size() + paths.addon.size()) + 3;
}

void loader_pair() {
  // Runs at registration because the count is part of the case's name, so the sample installation
  // is made even when this case is filtered out.
  const int reads = loader_reads();
  register_pair({"folder path loader (" + std::to_string(reads) + " reads)", {.ratio = 2}, reads},
                [reads](benchmark::State &state) {
                  const auto m = addon_machine();
                  const fs::path path = addon() / "ListOR.fil";
                  constexpr int loaders = 10;
                  side_by_side(state,
                               batch_of(loaders,
                                        [&](int) {
                                          benchmark::DoNotOptimize(common::folder_path_loader(*m));
                                        }),
                               batch_of(loaders,
                                        [&](int) {
                                          // Makes as many one-byte reads as the loader, but over
                                          // consecutive positions from 3009, without regard to
                                          // where the slots begin.
                                          for (int i = 0; i < reads; ++i)
                                            raw_read(path, 3009 + i);
                                        }),
                               loaders);
                });
}

void airfield_pair() {
  // A limit in milliseconds is set, so the ratio is printed but does not decide whether the target
  // is met.
  register_pair({"airfield image (7,128 window copies)", {.milliseconds = 50}, airfield_windows},
                [](benchmark::State &state) {
                  const auto m = addon_machine();
                  const Descriptors d;
                  side_by_side(state,
                               batch_of(1,
                                        [&](int) {
                                          // The whole image is one operation, so the batch index
                                          // is ignored and the time reported is for all 7,128
                                          // copies.
                                          for (int i = 1; i <= airfield_windows; ++i)
                                            common::window_copy(*m, airfield_source, i,
                                                                working_copy,
                                                                airfield_image_base + i);
                                        }),
                               batch_of(1, [&](int) {
                                 char window[4];
                                 // Source and target both advance one byte a turn, so each window
                                 // rewrites three bytes of the one before with the same values,
                                 // and the result is an unbroken run of 7,131 bytes.
                                 for (int i = 1; i <= airfield_windows; ++i) {
                                   pread4(d.airfield.get(), window, i);
                                   pwrite4(d.save.get(), window, airfield_image_base + i);
                                 }
                               }));
                });
}

} // namespace

// The order here is also the order of these cases in the final table.
void register_byte_cases() {
  byte_read_pair("byte_read, spelled as the programs do", addon_folder + "TPN.FIL");
  byte_read_pair("byte_read, letter case other than on disk",
                 "c:\\progra~1\\microp~1\\quav40\\k40\\tpn.fil");
  write_pairs();
  loader_pair();
  airfield_pair();
}

} // namespace bench

#include "dos/clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <random>
#include <thread>

namespace dos {

int draw(Clock &clock, int lo, int hi) {
  const double u = clock.random();
  int k = static_cast<int>(std::floor((hi - lo + 1) * u));
  if (k > hi - lo) // a u a hair below 1 must not reach hi + 1
    k = hi - lo;
  if (k < 0)
    k = 0;
  return lo + k;
}

SystemClock::SystemClock() : turn_ns_(2000) {
  if (const char *v = std::getenv("DOS_TURN_NS")) {
    char *end = nullptr;
    long long n = std::strtoll(v, &end, 10);
    if (end != v && n >= 0)
      turn_ns_ = n;
  }
}

double SystemClock::timer() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + micros / 1e6;
}

double SystemClock::random() {
  // Re-seeded from the time at every draw, as the programs do; nanoseconds keep
  // consecutive draws apart.
  const auto ns = std::chrono::system_clock::now().time_since_epoch().count();
  std::mt19937_64 generator(static_cast<std::uint64_t>(ns));
  generator.discard(4);
  return std::generate_canonical<double, 53>(generator) * (1.0 - 1e-12);
}

void SystemClock::busy_loop(std::int64_t turns) {
  if (turns > 0 && turn_ns_ > 0)
    std::this_thread::sleep_for(std::chrono::nanoseconds(turns * turn_ns_));
}

} // namespace dos

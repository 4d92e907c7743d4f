#include "dos/clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "dos/error.h"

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

namespace {

constexpr std::int64_t default_turn_ns = 2000;
constexpr std::int64_t longest_turn_ns = 1'000'000'000;

// A whole number of nanoseconds from 0 to a second; anything else would overflow a pause or
// make it last for years.
std::int64_t turn_ns_from_environment() {
  const char *value = std::getenv("DOS_TURN_NS");
  if (value == nullptr || *value == '\0')
    return default_turn_ns;
  std::int64_t n = 0;
  for (const char *c = value; *c != '\0' && n <= longest_turn_ns; ++c)
    n = *c >= '0' && *c <= '9' ? n * 10 + (*c - '0') : longest_turn_ns + 1;
  if (n > longest_turn_ns)
    throw SetupError(std::string("DOS_TURN_NS must be a whole number of nanoseconds from 0 to "
                                 "1000000000, not ") +
                     value);
  return n;
}

} // namespace

SystemClock::SystemClock() : turn_ns_(turn_ns_from_environment()) {}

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
  if (turns <= 0 || turn_ns_ <= 0)
    return;
  // A pause beyond what the count of nanoseconds holds is that longest pause.
  const std::int64_t most = std::numeric_limits<std::int64_t>::max() / turn_ns_;
  std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(turns, most) * turn_ns_));
}

} // namespace dos

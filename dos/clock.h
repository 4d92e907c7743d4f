#pragma once
// The timer, the random generator that the programs re-seed from it before every draw,
// and the busy loops that stand in for waiting.
#include <cstdint>

namespace dos {

class Clock {
public:
  virtual ~Clock() = default;
  // Seconds since midnight, microsecond resolution.
  virtual double timer() = 0;
  // A uniform value in [0, 1), the generator re-seeded from the timer first.
  virtual double random() = 0;
  // A busy loop of that many turns; keys typed meanwhile stay queued.
  virtual void busy_loop(std::int64_t turns) = 0;
};

// lo + the integer part of (hi - lo + 1) * u; never above hi.
int draw(Clock &clock, int lo, int hi);

// The real timer; the generator is seeded from it before each draw, and a turn of a busy
// loop sleeps DOS_TURN_NS nanoseconds (default 2000).
class SystemClock : public Clock {
public:
  SystemClock();
  double timer() override;
  double random() override;
  void busy_loop(std::int64_t turns) override;

private:
  std::int64_t turn_ns_;
};

} // namespace dos

// fly-mission DIR [options]: does to the savedata copy of the host career save what the
// host does when the player flies the prepared mission.
#include <charconv>
#include <iostream>
#include <string_view>

#include "sample/sample.h"

namespace {

constexpr std::string_view usage =
    "usage: fly-mission DIR [--not-flown] [--rank N] [--points N] [--missions N]\n"
    "                       [--victories N] [--decorations N] [--event-index N]\n"
    "                       [--career-flag N]\n"
    "Without options: one ordinary flown mission (date on by a day, missions + 1,\n"
    "victories + 2, points + 300, a decoration from the 3rd mission, a rank every 5th).\n"
    "--not-flown changes nothing but what the other options name.\n";

// The whole text must be a number in range: "12x" stops short of the end, an empty text or one too
// large for int sets error, and "-1" parses but fails the range test.
bool number(std::string_view text, int limit, int &value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= limit;
}

} // namespace

// The options are all checked before fly_mission runs, so a wrong command line returns 2 with no
// file changed; an exception from the flight itself returns 1.
int main(int argc, char **argv) {
  if (argc < 2) {
    std::cerr << usage;
    return 2;
  }
  if (std::string_view(argv[1]) == "--help") {
    std::cout << usage;
    return 0;
  }
  sample::HostFlight flight;
  for (int i = 2; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--not-flown") {
      // Values named by other options, before or after this one, are still written to the save.
      flight.flown = false;
      continue;
    }
    // The reference leads straight into flight, so storing a number through it marks that option
    // as given. The limits are the largest values that one byte and two bytes hold.
    struct Setting {
      std::string_view name;
      std::optional<int> &field;
      int limit;
    };
    const Setting settings[] = {
        {"--rank", flight.rank, 255},
        {"--points", flight.points, 65535},
        {"--missions", flight.missions, 65535},
        {"--victories", flight.victories, 65535},
        {"--decorations", flight.decorations, 255},
        {"--event-index", flight.event_index, 255},
        {"--career-flag", flight.career_flag, 255},
    };
    bool known = false;
    for (const Setting &s : settings)
      if (option == s.name) {
        int value = 0;
        if (i + 1 >= argc || !number(argv[i + 1], s.limit, value)) {
          std::cerr << "fly-mission: " << option << " needs a number from 0 to " << s.limit << "\n";
          return 2;
        }
        s.field = value;
        // Steps over the number, which the outer loop would otherwise reject as an unknown option.
        ++i;
        known = true;
      }
    if (!known) {
      std::cerr << "fly-mission: unknown option " << option << "\n" << usage;
      return 2;
    }
  }
  try {
    std::cout << sample::fly_mission(argv[1], flight) << "\n";
    return 0;
  } catch (const std::exception &e) {
    std::cerr << "fly-mission: " << e.what() << "\n";
    return 1;
  }
}

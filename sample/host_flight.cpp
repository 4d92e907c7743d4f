// The host's side of a flown mission: it moves the mission date of its own save on to the
// next day, raises the score, now and then awards a decoration or a rank, sets the current
// event, and leaves new mission files in its folder. It writes only the savedata copy.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/campaign_dates.h"
#include "common/host_save.h"
#include "sample/image.h"
#include "sample/sample.h"

namespace sample {

namespace fs = std::filesystem;
namespace hs = common::host_save;
namespace dates = common::campaign_dates;

namespace {

// The programs may have spelled the copy in another letter case.
std::optional<fs::path> find_without_case(const fs::path &folder, std::string_view name) {
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  };
  if (!fs::is_directory(folder))
    return std::nullopt;
  for (const auto &entry : fs::directory_iterator(folder))
    if (lower(entry.path().filename().string()) == lower(std::string(name)))
      return entry.path();
  return std::nullopt;
}

std::string read_file(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int sixteen_bit(const Image &save, std::int64_t p) { return save.at(p) + 256 * save.at(p + 1); }

void put_sixteen_bit(Image &save, std::int64_t p, int value) {
  value = std::clamp(value, 0, 65535);
  save.put(p, value % 256);
  save.put(p + 1, value / 256);
}

// The day index of the save's mission date, from its month and day bytes.
int mission_day_index(const Image &save) {
  const auto table = dates::campaign_date_table();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].month_byte == save.at(hs::mission_month) &&
        table[i].day_byte == save.at(hs::mission_day))
      return static_cast<int>(i) + 1;
  throw std::runtime_error("the host career save holds no campaign date at 145204..145205: "
                           "no mission has been prepared");
}

std::string two_digits(int n) {
  const int nn = n % 100;
  return std::string{static_cast<char>('0' + nn / 10), static_cast<char>('0' + nn % 10)};
}

// Files the host leaves after a mission; the next new career or single mission erases them.
void mission_files(const fs::path &host, int mission_number) {
  const std::string nn = two_digits(mission_number);
  for (const std::string &name :
       {"Hngr" + nn + ".mpc", "Vcg_" + nn + ".dat", "Miss" + nn + ".flt", "Outsid" + nn + ".mpc"})
    write_file(host / name, "HOST-MISSION " + name + "\r\n");
}

} // namespace

std::string fly_mission(const fs::path &dir, const HostFlight &flight) {
  const SampleLayout l(dir);
  const auto copy = find_without_case(l.savedata, hs::file_name);
  if (!copy)
    throw std::runtime_error("no " + std::string(hs::file_name) + " in " + l.savedata.string());
  Image save(read_file(*copy));
  const int n = mission_day_index(save);
  std::string report;
  dates::day_index_lookup(n, report);

  if (flight.flown) {
    const auto next = dates::campaign_date(n + 1);
    if (!next)
      throw std::runtime_error("no campaign day follows " + report);
    save.put(hs::mission_month, next->month_byte);
    save.put(hs::mission_day, next->day_byte);
    const int missions = sixteen_bit(save, hs::missions) + 1;
    put_sixteen_bit(save, hs::missions, missions);
    put_sixteen_bit(save, hs::victories, sixteen_bit(save, hs::victories) + 2);
    put_sixteen_bit(save, hs::points, sixteen_bit(save, hs::points) + 300);
    if (missions >= 3)
      save.put(hs::decorations, 1);
    if (missions % 5 == 0 && save.at(hs::rank_index) < 6)
      save.put(hs::rank_index, save.at(hs::rank_index) + 1);
    if (missions == 1)
      save.put(hs::event_index, 1);
    mission_files(l.host, missions + 1);
    report = "mission of " + report + " flown, host date now " + std::string(next->date_text);
  } else {
    report = "mission of " + report + " not flown";
  }

  if (flight.rank)
    save.put(hs::rank_index, *flight.rank);
  if (flight.points)
    put_sixteen_bit(save, hs::points, *flight.points);
  if (flight.missions)
    put_sixteen_bit(save, hs::missions, *flight.missions);
  if (flight.victories)
    put_sixteen_bit(save, hs::victories, *flight.victories);
  if (flight.decorations)
    save.put(hs::decorations, *flight.decorations);
  if (flight.event_index)
    save.put(hs::event_index, *flight.event_index);
  if (flight.career_flag)
    save.put(hs::current_career_flag, *flight.career_flag);
  write_file(*copy, save.bytes());

  return report + ": missions " + std::to_string(sixteen_bit(save, hs::missions)) + ", victories " +
         std::to_string(sixteen_bit(save, hs::victories)) + ", points " +
         std::to_string(sixteen_bit(save, hs::points)) + ", rank " +
         std::to_string(save.at(hs::rank_index)) + ", decorations " +
         std::to_string(save.at(hs::decorations));
}

} // namespace sample

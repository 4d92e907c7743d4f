#pragma once
// A sample installation with a career on disk, and the campaign manager's engine run on it
// in-process: the outcome of one schedule or step, and the bytes of the files afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/startup.h"
#include "sample/sample.h"
#include "tests/support/test_machine.h"

namespace campaign_testing {

struct StepOutcome {
  enum Kind { started, restarted, waiting_for_keys, run_time_error } kind;
  std::string started_name; // started: the DOS name
  int error = 0;            // run_time_error: the error number
};

struct SampleCareer : ::testing::Test {
public:
  // Few campaigns keep the installation small.
  explicit SampleCareer(std::vector<std::string> slots = {"CareerGA", "CareerFC", "CareerBA",
                                                          "CareerBD"});

  testing_support::TempDrives drives;
  sample::SampleLayout l{drives.base()};
  std::vector<sample::CampaignProfile> campaigns;
  std::unique_ptr<testing_support::TestMachine> machine;
  testing_support::TestMachine &m;

  std::filesystem::path career = l.addon / "CareerXX.fil";
  std::filesystem::path working_copy = l.addon / "CareerXX.sve";
  std::filesystem::path savedata_copy = l.savedata / "CareerXX.sve";
  std::filesystem::path patches = l.addon / "CareerXX.tgt";
  std::filesystem::path state = l.addon / "ListOR.fil";
  std::filesystem::path value_table = l.addon / "TPN.FIL";
  std::filesystem::path plane = l.addon / "Plane.fil";

  const sample::CampaignProfile &campaign(std::string_view slot) const;

  // As career creation leaves a career just before the schedule: the slot's templates
  // copied, the state file with the career in use, the frequency and the slot name.
  void created_career(std::string_view slot, int frequency = 4);
  // As the campaign manager leaves a career after preparing day n; both save copies equal.
  void prepared_career(std::string_view slot, int n, int rank = 2);
  // The host flies the prepared mission (moves the savedata copy's date on).
  void fly(const sample::HostFlight &flight = {});

  StepOutcome run_schedule();
  StepOutcome run_new_career(std::string_view pilot_name, int rank_index);
  StepOutcome run_continue();
  StepOutcome run(const std::function<void(const common::Startup &)> &body);

  int byte(const std::filesystem::path &file, std::int64_t p) const;
  std::vector<int> bytes(const std::filesystem::path &file, std::int64_t p,
                         std::size_t count) const;
  void set_bytes(const std::filesystem::path &file, std::int64_t p, std::vector<int> values);
  std::vector<std::string> rows() const;
  // The first row that begins with the text, 1-based; 0 when none does.
  int row_of(std::string_view text) const;
  // Every file of the installation, for "nothing changed" comparisons.
  std::map<std::string, std::string> snapshot() const;
};

} // namespace campaign_testing

/*
 * Puts a career on disk in a chosen state, runs one entry point of the campaign engine on it and
 * reports how the run ended. A test first calls created_career or prepared_career, may then call
 * fly or damage single bytes, queues keys on m and calls one of the run functions. These all go
 * through run, which turns the exception that ends the engine into a StepOutcome. Files, screen
 * and recorded commands stay available for the checks until the next run or setup call. File
 * positions are 1-based throughout.
 */
#include "tests/campaign/sample_career.h"

#include "campaign/schedule.h"
#include "campaign/step.h"
#include "common/campaign_data.h"
#include "common/listor.h"
#include "dos/error.h"

namespace campaign_testing {

using namespace testing_support;
namespace fs = std::filesystem;

// The initialisers depend on the declaration order in the class: drives comes before machine, and
// machine before m, which is a reference to it.
SampleCareer::SampleCareer(std::vector<std::string> slots)
    : machine(drives.machine("\\Progra~1\\Microp~1\\QUAV40\\K40")), m(*machine) {
  for (const std::string &slot : slots)
    campaigns.push_back(sample::shipped_campaign(slot));
  sample::SampleParameters parameters;
  parameters.campaigns = campaigns;
  sample::make_sample(drives.base(), parameters);
  for (const char *program : {"TALVORIN.XEX", "QUAVMAIN.EXE"}) {
    write_host_file(l.addon / program, "#!/bin/sh\n");
    fs::permissions(l.addon / program, fs::perms::owner_all);
  }
}

// The result refers into campaigns, so that vector must not change while a caller holds it. A slot
// that was not passed to the constructor throws.
const sample::CampaignProfile &SampleCareer::campaign(std::string_view slot) const {
  for (const sample::CampaignProfile &p : campaigns)
    if (p.slot == slot)
      return p;
  throw std::invalid_argument("campaign not in the fixture");
}

// Does not touch the savedata copy, so one left by an earlier prepared_career in the same test
// stays.
void SampleCareer::created_career(std::string_view slot, int frequency) {
  namespace cd = common::campaign_data;
  const sample::CampaignProfile &p = campaign(slot);
  for (const char *extension : {"fil", "sve", "tgt"})
    write_host_file(l.addon / ("CareerXX." + std::string(extension)),
                    read_host_file(l.addon / cd::campaign_template(p.slot, extension)));
  // Just the state file of this set is used; the career, save and patch files have to be the plain
  // templates copied above.
  const auto files = sample::consistent_career(p, p.start_day, "", 0, campaigns);
  write_host_file(state, files.state_file);
  // The bytes count up from the frequency and wrap at 256, so 255 is stored as 255, 0, 1, 2.
  set_bytes(state, common::listor::frequency,
            {frequency, frequency + 1, frequency + 2, frequency + 3});
}

void SampleCareer::prepared_career(std::string_view slot, int n, int rank) {
  const auto files = sample::consistent_career(campaign(slot), n, "Hans Test", rank, campaigns);
  write_host_file(career, files.career_file);
  write_host_file(working_copy, files.host_save);
  write_host_file(savedata_copy, files.host_save);
  write_host_file(patches, files.target_patches);
  write_host_file(state, files.state_file);
}

void SampleCareer::fly(const sample::HostFlight &flight) {
  sample::fly_mission(drives.base(), flight);
}

// The records are cleared first, so that commands, starts and pauses belong to this run alone.
// Keys and random draws queued beforehand are kept for it; unused draws are not dropped
// afterwards.
StepOutcome SampleCareer::run(const std::function<void(const common::Startup &)> &body) {
  m.commands.clear();
  m.launcher().started.clear();
  m.clock_script().pauses.clear();
  // Keys the run does not take are not left for the next one.
  struct DropLeftKeys {
    testing_support::TestMachine &m;
    ~DropLeftKeys() { m.keys().keys.clear(); }
  } drop{m};
  try {
    // Building the startup inside the try turns a run-time error raised there into an outcome as
    // well.
    const common::Startup startup = common::k1_startup(m);
    body(startup);
  } catch (const ProgramStarted &s) {
    return {StepOutcome::started, s.dos_name, 0};
  } catch (const common::Restart &) {
    return {StepOutcome::restarted, {}, 0};
  } catch (const KeysRanOut &) {
    return {StepOutcome::waiting_for_keys, {}, 0};
  } catch (const dos::RuntimeError &e) {
    return {StepOutcome::run_time_error, {}, e.number()};
  }
  // The engine is expected to leave by an exception. A body that returns normally fails the test,
  // and the value below merely completes the function.
  ADD_FAILURE() << "the step returned";
  return {StepOutcome::waiting_for_keys, {}, 0};
}

StepOutcome SampleCareer::run_schedule() {
  const StepOutcome outcome = run([&](const common::Startup &s) {
    campaign::mission_schedule(m, s);
    throw common::Restart{}; // the schedule returns; say so as an outcome
  });
  // Restarted is what the lambda itself throws after the schedule, so any other outcome means that
  // the schedule did not finish.
  EXPECT_EQ(outcome.kind, StepOutcome::restarted);
  return outcome;
}

StepOutcome SampleCareer::run_new_career(std::string_view pilot_name, int rank_index) {
  return run(
      [&](const common::Startup &s) { campaign::new_career_entry(m, s, pilot_name, rank_index); });
}

StepOutcome SampleCareer::run_continue() {
  return run([&](const common::Startup &s) {
    // The selector comes from the slot name in the state file at the time of the run: CareerGA
    // leads to TARNAMGA.fil.
    const std::string xx = common::campaign_data::xx_selector(
        read_host_file(state).substr(common::listor::campaign_slot_name - 1, 8));
    campaign::continue_entry(m, s, "TARNAM" + xx + ".fil");
  });
}

int SampleCareer::byte(const fs::path &file, std::int64_t p) const {
  return bytes_at(file, p, 1)[0];
}

std::vector<int> SampleCareer::bytes(const fs::path &file, std::int64_t p,
                                     std::size_t count) const {
  return bytes_at(file, p, count);
}

// Grows a short file with zeros: two values at position 12 of a 10-byte file give 13 bytes, with
// byte 11 zero. Values above 255 keep their low byte.
void SampleCareer::set_bytes(const fs::path &file, std::int64_t p, std::vector<int> values) {
  std::string content = read_host_file(file);
  if (content.size() < p - 1 + values.size())
    content.resize(p - 1 + values.size(), '\0');
  for (std::size_t i = 0; i < values.size(); ++i)
    content[p - 1 + i] = static_cast<char>(values[i]);
  write_host_file(file, content);
}

std::vector<std::string> SampleCareer::rows() const { return screen_rows(m.screen()); }

int SampleCareer::row_of(std::string_view text) const {
  const auto r = rows();
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i].starts_with(text))
      return static_cast<int>(i) + 1;
  return 0;
}

// Comparing two of these maps finds added, removed and changed files, but not an added empty
// folder.
std::map<std::string, std::string> SampleCareer::snapshot() const {
  std::map<std::string, std::string> files;
  for (const auto &entry : fs::recursive_directory_iterator(l.drive_c))
    if (entry.is_regular_file())
      files[entry.path().string()] = read_host_file(entry.path());
  return files;
}

} // namespace campaign_testing

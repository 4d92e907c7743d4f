#include "campaign/campaign_manager.h"

#include "campaign/career_creation.h"
#include "campaign/status_screen.h"
#include "common/career_file.h"
#include "common/listor.h"
#include "common/named_file.h"
#include "common/screen_texts.h"
#include "common/startup.h"

namespace campaign {

using namespace common;

namespace {

// The career in use gets its status screen; without one a new career is created.
[[noreturn]] void start(dos::Machine &m) {
  const Startup startup = k1_startup(m);
  star_banner(m.screen()); // the K1 banner: one star line above and below
  if (NamedFile(m, startup.files.addon_state_file).byte_read(listor::career_in_use) != 0)
    career_status_screen(m, startup);
  NamedFile(m, startup.files.career_campaign_file).byte_window_write(career_file::career_over, 0);
  create_career(m, startup);
}

} // namespace

int run(dos::Machine &m) {
  return run_with_restart(m, [](dos::Machine &m) -> int { start(m); });
}

} // namespace campaign

#include "campaign/campaign_manager.h"

#include "common/startup.h"

namespace campaign {

// Until the career screens are here, K1 runs its start-up and goes back to the main menu.
int run(dos::Machine &m) {
  const common::Startup startup = common::k1_startup(m);
  m.start_program(startup.paths.addon + std::string(common::program_file::main_menu));
}

} // namespace campaign

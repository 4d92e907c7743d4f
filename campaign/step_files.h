#pragma once
// The files the campaign step and host preparation work on, each named once.
#include "common/host_save.h"
#include "common/named_file.h"
#include "common/startup.h"
#include "common/tpn.h"

namespace campaign {

struct StepFiles {
  common::NamedFile career;         // CareerXX.fil in the add-on folder
  common::NamedFile working_copy;   // the add-on working copy of the host career save
  common::NamedFile savedata_copy;  // the host's own copy
  common::NamedFile target_patches; // CareerXX.tgt
  common::NamedFile state;          // LISTOR.fil in the add-on folder
  common::NamedFile value_table;    // TPN.FIL, by its bare name in the current folder

  StepFiles(dos::Machine &m, const common::Startup &startup)
      : career(m, startup.files.career_campaign_file),
        working_copy(m, startup.files.addon_working_copy),
        savedata_copy(m, startup.files.savedata_copy),
        target_patches(m, startup.files.target_patch_file),
        state(m, startup.files.addon_state_file),
        value_table(m, std::string(common::tpn::file_name)) {}
};

} // namespace campaign

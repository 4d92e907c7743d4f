/*
 * Makes the contents of ListOR.fil and TPN.FIL as strings laid out by the common::listor and
 * common::tpn constants, and writes them to disk before the machine is made.
 */
#include "tests/support/installation.h"

#include "common/listor.h"
#include "common/tpn.h"

namespace testing_support {

std::string byte_value_part(char b257, char b258, char b259) {
  std::string table;
  for (int v = 0; v < 256; ++v)
    table += static_cast<char>(v);
  table += b257;
  table += b258;
  table += b259;
  return table;
}

std::string state_file_with_paths(const std::string &host, const std::string &savedata,
                                  const std::string &addon) {
  std::string file(3200, '\0');
  // Each replace puts in as many bytes as it takes out, so the file stays 3200 long and the zero
  // fill ends each path.
  file.replace(common::listor::host_folder_base, host.size(), host);
  file.replace(common::listor::savedata_folder_base, savedata.size(), savedata);
  file.replace(common::listor::addon_folder_base, addon.size(), addon);
  return file;
}

Installation::Installation() {
  host = drives.make_folder("HOST");
  savedata = drives.make_folder("HOST/SAVEDATA");
  addon = drives.make_folder("HOST/ADDON");
  write_host_file(addon / "ListOR.fil",
                  state_file_with_paths("C:\\HOST\\", "C:\\HOST\\SAVEDATA\\", "C:\\HOST\\ADDON\\"));
  std::string table = byte_value_part();
  table.resize(common::tpn::host_save_block_end, '\x01');
  // zero_window counts from 1 and the string from 0, hence the 1 taken off; the zeros stand out
  // against the filler of 1s.
  table.replace(common::tpn::zero_window - 1, 4, std::string(4, '\0'));
  write_host_file(addon / "TPN.FIL", table);
  machine = drives.machine("\\HOST\\ADDON");
}

void Installation::install_program(const std::string &name) {
  const auto file = addon / name;
  write_host_file(file, "#!/bin/sh\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

} // namespace testing_support

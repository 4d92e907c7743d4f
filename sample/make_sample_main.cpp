// make-sample DIR: lays out the sample installation with DIR/C as drive C, and installs
// the programs built beside this one.
#include <filesystem>
#include <iostream>

#include "sample/sample.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::cerr << "usage: make-sample DIR\n";
    return 2;
  }
  try {
    sample::SampleParameters parameters;
    parameters.programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    sample::make_sample(argv[1], parameters);
    std::cout << "Sample installation in " << argv[1] << " (drive C: is "
              << sample::SampleLayout(argv[1]).drive_c.string() << ")\n";
    return 0;
  } catch (const std::exception &e) {
    std::cerr << "make-sample: " << e.what() << "\n";
    return 1;
  }
}

// make-sample [--saved-careers=2|7] DIR: lays out the sample installation with DIR/C as
// drive C, and installs the programs built beside this one; with two saved careers (slots 2
// and 5) or seven.
#include <filesystem>
#include <iostream>
#include <string>

#include "sample/sample.h"

int main(int argc, char **argv) {
  sample::SampleParameters parameters;
  const std::string option = argc == 3 ? argv[1] : "";
  if (option == "--saved-careers=2")
    parameters.saved_careers = sample::SavedCareers::two;
  else if (option == "--saved-careers=7")
    parameters.saved_careers = sample::SavedCareers::seven;
  if (argc < 2 || argc > 3 ||
      (argc == 3 && parameters.saved_careers == sample::SavedCareers::none)) {
    std::cerr << "usage: make-sample [--saved-careers=2|7] DIR\n";
    return 2;
  }
  const char *dir = argv[argc - 1];
  try {
    parameters.programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    sample::make_sample(dir, parameters);
    std::cout << "Sample installation in " << dir << " (drive C: is "
              << sample::SampleLayout(dir).drive_c.string() << ")\n";
    return 0;
  } catch (const std::exception &e) {
    std::cerr << "make-sample: " << e.what() << "\n";
    return 1;
  }
}

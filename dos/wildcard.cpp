/*
 * Matches file names against DOS patterns and builds target names from templates. Pattern and file
 * name are each cut at the last dot, and the two halves are then worked on separately. So "*.*"
 * also takes a name without an extension, while "*" takes only names whose extension is empty.
 */
#include "dos/wildcard.h"

#include <algorithm>

#include "dos/names.h"

namespace dos {

namespace {

// Greedy, backing up only to the last '*': time linear in the part times the pattern.
bool part_match(std::string_view pattern, std::string_view part) {
  constexpr std::size_t none = std::string_view::npos;
  std::size_t p = 0, s = 0, star = none, star_at = 0;
  while (s < part.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_at = s;
    } else if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(part[s]))) {
      ++p;
      ++s;
    } else if (star != none) {
      // On a mismatch the last star takes one more character and matching restarts just after it.
      // For "*AB" against "AAB", B fails on the second A, the star takes the first A, and "AB"
      // then fits.
      p = star + 1;
      s = ++star_at;
    } else {
      return false;
    }
  }
  // With the part used up, only stars can still match nothing: "AB*" fits "AB", but "A?" does not
  // fit "A".
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

std::string part_target(std::string_view templ, std::string_view source) {
  std::string target;
  for (std::size_t i = 0; i < templ.size(); ++i) {
    // The star copies the source from its own position and ends the result: "X*Z" with "ABCD"
    // gives "XBCD". The min keeps substr from throwing when the template is longer than the
    // source.
    if (templ[i] == '*')
      return target + std::string(source.substr(std::min(i, source.size())));
    if (templ[i] != '?')
      target += templ[i];
    else if (i < source.size())
      target += source[i];
  }
  return target;
}

} // namespace

bool has_wildcard(std::string_view name) { return name.find_first_of("*?") != name.npos; }

std::pair<std::string_view, std::string_view> name_parts(std::string_view name) {
  // "A.B.TXT" gives "A.B" and "TXT". Both views point into the caller's text.
  const std::size_t dot = name.rfind('.');
  if (dot == name.npos)
    return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
  const auto [pattern_name, pattern_extension] = name_parts(pattern);
  const auto [file_name, file_extension] = name_parts(name);
  return part_match(pattern_name, file_name) && part_match(pattern_extension, file_extension);
}

bool every_file(std::string_view pattern) {
  const auto [name, extension] = name_parts(pattern);
  const auto stars = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of('*') == part.npos;
  };
  return pattern.find('.') != pattern.npos && stars(name) && stars(extension);
}

std::string template_target(std::string_view templ, std::string_view source_name) {
  const auto [templ_name, templ_extension] = name_parts(templ);
  const auto [source_stem, source_extension] = name_parts(source_name);
  const std::string name = part_target(templ_name, source_stem);
  const std::string extension = part_target(templ_extension, source_extension);
  // No dot is left hanging: for "MAP.DAT", "*.BAK" gives "MAP.BAK" and "NEW." gives "NEW".
  return extension.empty() ? name : name + "." + extension;
}

} // namespace dos

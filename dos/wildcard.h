#pragma once
// DOS wildcards in the last component of a path: "*" and "?", the name and the extension
// matched apart at the last dot, without regard to letter case.
#include <string>
#include <string_view>
#include <utility>

namespace dos {

bool has_wildcard(std::string_view name);

// Name and extension of a file name, split at its last dot.
std::pair<std::string_view, std::string_view> name_parts(std::string_view name);

// DOS wildcard match of one file name against a pattern of the last path component.
bool wildcard_match(std::string_view pattern, std::string_view name);

// "*.*" and its like: a pattern that would take every file of the folder.
bool every_file(std::string_view pattern);

// The DOS rename rule: the target name that a template gives for a source name.
std::string template_target(std::string_view templ, std::string_view source_name);

} // namespace dos

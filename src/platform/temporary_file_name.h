#pragma once

#include <cstdint>
#include <string>

namespace zk {

// A new version of a stored file is written beside it under a name of its
// own, then put in the file's place. The names are file names without a
// folder, UTF-8; both backends follow this rule.

// "<name>.<16 hex digits>.tmp", for example
// "AppData.dat.00f3a2c4b19e7d05.tmp".
std::string TemporaryFileName(const std::string& name, std::uint64_t token);

// A token no earlier call of this process gave, and that another run is
// very unlikely to have used: a write never meets its own leftovers.
std::uint64_t NextTemporaryToken();

// Whether candidate is a temporary file of a write of name: one of this
// rule, or the single "<name>.tmp" of earlier versions, which a write cut
// short may have left.
bool IsTemporaryFileNameOf(const std::string& candidate, const std::string& name);

}  // namespace zk

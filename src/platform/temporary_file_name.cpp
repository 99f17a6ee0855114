#include "platform/temporary_file_name.h"

#include <atomic>
#include <chrono>
#include <random>

namespace zk {

namespace {

constexpr std::size_t kTokenDigits = 16;
constexpr const char* kSuffix = ".tmp";
constexpr std::size_t kSuffixLength = 4;

// SplitMix64's finaliser: neighbouring counts give unrelated tokens.
std::uint64_t Mixed(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// The clock goes in as well, for a library whose random_device repeats
// itself from run to run.
std::uint64_t ProcessBase() {
  std::random_device seed;
  const std::uint64_t random = (std::uint64_t{seed()} << 32) ^ seed();
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  return random ^ Mixed(static_cast<std::uint64_t>(now));
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string TemporaryFileName(const std::string& name, std::uint64_t token) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(kTokenDigits, '0');
  for (std::size_t i = kTokenDigits; i-- > 0; token >>= 4) hex[i] = kDigits[token & 15];
  return name + "." + hex + kSuffix;
}

std::uint64_t NextTemporaryToken() {
  static const std::uint64_t base = ProcessBase();
  static std::atomic<std::uint64_t> count{0};
  return Mixed(base + count.fetch_add(1));
}

bool IsTemporaryFileNameOf(const std::string& candidate, const std::string& name) {
  // Kept: the one name earlier versions wrote to.
  if (candidate == name + kSuffix) return true;
  const std::size_t length = name.size() + 1 + kTokenDigits + kSuffixLength;
  if (candidate.size() != length || candidate.compare(0, name.size(), name) != 0 ||
      candidate[name.size()] != '.' || candidate.compare(length - kSuffixLength, kSuffixLength, kSuffix) != 0)
    return false;
  for (std::size_t i = name.size() + 1; i < length - kSuffixLength; ++i)
    if (!IsLowerHex(candidate[i])) return false;
  return true;
}

}  // namespace zk

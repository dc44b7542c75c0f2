// What the fuzz targets share: one input cut into the several byte strings a
// reader takes, and a check that stops the run, under libFuzzer and in the
// replay programs alike, when an invariant of a reader does not hold.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace progetto1::fuzz {

// Between the parts of an input; in the dictionary, so that the fuzzer can
// move a cut.
inline constexpr std::string_view kSeparatore = "\n@@P1@@\n";

inline std::string_view come_testo(const std::uint8_t* dati, std::size_t n) {
  return {reinterpret_cast<const char*>(dati), n};
}

// The names that decompile's target gives the files, and under which its
// seeds are compiled: a file carries its line's name and train's number.
inline constexpr const char* kNomeLinea = "Fuzz";
inline constexpr const char* kNumeroTreno = "1";

// Exactly n parts: the missing ones empty, whatever follows the last cut in
// the last.
inline std::vector<std::string_view> parti(std::string_view ingresso, std::size_t n) {
  std::vector<std::string_view> p;
  while (p.size() + 1 < n) {
    const std::size_t taglio = ingresso.find(kSeparatore);
    if (taglio == std::string_view::npos) break;
    p.push_back(ingresso.substr(0, taglio));
    ingresso.remove_prefix(taglio + kSeparatore.size());
  }
  p.push_back(ingresso);
  p.resize(n);
  return p;
}

// The parts joined again: how the seed generators write an input.
inline std::string unisci_parti(const std::vector<std::string>& p) {
  std::string s;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (i > 0) s += kSeparatore;
    s += p[i];
  }
  return s;
}

// An invariant that failed: the reader's fault, reported as libFuzzer
// reports a crash, so that the input is kept.
inline void pretendi(bool vero, const char* cosa) {
  if (!vero) {
    std::fprintf(stderr, "invariante violata: %s\n", cosa);
    std::abort();
  }
}

}  // namespace progetto1::fuzz

/*
 * Converts between byte offsets in UTF-8 lines and columns counted in UTF-8, UTF-16 or UTF-32
 * units, and finds comma-separated fields in record lines. A character is recognised by its lead
 * byte alone: continuation bytes are skipped, and the lead byte's range gives the length. A
 * four-byte character counts as two UTF-16 units. Both field lookups trim blanks and tabs through
 * spogliato.
 */
#include "tools/lsp/posizioni.h"

namespace progetto1::strumento::lsp {

namespace {

// True for bytes of the form 10xxxxxx, which never start a character.
bool continuazione(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Units of the character whose first byte is c.
long unita_carattere(char c, Codifica k) {
  const auto b = static_cast<unsigned char>(c);
  switch (k) {
    case Codifica::kUtf8:
      // For example, 0xC3 gives 2 in UTF-8 and 1 in UTF-16, while 0xF0 gives 4 and 2.
      return b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    case Codifica::kUtf16:
      return b >= 0xF0 ? 2 : 1;
    case Codifica::kUtf32:
      return 1;
  }
  return 1;
}

bool spazio(char c) { return c == ' ' || c == '\t'; }

CampoRiga spogliato(std::string_view riga, std::size_t numero, std::size_t da, std::size_t a) {
  while (da < a && spazio(riga[da])) ++da;
  while (a > da && spazio(riga[a - 1])) --a;
  return {numero, da, a};
}

}  // namespace

std::string_view nome_codifica(Codifica c) {
  switch (c) {
    case Codifica::kUtf8:
      return "utf-8";
    case Codifica::kUtf16:
      return "utf-16";
    case Codifica::kUtf32:
      return "utf-32";
  }
  return "utf-16";
}

// Matches the protocol's names exactly and case-sensitively. Any other name gives none.
std::optional<Codifica> codifica(std::string_view nome) {
  for (const Codifica c : {Codifica::kUtf8, Codifica::kUtf16, Codifica::kUtf32}) {
    if (nome == nome_codifica(c)) return c;
  }
  return std::nullopt;
}

std::vector<std::string_view> righe(std::string_view testo) {
  std::vector<std::string_view> r;
  std::size_t i = 0;
  for (;;) {
    const std::size_t f = testo.find('\n', i);
    // When no LF remains, substr with npos takes the rest. So "a\n" gives "a" followed by an empty
    // last line.
    std::string_view riga = testo.substr(i, f == std::string_view::npos ? f : f - i);
    if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
    r.push_back(riga);
    if (f == std::string_view::npos) return r;
    i = f + 1;
  }
}

long unita(std::string_view riga, std::size_t b, Codifica c) {
  long n = 0;
  // In UTF-8 each byte is a unit, so the count is min(b, size). In the other encodings a character
  // is counted at its lead byte, so a b that falls inside a character already counts that
  // character.
  for (std::size_t i = 0; i < b && i < riga.size(); ++i) {
    if (c == Codifica::kUtf8) {
      ++n;
    } else if (!continuazione(riga[i])) {
      n += unita_carattere(riga[i], c);
    }
  }
  return n;
}

std::size_t byte_unita(std::string_view riga, long u, Codifica c) {
  long n = 0;
  for (std::size_t i = 0; i < riga.size(); ++i) {
    if (continuazione(riga[i])) continue;
    const long passo = unita_carattere(riga[i], c);
    // Returns the character's first byte as soon as u falls among its units. With UTF-16, u = 1
    // over a four-byte character at the line's start (units 0 and 1) gives byte 0.
    if (u < n + passo) return i;
    n += passo;
  }
  return riga.size();
}

std::size_t byte_carattere(std::string_view riga, long n) {
  return byte_unita(riga, n, Codifica::kUtf32);
}

CampoRiga campo_riga(std::string_view riga, std::size_t b) {
  std::size_t numero = 0;
  std::size_t da = 0;
  for (std::size_t virgola = riga.find(','); virgola != std::string_view::npos && virgola < b;
       virgola = riga.find(',', da)) {
    da = virgola + 1;
    ++numero;
  }
  const std::size_t a = riga.find(',', da);
  return spogliato(riga, numero, da, a == std::string_view::npos ? riga.size() : a);
}

CampoRiga campo_da(std::string_view riga, std::size_t b) {
  // A b past the line's end becomes an empty field at the end.
  b = std::min(b, riga.size());
  const std::size_t a = riga.find(',', b);
  CampoRiga c = spogliato(riga, 0, b, a == std::string_view::npos ? riga.size() : a);
  // The bounds start at b itself, but the number is the one campo_riga finds for b.
  c.numero = campo_riga(riga, b).numero;
  return c;
}

}  // namespace progetto1::strumento::lsp

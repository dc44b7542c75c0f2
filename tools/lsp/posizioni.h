// Places in a text as the protocol gives them: a line, and a column counted
// in the units of the encoding agreed with the editor (UTF-16 unless the
// editor offers another), over the text the editor holds in UTF-8. The
// package reads the same text as Windows-1252, one byte a character, so a
// check's column is a count of characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progetto1::strumento::lsp {

enum class Codifica { kUtf8, kUtf16, kUtf32 };
std::string_view nome_codifica(Codifica c);
std::optional<Codifica> codifica(std::string_view nome);

// The lines of a text, CR LF or LF, without their ends; a text ending in a
// line end has an empty last line, as an editor shows it.
std::vector<std::string_view> righe(std::string_view testo);

// Units of the encoding before byte b of a UTF-8 line.
long unita(std::string_view riga, std::size_t b, Codifica c);
// The byte of a UTF-8 line where unit u falls: the start of the character
// it falls in, the line's length beyond its end.
std::size_t byte_unita(std::string_view riga, long u, Codifica c);
// The byte where character n (0-based) of a UTF-8 line begins; the line's
// length beyond its end.
std::size_t byte_carattere(std::string_view riga, long n);

// The field of a record line holding byte b: its number on the line (0 the
// first, the keyword) and its bytes [da, a), blanks around it aside.
struct CampoRiga {
  std::size_t numero = 0;
  std::size_t da = 0;
  std::size_t a = 0;
};
CampoRiga campo_riga(std::string_view riga, std::size_t b);
// The field that begins at byte b, up to the next comma or the line's end.
CampoRiga campo_da(std::string_view riga, std::size_t b);

}  // namespace progetto1::strumento::lsp

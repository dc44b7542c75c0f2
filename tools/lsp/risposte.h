// What the language server answers, made from the workspace's check and
// the catalogue: diagnostics, hover, completion, the outline and the fixes.
// Each takes the text as the editor holds it (UTF-8) and speaks in the
// agreed position encoding.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "compiler/catalogo/catalogo.h"
#include "tools/lsp/posizioni.h"
#include "tools/motore/spazio.h"

namespace progetto1::strumento::lsp {

using Json = nlohmann::json;

// The URI the editor knows a file by.
using UriDi = std::function<std::string(const std::filesystem::path&)>;

// A line or column number as the editor sends it: an integer, else a Json
// type error, which the server answers as invalid parameters (a fraction or
// 1e300 cast to long would be undefined).
long numero_posizione(const Json& v);

// The diagnostics of one text of a checked pair.
Json diagnostiche(const Coppia& c, const std::filesystem::path& file, Codifica k,
                  const UriDi& uri_di);

// On a keyword the record's reference; on a value its field, and what the
// package made of it in the cells; on a heading its section. Null elsewhere.
// Without markdown, as the terminal's help shows it.
Json hover(const Coppia& c, const std::filesystem::path& file, const Json& posizione, Codifica k,
           bool markdown);

// Keywords of the records that belong where the cursor is, as snippets
// (with snippet: else the keyword alone), and the text's headings.
Json completamento(catalogo::Testo t, const std::string& testo, const Json& posizione, Codifica k,
                   bool snippet);

// The sections, and under each its records: stations by name, records
// along the line by their position.
Json simboli(catalogo::Testo t, const std::string& testo, Codifica k);

// The fixes of the diagnostics on the lines of `intervallo`.
Json azioni(const Coppia& c, const std::filesystem::path& file, const std::string& uri,
            const Json& intervallo, Codifica k, const UriDi& uri_di);

}  // namespace progetto1::strumento::lsp

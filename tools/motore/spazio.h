// The author's workspace: the scenario texts an editor holds open, paired by
// the package's own file names (NOME_linea.txt with NOME_NUMERO-.txt in the
// same folder; a partner that is not open is read from disk) and checked
// with the package's own readers. Every front end (the language server, the
// live preview) asks it, so that nothing is read or checked twice.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "compiler/catalogo/catalogo.h"
#include "tools/motore/verifica.h"

namespace progetto1::strumento {

// What a file's name says: which text, and the line's name and the train's
// number (UTF-8); none for a name that is neither text's.
struct NomeTesto {
  catalogo::Testo testo;
  std::string nome_linea;
  std::string numero_treno;  // empty for a line text
};
std::optional<NomeTesto> nome_testo(const std::filesystem::path& file);

// One text of a checked pair, as an editor shows it.
struct TestoCoppia {
  std::filesystem::path file;  // empty: there is none
  std::string utf8;            // the columns of the diagnostics count its characters
  std::string byte;            // what the readers read: Windows-1252, or the file's own bytes
  bool aperto = false;         // held by an editor, else read from disk
};

// A pair of texts checked together. The diagnostics name their file by
// testo(path) of linea.file or treno.file.
struct Coppia {
  TestoCoppia linea;
  TestoCoppia treno;
  std::string nome_linea;    // UTF-8
  std::string numero_treno;  // UTF-8
  EsitoVerifica esito;
  const TestoCoppia* di(const std::filesystem::path& file) const;
};

class Spazio {
 public:
  // Opens a text, or replaces what the editor holds of it (UTF-8).
  void apri(const std::filesystem::path& file, std::string utf8);
  void chiudi(const std::filesystem::path& file);
  const std::string* testo(const std::filesystem::path& file) const;

  // The pair that file belongs to, checked; none for a file whose name is
  // neither text's, or a train text without its line text. The check is
  // kept until one of the pair's texts changes, in the editor or on disk.
  std::shared_ptr<const Coppia> coppia(const std::filesystem::path& file);

 private:
  std::map<std::filesystem::path, std::string> aperti_;
  // The last check of each pair, by its line text's path.
  std::map<std::filesystem::path, std::shared_ptr<const Coppia>> verificate_;
};

}  // namespace progetto1::strumento

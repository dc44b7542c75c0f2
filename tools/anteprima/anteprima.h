// The live preview's content (`scenario view --serve`): the two texts read
// again whenever either file changes on disk, compiled in memory and checked
// as `view --line --train` does, and the page's data for every compilation.
// While the texts do not compile, the data keeps the last drawing that did,
// and says why the new one is missing.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace progetto1::strumento {

struct TestiAnteprima {
  std::filesystem::path linea, treno;
  std::string nome_linea, numero_treno;  // UTF-8, as --name and --number give them
};

class Anteprima {
 public:
  explicit Anteprima(TestiAnteprima t);

  // Looks at both files; when either changed since the last look (its size
  // or time, or its bytes while its time is a few seconds old) compiles
  // them again. True when the data did.
  bool aggiorna();

  // The data as /dati and /eventi send it (JSON, one line):
  // {"versione", "disegno", "dati", "fermo"}; versione grows with every
  // compilation, disegno with every one that gave a drawing; dati is the
  // page's data of the last drawing (null before the first); fermo is null
  // when the latest texts gave that drawing, else why not and its
  // diagnostics.
  std::shared_ptr<const std::string> dati() const { return dati_; }
  long versione() const { return versione_; }

 private:
  struct Impronta {
    std::uintmax_t misura = 0;
    std::filesystem::file_time_type ora;
    bool esiste = false;
    bool operator==(const Impronta&) const = default;
  };
  static Impronta impronta(const std::filesystem::path& p);
  void compila_testi();

  TestiAnteprima testi_;
  Impronta impronta_linea_, impronta_treno_;
  std::optional<std::string> byte_linea_, byte_treno_;
  long versione_ = -1;
  long disegno_ = -1;
  std::string ultimo_disegno_;  // JSON of the last drawing's data
  std::shared_ptr<const std::string> dati_;
};

}  // namespace progetto1::strumento

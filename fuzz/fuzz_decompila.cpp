// Feeds arbitrary binary files to decompile: the station table, the cells
// and the plan are parts of one input (an empty plan is a missing one).
// Decompile either refuses, or hands back texts that the package's own
// finishing stage compiles to exactly the files it was given (with or
// without an error code: files that a text with an error code gives come
// back too, as decompile's exit status 1).
#include <algorithm>

#include "fuzz/ingresso.h"
#include "model/pacchetto.h"
#include "tools/decompilazione/decompilazione.h"
#include "tools/motore/compilazione.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  using namespace progetto1;
  using namespace progetto1::strumento;
  const auto p = fuzz::parti(fuzz::come_testo(dati, n), 3);
  FileBinari file;
  file.stazioni = p[0];
  file.celle = p[1];
  if (!p[2].empty()) file.piano = std::string(p[2]);
  Pacchetto nomi;
  nomi.nome_linea = fuzz::kNomeLinea;
  nomi.numero_treno = fuzz::kNumeroTreno;

  EsitoDecompilazione d;
  try {
    d = decompila(file, nomi.nome_linea, nomi.numero_treno);
  } catch (const ErroreFormato&) {
    return 0;
  }
  if (!d.riuscita) return 0;
  const EsitoCompilazione c = compila(d.testo_linea, d.testo_treno, nomi.nome_linea,
                                      nomi.numero_treno, file.piano.has_value());
  std::vector<FileUscita> attesi = {{nome_file_stazioni(nomi), file.stazioni},
                                    {nome_file_celle(nomi), file.celle}};
  if (file.piano) attesi.push_back({nome_file_linea(nomi), *file.piano});
  std::sort(attesi.begin(), attesi.end());
  std::vector<FileUscita> prodotti = c.file;
  std::sort(prodotti.begin(), prodotti.end());
  fuzz::pretendi(c.fatale == Fatale::kNessuno && prodotti == attesi,
                 "i testi della decompilazione danno i file da cui vengono");
  return 0;
}

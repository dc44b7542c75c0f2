// Feeds arbitrary bytes to the decoders of the three binary files, as dump,
// map, view and decompile read them: the first byte picks the kind (plan,
// station table, cells), the rest is the file. A file the decoder accepts
// must give its own bytes again through the package's writers, and both
// forms of dump must be written from it, the JSON one parsing as JSON.
#include <nlohmann/json.hpp>
#include <sstream>

#include "fuzz/ingresso.h"
#include "fuzz/tabella_piano.h"
#include "output/file_binari.h"
#include "tools/binari/lettura.h"
#include "tools/binari/scarico.h"

namespace {

using namespace progetto1;
using namespace progetto1::strumento;

std::string ricodifica(const FileDecodificato& f) {
  std::string byte;
  switch (f.tipo) {
    case TipoFile::kPiano:
      return byte_tabella_linea(fuzz::tabella_del_piano(f.piano));
    case TipoFile::kStazioni:
      for (const stazione& s : f.stazioni) scrivi_stazione(byte, s);
      return byte;
    case TipoFile::kCelle:
      for (const cella& c : f.celle) scrivi_cella(byte, c);
      return byte;
    case TipoFile::kPacchetto:
      break;
  }
  return byte;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  if (n == 0) return 0;
  const auto tipo = static_cast<TipoFile>(dati[0] % 3);
  const std::string_view byte = fuzz::come_testo(dati + 1, n - 1);
  FileDecodificato f;
  try {
    f = decodifica_tipo(tipo, byte);
  } catch (const ErroreFormato&) {
    return 0;
  }
  f.nome = "fuzz";
  fuzz::pretendi(ricodifica(f) == byte, "un file decodificato e scritto di nuovo dà i suoi byte");
  std::ostringstream righe, json;
  scrivi_scarico(righe, f);
  scrivi_json_scarico(json, f);
  fuzz::pretendi(nlohmann::json::accept(json.str()), "dump --json scrive JSON");
  return 0;
}

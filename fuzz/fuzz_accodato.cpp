// Feeds arbitrary bytes as a package's file to the readers of its appended
// scenario: the package's own start (which finds the data by the trailer or
// by its ELF and PE headers, and then writes the scenario's files into its
// folder), dump, and the package command, which puts a new scenario in place
// of whatever a base carries. Data read as sound must be exactly what the
// writer makes of the scenario read; dump --json must parse; a package made
// from any base must read back as the scenario put in, after the base's own
// program; and the files the package writes must stay inside its folder.
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "app/file_sistema.h"
#include "app/prova/piattaforma_finta.h"
#include "app/sequenza.h"
#include "fuzz/ingresso.h"
#include "model/archivio_memoria.h"
#include "scenario/accodato/contenuto_accodato.h"
#include "tools/binari/lettura.h"
#include "tools/binari/scarico.h"
#include "tools/pacchetti/impacchetta.h"
#include "tools/terminale/scrittura.h"

namespace {

using namespace progetto1;

// The program's own file in memory: the package reads nothing else.
class SoloProgramma : public SistemaFile {
 public:
  explicit SoloProgramma(std::string_view byte) : byte_(byte) {}
  std::error_code leggi(const std::filesystem::path& /*p*/, std::string& byte) override {
    byte.assign(byte_);
    return {};
  }
  std::error_code crea(const std::filesystem::path& /*p*/, std::FILE*& /*f*/) override {
    return rifiuto();
  }
  std::error_code scrivi(std::FILE* /*f*/, std::string_view /*b*/) override { return rifiuto(); }
  std::error_code chiudi(std::FILE* /*f*/) override { return rifiuto(); }
  std::error_code rinomina(const std::filesystem::path& /*da*/,
                           const std::filesystem::path& /*a*/) override {
    return rifiuto();
  }
  std::error_code elimina(const std::filesystem::path& /*p*/) override { return rifiuto(); }
  bool esiste(const std::filesystem::path& /*p*/) override { return false; }
  std::error_code rendi_eseguibile(const std::filesystem::path& /*p*/) override {
    return rifiuto();
  }

 private:
  static std::error_code rifiuto() { return std::make_error_code(std::errc::permission_denied); }
  std::string_view byte_;
};

// A name that keeps a file in the folder it is joined to, on Linux and on
// Windows alike.
bool nome_nella_cartella(const std::string& nome) {
  return !nome.empty() && nome != "." && nome != ".." &&
         nome.find_first_of("/\\:") == std::string::npos;
}

Scenario scenario_nuovo() {
  Scenario s;
  s.nome_linea = "Nuova";
  s.numero_treno = "9";
  s.linea = {"[generale]", "lunghezza percorso, 2000", "[fine]"};
  s.treno = {"[generale]", "numero vetture, 3", "[fine]"};
  s.note = {"è"};
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const std::string_view file = fuzz::come_testo(dati, n);

  const ContenutoAccodato letto = leggi_accodato(file);
  if (letto.stato == ContenutoAccodato::Stato::kValido) {
    fuzz::pretendi(letto.inizio <= file.size() &&
                       componi_accodato(letto.scenario, letto.inizio) == file.substr(letto.inizio),
                   "i dati accodati letti come integri sono quelli che lo scrittore ne fa");
  } else if (letto.stato == ContenutoAccodato::Stato::kAssente) {
    fuzz::pretendi(letto.inizio == file.size(), "un file senza dati finisce dove finisce");
  }

  try {
    const strumento::FileDecodificato f = strumento::decodifica_file("Progetto1", file);
    std::ostringstream righe, json;
    strumento::scrivi_scarico(righe, f);
    strumento::scrivi_json_scarico(json, f);
    fuzz::pretendi(nlohmann::json::accept(json.str()), "dump --json di un pacchetto scrive JSON");
  } catch (const strumento::ErroreFormato&) {
  }

  for (const bool windows : {false, true}) {
    try {
      const Scenario nuovo = scenario_nuovo();
      const strumento::PacchettoComposto p =
          strumento::componi_pacchetto(file, windows, nuovo, "base");
      const ContenutoAccodato riletto = leggi_accodato(p.byte);
      fuzz::pretendi(riletto.stato == ContenutoAccodato::Stato::kValido &&
                         riletto.scenario == nuovo && riletto.inizio == letto.inizio &&
                         p.byte.substr(0, riletto.inizio) == file.substr(0, letto.inizio),
                     "un pacchetto composto si rilegge con lo scenario messo, dopo il programma");
    } catch (const strumento::ErroreFile&) {
    }
  }

  // A file without data makes the package write its embedded scenario,
  // whatever the file held: a long compilation that tells nothing new.
  if (letto.stato == ContenutoAccodato::Stato::kAssente) return 0;
  SoloProgramma sistema(file);
  PiattaformaFinta piattaforma;
  ArchivioMemoria archivio;
  avvia(piattaforma, archivio, sistema);
  for (const auto& [nome, byte] : archivio.file) {
    fuzz::pretendi(nome_nella_cartella(nome), "il pacchetto scrive solo nella sua cartella");
  }
  return 0;
}

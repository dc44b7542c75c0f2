/*
 * Keeps the live preview of two scenario texts. aggiorna decides whether to compile again, first
 * by each file's size and write time, then by its bytes; compila_testi runs the check and the
 * package's compile, decodes the produced files into a drawing and stores one JSON line in dati_.
 * The last successful drawing stays in ultimo_disegno_ across failed compiles, while fermo says
 * why it is stale. The constructor calls aggiorna once, so a preview exists from the start.
 */
#include "tools/anteprima/anteprima.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "model/cp1252.h"
#include "tools/binari/lettura.h"
#include "tools/disegno/elementi_linea.h"
#include "tools/disegno/vista.h"
#include "tools/motore/compilazione.h"
#include "tools/motore/diagnosi.h"
#include "tools/motore/verifica.h"
#include "tools/terminale/percorsi.h"
#include "tools/terminale/scrittura.h"

namespace progetto1::strumento {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Compact, with non-ASCII characters left as they are and invalid UTF-8 replaced rather than
// thrown on.
std::string riga_json(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The three files as the finishing stage hands them over, decoded as view
// reads them from disk.
FileBinari binari(const FileProdotti& file, const std::string& nome_linea,
                  const std::string& numero_treno) {
  // File names are rebuilt with the package's suffixes; a file of another name is ignored and a
  // missing one leaves its field empty.
  FileBinari b;
  for (const auto& [nome, contenuto] : file) {
    std::string byte = contenuto.tutto();
    if (nome == nome_linea + "_linea.dat") {
      b.piano = std::move(byte);
    } else if (nome == nome_linea + "_" + numero_treno + ".sim") {
      b.stazioni = std::move(byte);
    } else if (nome == nome_linea + "_" + numero_treno + ".dat") {
      b.celle = std::move(byte);
    }
  }
  return b;
}

}  // namespace

Anteprima::Anteprima(TestiAnteprima t) : testi_(std::move(t)) { aggiorna(); }

// Any failure returns an Impronta with esiste false and no partial values.
Anteprima::Impronta Anteprima::impronta(const fs::path& p) {
  std::error_code ec;
  Impronta i;
  const auto stato = fs::status(p, ec);
  if (ec || !fs::is_regular_file(stato)) return i;
  i.misura = fs::file_size(p, ec);
  if (ec) return {};
  i.ora = fs::last_write_time(p, ec);
  if (ec) return {};
  i.esiste = true;
  return i;
}

bool Anteprima::aggiorna() {
  const Impronta l = impronta(testi_.linea);
  const Impronta t = impronta(testi_.treno);
  // A file system may keep its times to the second (FAT to two): a text
  // saved again within its time's last seconds, as long as before, is told
  // only by its bytes.
  const auto adesso = fs::file_time_type::clock::now();
  const auto recente = [&](const Impronta& i) {
    // A file written less than 3 seconds ago is never skipped on its fingerprint alone, so its
    // bytes are compared.
    return i.esiste && adesso - i.ora < std::chrono::seconds(3);
  };
  // While versione_ is negative nothing is skipped, since no compile has been made yet.
  if (versione_ >= 0 && l == impronta_linea_ && t == impronta_treno_ && !recente(l) &&
      !recente(t)) {
    return false;
  }
  impronta_linea_ = l;
  impronta_treno_ = t;
  std::optional<std::string> linea = leggi_file_regolare(testi_.linea);
  std::optional<std::string> treno = leggi_file_regolare(testi_.treno);
  // The fingerprints are already stored, so a later call can skip on them even when this one found
  // the same bytes; true only when a compile ran.
  if (versione_ >= 0 && linea == byte_linea_ && treno == byte_treno_) return false;
  byte_linea_ = std::move(linea);
  byte_treno_ = std::move(treno);
  compila_testi();
  return true;
}

void Anteprima::compila_testi() {
  // versione_ grows on every compile attempt, disegno_ only on one that gives a drawing.
  ++versione_;
  const std::string file_linea = testo(testi_.linea);
  const std::string file_treno = testo(testi_.treno);
  // Stays null after a successful compile, and is then written as null.
  Json fermo;
  if (!byte_linea_ || !byte_treno_) {
    // Names the unreadable text, the line's when both are.
    fermo = {{"motivo", "Non riesco a leggere " + (byte_linea_ ? file_treno : file_linea) +
                            ": resta il disegno dell'ultima compilazione riuscita."},
             {"compilazione", ""},
             {"diagnostiche", Json::array()}};
  } else {
    // Both the compile and binari get the converted names, so the produced files are found under
    // the names they were written with.
    const std::string nome = a_cp1252(testi_.nome_linea);
    const std::string numero = a_cp1252(testi_.numero_treno);
    // The same engine as `view --line --train`: the check for the
    // diagnostics, the package's compile for the drawing.
    const EsitoVerifica verificato =
        verifica(*byte_linea_, *byte_treno_, nome, numero, file_linea, file_treno);
    std::optional<ScenarioCompilato> scenario;
    EsitoCompilazione esito;
    std::string guasto;
    try {
      // An ErroreFormato thrown during the compile or the decoding drops any scenario and keeps
      // its message.
      esito = compila(*byte_linea_, *byte_treno_, nome, numero, true, [&](const FileProdotti& f) {
        scenario = decodifica_scenario(binari(f, nome, numero));
      });
    } catch (const ErroreFormato& e) {
      guasto = e.what();
      scenario.reset();
    }
    const bool riuscita = scenario && esito.codice_errore == 0 && esito.fatale == Fatale::kNessuno;
    if (riuscita) {
      DatiMappa d;
      d.nome_linea = testi_.nome_linea;
      d.numero_treno = testi_.numero_treno;
      d.stazioni = std::move(scenario->stazioni);
      d.celle = std::move(scenario->celle);
      // A plan that does not fit the stations and cells is dropped, and the drawing goes on
      // without it.
      if (scenario->piano && piano_compatibile(*scenario->piano, d.stazioni, d.celle)) {
        d.piano = std::move(scenario->piano);
      }
      ++disegno_;
      ultimo_disegno_ = riga_json(dati_vista(d, &verificato));
    } else {
      Json errori = Json::array();
      for (const Json& x : json_diagnostiche(verificato)) {
        // Only diagnostics of gravity "errore" are listed.
        if (x["gravita"] == "errore") errori.push_back(x);
      }
      fermo = {{"motivo",
                "I testi non si compilano: resta il disegno dell'ultima compilazione "
                "riuscita."},
               {"compilazione", guasto.empty() ? diagnosi(esito, file_linea, file_treno) : guasto},
               {"diagnostiche", std::move(errori)}};
    }
  }
  // The drawing's data goes in as it was dumped, not parsed again.
  std::string r = "{\"versione\":" + std::to_string(versione_) +
                  ",\"disegno\":" + std::to_string(disegno_) +
                  ",\"dati\":" + (ultimo_disegno_.empty() ? "null" : ultimo_disegno_) +
                  ",\"fermo\":" + riga_json(fermo) + "}";
  // Each result is a new shared string; holders of the previous pointer keep the old one
  // unchanged.
  dati_ = std::make_shared<const std::string>(std::move(r));
}

}  // namespace progetto1::strumento

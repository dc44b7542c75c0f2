// Feeds arbitrary bytes through check's whole path: the bytes before the
// first NUL are the line text, the rest the train text. Every diagnostic,
// its suggestions and related lines are written in the three forms; the JSON
// and SARIF ones must parse, list every diagnostic once, and the SARIF
// results must name their rules by a valid index.
#include <nlohmann/json.hpp>

#include "fuzz/ingresso.h"
#include "model/pacchetto.h"
#include "tools/motore/verifica.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  using namespace progetto1::strumento;
  using Json = nlohmann::json;
  const std::string_view ingresso = progetto1::fuzz::come_testo(dati, n);
  const auto nul = ingresso.find('\0');
  const std::string_view linea = ingresso.substr(0, nul);
  const std::string_view treno =
      nul == std::string_view::npos ? std::string_view{} : ingresso.substr(nul + 1);

  const EsitoVerifica e = verifica(linea, treno, progetto1::kNomeLinea, progetto1::kNumeroTreno,
                                   "/testi/Città 7/Corsanta_linea.txt", "testi/Corsanta_7402-.txt");
  testo_verifica(e, FormaLuogo::kCompilatore);
  testo_verifica(e, FormaLuogo::kVisualStudio);

  const Json j = Json::parse(json_verifica(e), nullptr, false);
  progetto1::fuzz::pretendi(!j.is_discarded(), "check --format json scrive JSON");
  progetto1::fuzz::pretendi(j["diagnostics"].size() == e.diagnostiche.size() &&
                                j["summary"]["errors"] == e.errori() &&
                                j["summary"]["warnings"] == e.avvisi(),
                            "il JSON elenca ogni diagnostica e le conta");

  const Json s = Json::parse(sarif_verifica(e), nullptr, false);
  progetto1::fuzz::pretendi(!s.is_discarded(), "check --format sarif scrive JSON");
  progetto1::fuzz::pretendi(s["version"] == "2.1.0" && s["runs"].size() == 1 &&
                                s["runs"][0]["results"].size() == e.diagnostiche.size(),
                            "il SARIF ha una corsa con ogni diagnostica");
  const Json& regole = s["runs"][0]["tool"]["driver"]["rules"];
  for (const Json& r : s["runs"][0]["results"]) {
    const auto indice = r["ruleIndex"].get<std::size_t>();
    progetto1::fuzz::pretendi(indice < regole.size() && regole[indice]["id"] == r["ruleId"],
                              "ogni risultato SARIF nomina la sua regola");
  }
  return 0;
}

// Feeds arbitrary binary files, names and texts to the drawings of map and
// view: the line's name, the train's number, the station table, the cells,
// the plan and the two texts are parts of one input (an empty plan is a
// missing one; with a line text the page also carries check's
// diagnostics). The map must be well-formed SVG. In the page every name and
// line of text must stay inside the JSON of its data element: the data
// parses, gives back every station's name, and the page has as many script
// elements as any other page.
#include <nlohmann/json.hpp>
#include <optional>

#include "fuzz/ingresso.h"
#include "tools/binari/lettura.h"
#include "tools/disegno/mappa.h"
#include "tools/disegno/vista.h"
#include "tools/prova/xml.h"

namespace {

using namespace progetto1::strumento;

std::size_t conta(std::string_view testo, std::string_view cosa) {
  std::size_t n = 0;
  for (auto i = testo.find(cosa); i != std::string_view::npos; i = testo.find(cosa, i + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const auto p = progetto1::fuzz::parti(progetto1::fuzz::come_testo(dati, n), 7);
  FileBinari file;
  file.stazioni = p[2];
  file.celle = p[3];
  if (!p[4].empty()) file.piano = std::string(p[4]);
  ScenarioCompilato s;
  try {
    s = decodifica_scenario(std::move(file));
  } catch (const ErroreFormato&) {
    return 0;
  }
  DatiMappa d;
  d.nome_linea = p[0];
  d.numero_treno = p[1];
  d.stazioni = std::move(s.stazioni);
  d.celle = std::move(s.celle);
  if (s.piano && piano_compatibile(*s.piano, d.stazioni, d.celle)) d.piano = std::move(s.piano);

  const prova::AnalisiXml svg = prova::analizza_xml(disegna_mappa(d));
  progetto1::fuzz::pretendi(svg.valido && svg.radice == "svg", "la mappa è SVG ben formato");

  std::optional<EsitoVerifica> diagnostiche;
  if (!p[5].empty()) {
    diagnostiche = verifica(p[5], p[6], "Fuzz", "1", "Fuzz_linea.txt", "Fuzz_1-.txt");
  }
  const std::string pagina = pagina_vista(d, diagnostiche ? &*diagnostiche : nullptr);
  static const std::size_t script = conta(pagina_servita("", ""), "</script");
  progetto1::fuzz::pretendi(conta(pagina, "</script") == script,
                            "i nomi e i testi non aprono né chiudono elementi della pagina");
  constexpr std::string_view kApertura = R"(<script type="application/json" id="dati">)";
  const auto inizio = pagina.find(kApertura);
  progetto1::fuzz::pretendi(inizio != std::string::npos, "la pagina porta i suoi dati");
  const auto da = inizio + kApertura.size();
  const nlohmann::json j =
      nlohmann::json::parse(pagina.substr(da, pagina.find("</script", da) - da), nullptr, false);
  progetto1::fuzz::pretendi(!j.is_discarded(), "i dati della pagina sono JSON");
  const std::vector<StazioneMappa> stazioni = raccogli_elementi(d).stazioni;
  progetto1::fuzz::pretendi(j["stazioni"].size() == stazioni.size(),
                            "i dati portano ogni stazione");
  for (std::size_t i = 0; i < stazioni.size(); ++i) {
    progetto1::fuzz::pretendi(j["stazioni"][i]["nome"] == stazioni[i].nome,
                              "il nome di una stazione resta nella sua stringa");
  }
  return 0;
}

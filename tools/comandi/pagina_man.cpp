// The manual page of scenario: the same descriptions, options and help texts
// that --help shows, set in roff for man.
#include <sstream>

#include "tools/aiuto/aiuto.h"
#include "tools/comandi/sottocomandi.h"

namespace progetto1::strumento {

namespace {

// A piece of text for roff: a backslash printed as one, and every hyphen a
// minus sign, so that an option copied from the page still works.
std::string in_roff(std::string_view testo) {
  std::string r;
  for (const char c : testo) {
    if (c == '\\') {
      r += "\\e";
    } else if (c == '-') {
      r += "\\-";
    } else {
      r += c;
    }
  }
  return r;
}

// A line of text for roff: one beginning with a dot or an apostrophe would
// be read as a request.
std::string riga_roff(std::string_view riga) {
  const std::string r = in_roff(riga);
  return !r.empty() && (r[0] == '.' || r[0] == '\'') ? "\\&" + r : r;
}

// A help text as --help prints it: paragraphs separated by empty lines; a
// paragraph with indented lines (a list of exit statuses, commands) keeps its
// lines as they are, the others flow.
void testo_aiuto(std::ostream& o, std::string_view testo) {
  std::istringstream righe{std::string(testo)};
  std::vector<std::vector<std::string>> paragrafi(1);
  for (std::string riga; std::getline(righe, riga);) {
    if (riga.find_first_not_of(' ') == std::string::npos) {
      if (!paragrafi.back().empty()) paragrafi.emplace_back();
    } else {
      paragrafi.back().push_back(riga);
    }
  }
  for (const std::vector<std::string>& p : paragrafi) {
    if (p.empty()) continue;
    bool rientrato = false;
    for (const std::string& riga : p) rientrato = rientrato || riga.starts_with(' ');
    o << ".PP\n";
    if (rientrato) o << ".nf\n";
    for (const std::string& riga : p) o << riga_roff(riga) << "\n";
    if (rientrato) o << ".fi\n";
  }
}

// The options of a command; each subcommand's -h,--help is said once, in
// the options of scenario itself.
void opzioni(std::ostream& o, const CLI::App& comando, bool con_aiuto) {
  for (const CLI::Option* opzione : comando.get_options()) {
    if (!con_aiuto && opzione == comando.get_help_ptr()) continue;
    const bool posizionale = opzione->get_lnames().empty() && opzione->get_snames().empty();
    o << ".TP\n";
    if (posizionale) {
      o << ".I " << in_roff(opzione->get_name(true)) << "\n";
    } else {
      o << "\\fB" << in_roff(opzione->get_name(false, true)) << "\\fR";
      const std::string tipo = opzione->get_type_name();
      if (opzione->get_type_size_max() > 0 && !tipo.empty())
        o << " \\fI" << in_roff(tipo) << "\\fR";
      if (opzione->get_required()) o << " (obbligatoria)";
      o << "\n";
    }
    o << riga_roff(opzione->get_description()) << "\n";
  }
}

// "scenario: lo strumento degli autori di scenari. Compila ..." is the name
// line's "lo strumento degli autori di scenari" and the description's rest.
constexpr std::string_view kPrefisso = "scenario: ";

}  // namespace

std::string pagina_man() {
  std::vector<std::pair<CLI::App*, Corpo>> corpi;
  const std::unique_ptr<CLI::App> app = riga_di_comando(corpi);
  std::string descrizione = app->get_description();
  if (descrizione.starts_with(kPrefisso)) descrizione.erase(0, kPrefisso.size());
  const std::size_t punto = descrizione.find(". ");
  const std::string nome = descrizione.substr(0, punto);
  std::string resto = punto == std::string::npos ? "" : descrizione.substr(punto + 2);

  std::ostringstream o;
  o << ".TH SCENARIO 1 \"\" \"" << in_roff(aiuto::versione_strumento())
    << "\" \"Strumenti degli autori di scenari\"\n";
  o << ".SH NOME\nscenario \\- " << in_roff(nome) << "\n";
  o << ".SH SINTESI\n.B scenario\n.I SOTTOCOMANDO\n.RI [ OPZIONI ]\n.br\n"
    << ".B scenario\n.B \\-\\-help\n|\n.B \\-\\-version\n";
  o << ".SH DESCRIZIONE\n";
  testo_aiuto(o, resto);
  o << ".SH OPZIONI\n";
  opzioni(o, *app, true);
  o << ".SH SOTTOCOMANDI\n";
  for (const auto& [comando, corpo] : corpi) {
    o << ".SS " << in_roff(comando->get_name()) << "\n";
    testo_aiuto(o, comando->get_description());
    opzioni(o, *comando, false);
    testo_aiuto(o, comando->get_footer());
  }
  // The examples and where the manual is: the footer of --help.
  o << ".SH ESEMPI\n";
  testo_aiuto(o, app->get_footer());
  return o.str();
}

}  // namespace progetto1::strumento

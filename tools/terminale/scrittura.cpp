/*
 * Writes the tool's output files into a folder and reads input files, turning every filesystem
 * failure into an ErroreFile whose message is in Italian. scrivi_in_cartella only adapts its name
 * and bytes pairs for scrivi_contenuti_in_cartella, which checks the folder and every target
 * before handing all files to sostituisci_file at once. leggi_file reads a whole file and throws
 * on failure, while leggi_file_regolare wraps it and returns nothing instead. The helpers in the
 * anonymous namespace build the pieces of each message: the quoted path, the cause and the verb.
 */
#include "tools/terminale/scrittura.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "app/sostituzione.h"
#include "tools/terminale/percorsi.h"

namespace progetto1::strumento {

namespace fs = std::filesystem;

namespace {

std::string citato(const fs::path& p) {
  std::string s = testo(p);
  s.insert(s.begin(), '"');
  s += '"';
  return s;
}

// What the system said, in Italian for the causes an author meets; the
// system's own words for the others.
std::string spiega(const std::error_code& ec) {
  using E = std::errc;
  // The portable condition is compared rather than the raw code, so a system-category code and a
  // generic errno code for the same cause both match the errc entries of the table.
  const std::error_condition c = ec.default_error_condition();
  struct Voce {
    E errore;
    const char* frase;
  };
  static constexpr Voce kVoci[] = {
      {E::no_such_file_or_directory, "il file o la cartella non esiste"},
      {E::permission_denied, "permesso negato"},
      {E::operation_not_permitted, "operazione non permessa"},
      {E::is_a_directory, "è una cartella"},
      {E::not_a_directory, "una parte del percorso non è una cartella"},
      {E::no_space_on_device, "il disco è pieno"},
      {E::read_only_file_system, "il disco è in sola lettura"},
      {E::filename_too_long, "il nome del file è troppo lungo"},
      {E::too_many_files_open, "troppi file aperti"},
      {E::device_or_resource_busy, "il file è in uso"},
      {E::file_exists, "il file esiste già"},
      {E::io_error, "errore di lettura o scrittura del disco"},
      {E::invalid_argument, "nome di file non valido"},
  };
  for (const Voce& v : kVoci) {
    if (c == v.errore) return v.frase;
  }
  return ec.message();
}

std::string motivo() {
  // errno is read at once, before another call can overwrite it. Zero means the stream failed
  // without the system naming a cause, so a generic phrase is used.
  const int e = errno;
  return e != 0 ? spiega(std::error_code(e, std::generic_category())) : "errore di scrittura";
}

// Supplies the infinitive in "impossibile <verbo> <percorso>". A rename is worded as replacing,
// and any operation not listed reads as writing.
const char* verbo(Operazione o) {
  switch (o) {
    case Operazione::kCrea:
      return "creare";
    case Operazione::kRinomina:
      return "sostituire";
    case Operazione::kLeggi:
      return "leggere";
    case Operazione::kElimina:
      return "eliminare";
    default:
      return "scrivere";
  }
}

}  // namespace

void scrivi_in_cartella(const fs::path& cartella, const std::vector<FileUscita>& file,
                        const std::vector<fs::path>& intoccabili, SistemaFile& sistema) {
  FileProdotti contenuti;
  for (const FileUscita& f : file) contenuti.emplace_back(f.first, f.second);
  scrivi_contenuti_in_cartella(cartella, contenuti, intoccabili, sistema);
}

void scrivi_contenuti_in_cartella(const fs::path& cartella, const FileProdotti& file,
                                  const std::vector<fs::path>& intoccabili, SistemaFile& sistema,
                                  bool eseguibili) {
  std::error_code ec;
  if (!fs::exists(fs::status(cartella, ec))) {
    fs::create_directories(cartella, ec);
    if (ec) {
      throw ErroreFile("impossibile creare la cartella di uscita " + citato(cartella));
    }
  }
  if (!fs::is_directory(fs::status(cartella, ec))) {
    throw ErroreFile(citato(cartella) + " non è una cartella");
  }

  std::vector<fs::path> destinazioni;
  for (const auto& f : file) {
    const fs::path d = cartella / percorso(f.first);
    // symlink_status does not follow links, so a link at a target name counts as not a regular
    // file and is refused rather than written through.
    const fs::file_status s = fs::symlink_status(d, ec);
    if (fs::exists(s) && !fs::is_regular_file(s)) {
      throw ErroreFile(citato(d) + " esiste e non è un file: non viene sostituito");
    }
    for (const fs::path& i : intoccabili) {
      // The identity check runs only for an existing target, since a file not yet there cannot be
      // an input. It also catches an input reached through another spelling of its path.
      if (fs::exists(s) && fs::equivalent(d, i, ec)) {
        throw ErroreFile(citato(d) + " è un file d'ingresso: il comando non lo sovrascrive");
      }
    }
    destinazioni.push_back(d);
  }

  // Every target has passed the checks by this point, so a refusal leaves the folder as it was.
  // Only then are all the files handed over together.
  std::vector<FileNuovo> nuovi;
  for (std::size_t i = 0; i < file.size(); ++i)
    nuovi.push_back({destinazioni[i], file[i].second, eseguibili});
  try {
    sostituisci_file(sistema, nuovi);
  } catch (const GuastoFile& g) {
    throw ErroreFile("impossibile " + std::string(verbo(g.operazione())) + " " +
                     citato(g.percorso()) + ": " + spiega(g.causa()) + " (errore " +
                     std::to_string(g.numero()) + ": " + g.genere() + ")");
  }
}

std::string leggi_file(const fs::path& percorso, const std::string& cosa) {
  std::error_code ec;
  if (fs::is_directory(percorso, ec)) {
    throw ErroreFile("impossibile leggere " + cosa + " " + citato(percorso) + ": è una cartella");
  }
  // errno is cleared so that motivo reports only what this open sets, not a value left by an
  // earlier call.
  errno = 0;
  std::ifstream f(percorso, std::ios::binary);
  if (!f)
    throw ErroreFile("impossibile leggere " + cosa + " " + citato(percorso) + ": " + motivo());
  // In one read as far as the size goes (a text may run to 100 MB), then
  // on to the end whatever the size said.
  std::string byte;
  // For example, a reported size of 1200 gives one read of 1200 bytes, and gcount trims the string
  // if fewer arrived. A size of zero or a size error skips this read, and the loop below then
  // reads everything in 64 KiB blocks.
  const std::uintmax_t dimensione = fs::file_size(percorso, ec);
  if (!ec && dimensione > 0) {
    byte.resize(static_cast<std::size_t>(dimensione));
    f.read(byte.data(), static_cast<std::streamsize>(byte.size()));
    byte.resize(static_cast<std::size_t>(f.gcount()));
  }
  char blocco[65536];
  while (f.read(blocco, sizeof blocco), f.gcount() > 0) {
    byte.append(blocco, static_cast<std::size_t>(f.gcount()));
  }
  // bad marks a real read failure. Reaching the end of the file only sets eof and fail, which is
  // the expected way for the loop to stop.
  if (f.bad()) {
    throw ErroreFile("impossibile leggere " + cosa + " " + citato(percorso) + ": " + motivo());
  }
  return byte;
}

std::optional<std::string> leggi_file_regolare(const fs::path& percorso) {
  std::error_code ec;
  if (!fs::is_regular_file(percorso, ec)) return std::nullopt;
  try {
    return leggi_file(percorso, "il file");
  } catch (const ErroreFile&) {
    return std::nullopt;
  }
}

}  // namespace progetto1::strumento

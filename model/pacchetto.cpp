/*
 * Builds every file name of a package by joining the line name, the train number and the fixed
 * suffixes of pacchetto.h, with an underscore between name and number; nothing here checks the
 * names. With line "Prova" and train "11", the train text is Prova_11-.txt, the stations
 * Prova_11.sim and the plan Prova_linea.dat.
 */
#include "model/pacchetto.h"

namespace progetto1 {

std::string nome_testo_linea(const Pacchetto& p) { return p.nome_linea + kSuffissoTestoLinea; }
std::string nome_testo_treno(const Pacchetto& p) {
  return p.nome_linea + "_" + p.numero_treno + kSuffissoTestoTreno;
}
std::string nome_note(const Pacchetto& p) {
  return p.nome_linea + "_" + p.numero_treno + "_" + "note.txt";
}
std::string nome_rallentamenti(const Pacchetto& p) {
  return p.nome_linea + "_" + p.numero_treno + "_" + "rallentamenti.txt";
}
std::string nome_scheda(const Pacchetto& p) {
  return p.nome_linea + "_" + p.numero_treno + "_" + "scheda_treno.txt";
}
std::string nome_file_linea(const Pacchetto& p) { return p.nome_linea + kSuffissoPiano; }
std::string nome_file_stazioni(const Pacchetto& p) {
  return p.nome_linea + "_" + p.numero_treno + kSuffissoStazioni;
}
std::string nome_file_celle(const Pacchetto& p) {
  return p.nome_linea + "_" + p.numero_treno + kSuffissoCelle;
}

}  // namespace progetto1

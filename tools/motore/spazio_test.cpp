#include "tools/motore/spazio.h"

#include <gtest/gtest.h>

#include "tools/prova/strumento.h"

namespace progetto1::strumento {
namespace {

std::vector<std::string> id(const Coppia& c) {
  std::vector<std::string> v;
  for (const Diagnostica& d : c.esito.diagnostiche) v.push_back(d.id);
  return v;
}

class SpazioProva : public prova::CartellaProva {
 protected:
  std::filesystem::path linea() const { return cartella_ / "Prova_linea.txt"; }
  std::filesystem::path treno() const { return cartella_ / "Prova_11-.txt"; }
};

// The pair of an open text with its partner on disk is checked once, and
// again only when one of its texts changes, in the editor or on disk.
TEST_F(SpazioProva, UnaVerificaFinoAUnCambiamento) {
  prova::scrivi(linea(), prova::unisci(prova::linea_prova()));
  Spazio s;
  s.apri(treno(), prova::unisci(prova::treno_prova()));
  const auto prima = s.coppia(treno());
  ASSERT_TRUE(prima);
  EXPECT_EQ(prima->linea.file, linea());
  EXPECT_FALSE(prima->linea.aperto);
  EXPECT_TRUE(prima->treno.aperto);
  EXPECT_EQ(prima->numero_treno, "11");
  EXPECT_TRUE(prima->esito.diagnostiche.empty());
  EXPECT_EQ(s.coppia(linea()), prima);  // the same check, from either text

  s.apri(treno(), prova::unisci(prova::treno_segnale_doppio()));
  const auto doppio = s.coppia(treno());
  ASSERT_NE(doppio, prima);
  ASSERT_EQ(doppio->esito.diagnostiche.size(), 1u);
  EXPECT_EQ(doppio->esito.diagnostiche[0].id, "E16");

  // The line text changed on disk: a signal beyond its new length.
  prova::scrivi(linea(), prova::unisci(progetto1::prova::generale(
                             2000, progetto1::prova::kSenzaProgressive)));
  const auto corta = s.coppia(treno());
  EXPECT_NE(corta, doppio);
  EXPECT_NE(id(*corta), id(*doppio));
}

// An open line text is checked with the first train text of its line in
// its folder, by name; a folder or another line's text is no partner.
TEST_F(SpazioProva, IlTrenoDellaLineaDalDisco) {
  std::filesystem::create_directory(cartella_ / "Prova_10-.txt");
  prova::scrivi(cartella_ / "Altra_1-.txt", prova::unisci(prova::treno_prova()));
  prova::scrivi(cartella_ / "Prova_12-.txt", prova::unisci(prova::treno_segnale_doppio()));
  prova::scrivi(treno(), prova::unisci(prova::treno_prova()));
  Spazio s;
  s.apri(linea(), prova::unisci(prova::linea_prova()));
  const auto c = s.coppia(linea());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->treno.file, treno());
  EXPECT_EQ(c->numero_treno, "11");
  EXPECT_TRUE(c->esito.diagnostiche.empty());

  // Without a readable folder, the line is checked alone.
  Spazio altrove;
  const std::filesystem::path sola = cartella_ / "manca" / "Prova_linea.txt";
  altrove.apri(sola, prova::unisci(prova::linea_prova()));
  const auto senza = altrove.coppia(sola);
  ASSERT_TRUE(senza);
  EXPECT_TRUE(senza->treno.file.empty());
  EXPECT_EQ(id(*senza), std::vector<std::string>{"testo-mancante"});

  // A folder with a text's name is no text: read as empty, not read.
  const std::filesystem::path cartella = cartella_ / "Cartella_linea.txt";
  std::filesystem::create_directory(cartella);
  const auto vuota = altrove.coppia(cartella);
  ASSERT_TRUE(vuota);
  EXPECT_TRUE(vuota->linea.byte.empty());
}

TEST_F(SpazioProva, NomiDeiTestiEChiusura) {
  const auto l = nome_testo("/a/Val_dera_linea.txt");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->testo, catalogo::Testo::kLinea);
  EXPECT_EQ(l->nome_linea, "Val_dera");
  const auto t = nome_testo("/a/Val_dera_2211-.txt");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->nome_linea, "Val_dera");
  EXPECT_EQ(t->numero_treno, "2211");
  for (const char* altro : {"/a/note.txt", "/a/_linea.txt", "/a/_11-.txt", "/a/Prova_-.txt"}) {
    EXPECT_FALSE(nome_testo(altro)) << altro;
  }
  Spazio s;
  EXPECT_FALSE(s.coppia(cartella_ / "note.txt"));
  s.apri(linea(), prova::unisci(prova::linea_prova()));
  ASSERT_NE(s.testo(linea()), nullptr);
  s.chiudi(linea());
  EXPECT_EQ(s.testo(linea()), nullptr);
  // Closed and not on disk: an empty text with no train.
  const auto vuota = s.coppia(linea());
  ASSERT_TRUE(vuota);
  EXPECT_TRUE(vuota->linea.utf8.empty());
}

}  // namespace
}  // namespace progetto1::strumento

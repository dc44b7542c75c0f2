/*
 * Tests the language server at three levels: message framing through leggi_messaggio and
 * scrivi_messaggio, conversions between byte offsets and position units and between file URIs and
 * paths, and whole sessions run by servi over in-memory streams. incornicia frames each request or
 * notification built by richiesta and notifica, and sessione joins the frames into one input, with
 * an initialize (id 0) first and a shutdown (id 999) and an exit last. The server's output is
 * split back into parsed messages in Sessione::uscita, which the tests search by id or by document
 * URI. The Lsp fixture builds the URIs, change notifications and positions for files in the test
 * folder.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/lsp/messaggi.h"
#include "tools/lsp/posizioni.h"
#include "tools/lsp/server.h"
#include "tools/lsp/uri.h"
#include "tools/prova/strumento.h"
#include "tools/terminale/percorsi.h"

namespace progetto1::strumento::lsp {
namespace {

using Json = nlohmann::json;

// Frames one message exactly as the server writes its own, so frames can be concatenated into a
// single input stream.
std::string incornicia(const Json& m) {
  std::ostringstream out;
  scrivi_messaggio(out, m);
  return out.str();
}

// Parameters default to an empty object, so a request built without them still carries a "params"
// member.
Json richiesta(int id, const std::string& metodo, Json parametri = Json::object()) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", metodo}, {"params", parametri}};
}

// Carries no id, so the server sends no response; exit is sent with null parameters.
Json notifica(const std::string& metodo, Json parametri) {
  return {{"jsonrpc", "2.0"}, {"method", metodo}, {"params", parametri}};
}

// Reads frames until kFine and parses only kMessaggio bodies, skipping discarded ones; Json::parse
// throws, and the test fails, if the server writes a body that is not JSON.
std::vector<Json> messaggi(const std::string& flusso) {
  std::istringstream in(flusso);
  std::vector<Json> m;
  for (Letto l = leggi_messaggio(in); l.tipo != Letto::Tipo::kFine; l = leggi_messaggio(in)) {
    if (l.tipo == Letto::Tipo::kMessaggio) m.push_back(Json::parse(l.corpo));
  }
  return m;
}

// A whole session: the bytes in, every message out.
struct Sessione {
  // Stays -1 until servi returns its exit status.
  int stato = -1;
  std::vector<Json> uscita;

  // Returns the first output message with that id, pointing into uscita, so the pointer is valid
  // only while the Sessione lives. Notifications have no id and are passed over, and a null id
  // never equals an int.
  const Json* risposta(int id) const {
    for (const Json& m : uscita) {
      if (m.contains("id") && m["id"] == id) return &m;
    }
    return nullptr;
  }
  const Json& risultato(int id) const {
    // Static, so a reference can be returned when the response is missing or is an error; the
    // tests' is_null checks rely on this.
    static const Json nulla;
    const Json* r = risposta(id);
    return r != nullptr && r->contains("result") ? (*r)["result"] : nulla;
  }
  // The last diagnostics published for uri.
  std::vector<Json> diagnostiche(const std::string& uri) const {
    // Each matching publication overwrites the vector, so only the last one counts; the result is
    // empty both when nothing was published and when the last publication was empty.
    std::vector<Json> d;
    for (const Json& m : uscita) {
      if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri) {
        d = m["params"]["diagnostics"].get<std::vector<Json>>();
      }
    }
    return d;
  }
};

// Feeds the bytes to servi as they are, with no initialize or shutdown added, for tests of the
// protocol itself.
Sessione sessione_grezza(const std::string& in) {
  std::istringstream ingresso(in);
  std::ostringstream uscita;
  Sessione s;
  s.stato = servi(ingresso, uscita);
  s.uscita = messaggi(uscita.str());
  return s;
}

// The initialize takes id 0 and the shutdown id 999, so tests number their own requests from 1 and
// below 999 to keep risposta unambiguous.
Sessione sessione(const std::vector<Json>& ms, Json capacita = Json::object()) {
  std::string in = incornicia(richiesta(0, "initialize", {{"capabilities", capacita}}));
  for (const Json& m : ms) in += incornicia(m);
  in += incornicia(richiesta(999, "shutdown")) + incornicia(notifica("exit", nullptr));
  return sessione_grezza(in);
}

class Lsp : public prova::CartellaProva {
 protected:
  std::string uri(const std::string& nome) const { return uri_percorso(cartella_ / nome); }
  Json apri(const std::string& nome, const std::string& testo) const {
    return notifica(
        "textDocument/didOpen",
        {{"textDocument",
          {{"uri", uri(nome)}, {"languageId", "scenario"}, {"version", 1}, {"text", testo}}}});
  }
  // Sends one content change with text only, which is a full replacement of the document; the
  // version defaults to 2 because apri opens at version 1.
  Json cambia(const std::string& nome, const std::string& testo, int versione = 2) const {
    return notifica("textDocument/didChange",
                    {{"textDocument", {{"uri", uri(nome)}, {"version", versione}}},
                     {"contentChanges", {{{"text", testo}}}}});
  }
  // Line and character are 0-based, as LSP positions are.
  Json su(const std::string& nome, long riga, long carattere) const {
    return {{"textDocument", {{"uri", uri(nome)}}},
            {"position", {{"line", riga}, {"character", carattere}}}};
  }
  // Writes the line text under the name its partner's lookup on disk uses, for tests that open
  // only the train text.
  void linea_su_disco() const {
    prova::scrivi(cartella_ / "Prova_linea.txt", prova::unisci(prova::linea_prova()));
  }
};

TEST(Cornice, MessaggiInteriGuastiERipresa) {
  const std::string a = incornicia({{"a", 1}});
  const std::string b = incornicia({{"b", "è"}});
  struct Caso {
    const char* nome;
    std::string flusso;
    std::vector<Letto::Tipo> attesi;  // up to and with the end
  };
  using T = Letto::Tipo;
  // In "corpo corto" the length 12 takes "{}" and the first ten bytes of a's header as a body. The
  // rest of a is then one discarded read, and b is read whole.
  const std::vector<Caso> casi = {
      {"due interi", a + b, {T::kMessaggio, T::kMessaggio, T::kFine}},
      {"con Content-Type e righe vuote in mezzo",
       "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n" + a + "\r\n\r\n" + b,
       {T::kMessaggio, T::kMessaggio, T::kFine}},
      {"senza lunghezza", "Content-Type: x\r\n\r\n{}" + a, {T::kScartato, T::kMessaggio, T::kFine}},
      {"lunghezza non numerica",
       "Content-Length: dieci\r\n\r\n" + a,
       {T::kScartato, T::kMessaggio, T::kFine}},
      {"lunghezza negativa",
       "Content-Length: -1\r\n\r\n" + a,
       {T::kScartato, T::kMessaggio, T::kFine}},
      // A body longer than its length: the rest, with the next message's
      // header, is passed over; the message after is read.
      {"corpo corto",
       "Content-Length: 12\r\n\r\n{}" + a + b,
       {T::kMessaggio, T::kScartato, T::kMessaggio, T::kFine}},
      {"byte spaiati prima", "xyz{}" + a, {T::kMessaggio, T::kFine}},
      {"troppo grande", "Content-Length: 200000000\r\n\r\n" + std::string(10, 'x'), {T::kFine}},
      {"lunghezza oltre ogni numero",
       "Content-Length: 99999999999999999999999\r\n\r\n{}",
       {T::kFine}},
      {"troncato", "Content-Length: 100\r\n\r\n{\"a\":", {T::kFine}},
      {"vuoto", "", {T::kFine}},
  };
  // Stops after more than ten reads, so a reader that never reaches kFine fails the test instead
  // of looping forever.
  for (const Caso& c : casi) {
    std::istringstream in(c.flusso);
    std::vector<T> letti;
    for (;;) {
      const Letto l = leggi_messaggio(in);
      letti.push_back(l.tipo);
      if (l.tipo == T::kFine || letti.size() > 10) break;
    }
    EXPECT_EQ(letti, c.attesi) << c.nome;
  }
  // The body shorter than its length: what is read is the first 12 bytes.
  std::istringstream corto("Content-Length: 12\r\n\r\n{}" + a + b);
  EXPECT_EQ(leggi_messaggio(corto).corpo, ("{}" + a).substr(0, 12));
  EXPECT_EQ(leggi_messaggio(corto).tipo, T::kScartato);
  EXPECT_EQ(leggi_messaggio(corto).corpo, R"({"b":"è"})");
}

TEST(Posizioni, UnitaDelleTreCodifiche) {
  // "a", "è" (2 bytes), "☃" (3 bytes), "𝄞" (4 bytes, two UTF-16 units), "b".
  const std::string riga = "aè☃𝄞b";
  struct Caso {
    Codifica c;
    std::vector<long> unita_ai_caratteri;  // before each character, and at the end
  };
  // Byte offsets before each character: a is 1 byte, è 2, ☃ 3 and 𝄞 4, so 0, 1, 3, 6, 10 and 11.
  // In UTF-16 𝄞 takes two units, giving 0, 1, 2, 3, 5 and 6.
  const std::vector<std::size_t> byte = {0, 1, 3, 6, 10, 11};
  for (const Caso& k :
       {Caso{Codifica::kUtf8, {0, 1, 3, 6, 10, 11}}, Caso{Codifica::kUtf16, {0, 1, 2, 3, 5, 6}},
        Caso{Codifica::kUtf32, {0, 1, 2, 3, 4, 5}}}) {
    // Checks both directions at every character boundary, so unita and byte_unita invert each
    // other there.
    for (std::size_t i = 0; i < byte.size(); ++i) {
      EXPECT_EQ(unita(riga, byte[i], k.c), k.unita_ai_caratteri[i]) << nome_codifica(k.c) << i;
      EXPECT_EQ(byte_unita(riga, k.unita_ai_caratteri[i], k.c), byte[i]) << nome_codifica(k.c);
    }
  }
  // A unit inside a character: the character's start; beyond the line: its end.
  EXPECT_EQ(byte_unita(riga, 4, Codifica::kUtf16), 6u);
  EXPECT_EQ(byte_unita(riga, 99, Codifica::kUtf16), riga.size());
  // Character index 3 (0-based) is 𝄞, which starts at byte 6.
  EXPECT_EQ(byte_carattere(riga, 3), 6u);
  // Both "\r\n" and "\n" end a line, and a text ending in a terminator has a final empty line.
  EXPECT_EQ(righe("a\r\nb\nc\r\n"), (std::vector<std::string_view>{"a", "b", "c", ""}));
  // Byte 12 falls inside "2500", which spans bytes 11 to 14. The field is number 1, counting the
  // keyword as 0, and its bounds 11 and 15 leave out the surrounding spaces, with the end
  // exclusive.
  const CampoRiga c = campo_riga("segnale,   2500 ,  1", 12);
  EXPECT_EQ(c.numero, 1u);
  EXPECT_EQ(c.da, 11u);
  EXPECT_EQ(c.a, 15u);
}

TEST(Uri, PercorsiEUri) {
  // %20 is decoded to a space, and a path with a non-ASCII name survives the round trip through
  // uri_percorso.
  EXPECT_EQ(percorso_uri("file:///a/b%20c/Prova_linea.txt"),
            std::optional<std::filesystem::path>(percorso("/a/b c/Prova_linea.txt")));
  EXPECT_EQ(percorso_uri(uri_percorso(percorso("/a/b c/Città_linea.txt"))),
            std::optional<std::filesystem::path>(percorso("/a/b c/Città_linea.txt")));
  // Only file URIs map to paths.
  EXPECT_EQ(percorso_uri("untitled:Untitled-1"), std::nullopt);
  // A NUL byte is rejected both percent-encoded and literal; the s suffix keeps the embedded NUL
  // in the string, which a plain literal would end at.
  EXPECT_EQ(percorso_uri("file:///%00rova_linea.txt"), std::nullopt);
  using namespace std::string_literals;
  EXPECT_EQ(percorso_uri("file:///a\0/Prova_linea.txt"s), std::nullopt);
}

// Opening the line text reads its partner from disk; a change to the train
// text checks both again, each diagnostic over its field, with the line
// that holds the cell as related information.
TEST_F(Lsp, DiagnosticheDellaCoppiaAOgniModifica) {
  // The train text must be on disk before the line text is opened, because opening the line text
  // reads its partner from there.
  prova::scrivi(cartella_ / "Prova_11-.txt", prova::unisci(prova::treno_prova()));
  const Sessione s =
      sessione({apri("Prova_linea.txt", prova::unisci(prova::linea_prova())),
                apri("Prova_11-.txt", prova::unisci(prova::treno_prova())),
                cambia("Prova_11-.txt", prova::unisci(prova::treno_segnale_doppio()))});
  EXPECT_EQ(s.stato, 0);
  const Json& init = s.risultato(0);
  // Change kind 1 is full synchronisation, which matches cambia sending the whole text; with no
  // encodings offered the server picks utf-16.
  EXPECT_EQ(init["capabilities"]["textDocumentSync"]["change"], 1);
  EXPECT_EQ(init["capabilities"]["positionEncoding"], "utf-16");
  EXPECT_TRUE(s.diagnostiche(uri("Prova_linea.txt")).empty());
  const std::vector<Json> d = s.diagnostiche(uri("Prova_11-.txt"));
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["code"], "E16");
  EXPECT_EQ(d[0]["severity"], 1);
  EXPECT_EQ(d[0]["range"], Json::parse(R"({"start":{"line":16,"character":0},
                                            "end":{"line":16,"character":7}})"));
  ASSERT_EQ(d[0]["relatedInformation"].size(), 1u);
  EXPECT_EQ(d[0]["relatedInformation"][0]["location"]["uri"], uri("Prova_11-.txt"));
  // kRigaSegnale is 1-based, so kRigaSegnale - 1 is the 0-based line of the first signal, whose
  // record occupies cell 51 (2500 / 50 + 1).
  EXPECT_EQ(d[0]["relatedInformation"][0]["location"]["range"]["start"]["line"],
            prova::kRigaSegnale - 1);
  EXPECT_EQ(d[0]["relatedInformation"][0]["message"], "il record che occupa la cella 51");
}

// The texts are read as Windows-1252: a character it has not is a
// diagnostic at its place, in the encoding agreed.
TEST_F(Lsp, CarattereFuoriDallaCodificaNelleTreCodifiche) {
  linea_su_disco();
  prova::Righe treno = prova::treno_prova();
  treno[11] = "stazione,    1000,  4,  300,  1, 0, 0,  0,0,0,  0,0,0,    0,   8,0, 0, Ålfa ☃";
  struct Caso {
    Json offerte;
    std::string scelta;
    long colonna;  // of the snowman; "Å" is in the code page, two bytes in UTF-8
  };
  // Å is one UTF-16 unit but two UTF-8 bytes, so the snowman's column is 76 in UTF-16 and UTF-32
  // and 77 in UTF-8. When only latin-1 is offered, the server falls back to utf-16.
  for (const Caso& c : {Caso{nullptr, "utf-16", 76}, Caso{{"utf-8", "utf-16"}, "utf-8", 77},
                        Caso{{"utf-32"}, "utf-32", 76}, Caso{{"latin-1"}, "utf-16", 76}}) {
    Json capacita = Json::object();
    // The positionEncodings member is written only when the case offers something, so the first
    // case sends empty capabilities.
    if (!c.offerte.is_null()) capacita["general"]["positionEncodings"] = c.offerte;
    const Sessione s = sessione({apri("Prova_11-.txt", prova::unisci(treno))}, capacita);
    EXPECT_EQ(s.risultato(0)["capabilities"]["positionEncoding"], c.scelta);
    const std::vector<Json> d = s.diagnostiche(uri("Prova_11-.txt"));
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d[0]["code"], "carattere-non-cp1252");
    EXPECT_EQ(d[0]["range"]["start"]["line"], 11);
    EXPECT_EQ(d[0]["range"]["start"]["character"], c.colonna) << c.scelta;
  }
}

// A train text whose line text is missing, and a line text alone.
TEST_F(Lsp, TestoSenzaCompagno) {
  // The line text is not written to disk here, so the train text has no partner; the second
  // session opens the line text alone.
  const Sessione s = sessione({apri("Prova_11-.txt", prova::unisci(prova::treno_prova()))});
  const std::vector<Json> d = s.diagnostiche(uri("Prova_11-.txt"));
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["code"], "testo-mancante");
  const Sessione l = sessione({apri("Prova_linea.txt", prova::unisci(prova::linea_prova()))});
  const std::vector<Json> dl = l.diagnostiche(uri("Prova_linea.txt"));
  ASSERT_EQ(dl.size(), 1u);
  EXPECT_EQ(dl[0]["code"], "testo-mancante");
}

TEST_F(Lsp, HoverSuParolaChiaveIntestazioneEValori) {
  linea_su_disco();
  const std::string nome = "Prova_11-.txt";
  const Sessione s =
      sessione({apri(nome, prova::unisci(prova::treno_segnale_doppio())),
                richiesta(1, "textDocument/hover", su(nome, 9, 3)),     // velocita
                richiesta(2, "textDocument/hover", su(nome, 9, 20)),    // its speed
                richiesta(3, "textDocument/hover", su(nome, 15, 12)),   // the signal's position
                richiesta(4, "textDocument/hover", su(nome, 16, 12)),   // the second's position
                richiesta(5, "textDocument/hover", su(nome, 10, 3)),    // [stazioni]
                richiesta(6, "textDocument/hover", su(nome, 99, 0))});  // no line
  const std::string chiave = s.risultato(1)["contents"]["value"];
  EXPECT_NE(chiave.find("Campi dopo la parola chiave (2)"), std::string::npos) << chiave;
  const std::string velocita = s.risultato(2)["contents"]["value"];
  EXPECT_NE(velocita.find("velocita, campo 2 di 2: velocita"), std::string::npos) << velocita;
  EXPECT_NE(velocita.find("km/h"), std::string::npos) << velocita;
  EXPECT_NE(velocita.find("questa riga dà vel_limite alle celle 20–237"), std::string::npos)
      << velocita;
  // The hover's range starts at the start of the speed field, where the request pointed.
  EXPECT_EQ(s.risultato(2)["range"]["start"]["character"], 20);
  const std::string segnale = s.risultato(3)["contents"]["value"];
  EXPECT_NE(segnale.find("posizione 2500 m (km 2+500 dall'origine): cella 51, da 2500 m a "
                         "2549 m"),
            std::string::npos)
      << segnale;
  EXPECT_NE(segnale.find("la cella 51 porta questo record"), std::string::npos) << segnale;
  // The signal's values as stored in cell 51, decoded field by field.
  EXPECT_NE(segnale.find("nella cella 51: dato1 40 (s1 4, d1 0)"), std::string::npos) << segnale;
  EXPECT_NE(segnale.find("questa riga dà avvicinamento alle celle 43, 45, 47 e 49"),
            std::string::npos)
      << segnale;
  const std::string doppio = s.risultato(4)["contents"]["value"];
  EXPECT_NE(doppio.find("la cella 51 porta il record della riga 16 di Prova_11-.txt"),
            std::string::npos)
      << doppio;
  const std::string sezione = s.risultato(5)["contents"]["value"];
  EXPECT_NE(sezione.find("stazione"), std::string::npos) << sezione;
  EXPECT_TRUE(s.risultato(6).is_null());
  // An editor that shows only plain text gets the help as the terminal shows it.
  const Json testo_semplice = {
      {"textDocument", {{"hover", {{"contentFormat", Json::array({"plaintext"})}}}}}};
  // The client declares plain text as its only hover format, so the help must come without
  // markdown such as "###" headings.
  const Sessione t = sessione({apri(nome, prova::unisci(prova::treno_prova())),
                               richiesta(1, "textDocument/hover", su(nome, 9, 20))},
                              testo_semplice);
  EXPECT_EQ(t.risultato(1)["contents"]["kind"], "plaintext");
  const std::string semplice = t.risultato(1)["contents"]["value"];
  EXPECT_EQ(semplice.find("###"), std::string::npos) << semplice;
  EXPECT_NE(semplice.find("velocita, campo 2 di 2"), std::string::npos) << semplice;
}

TEST_F(Lsp, CompletamentoSecondoLaSezione) {
  linea_su_disco();
  const std::string nome = "Prova_11-.txt";
  const std::string testo = prova::unisci(prova::treno_prova());
  // Declares snippet support, so a keyword's completion can carry placeholders for its fields.
  const Json snippet = {
      {"textDocument", {{"completion", {{"completionItem", {{"snippetSupport", true}}}}}}}};
  const Json messaggi_ = {apri(nome, testo),
                          richiesta(1, "textDocument/completion", su(nome, 16, 0)),  // [segnali]
                          richiesta(2, "textDocument/completion", su(nome, 7, 0)),   // [aderenze]
                          richiesta(3, "textDocument/completion", su(nome, 15, 12))};
  const Sessione s = sessione(messaggi_.get<std::vector<Json>>(), snippet);
  std::vector<std::string> chiavi;
  bool intestazione = false;
  for (const Json& v : s.risultato(1)) {
    // Kind 14 is Keyword among LSP completion item kinds; insertTextFormat 2 below marks a
    // snippet.
    if (v["kind"] == 14) chiavi.push_back(v["label"]);
    if (v["label"] == "segnale") {
      EXPECT_EQ(v["insertText"],
                "segnale, ${1:posizione}, ${2:sx}, ${3:s1}, ${4:s2}, ${5:s3}, ${6:rapp}, ${7:dx}, "
                "${8:d1}, ${9:d2}, ${10:d3}, ${11:tempo}");
      EXPECT_EQ(v["insertTextFormat"], 2);
    }
    intestazione = intestazione || v["label"] == "[stazioni]";
  }
  // Inside [segnali], the only keyword offered is the one that section takes, next to the section
  // headers.
  EXPECT_EQ(chiavi, std::vector<std::string>{"segnale"});
  EXPECT_TRUE(intestazione);
  std::vector<std::string> aderenze;
  for (const Json& v : s.risultato(2)) {
    if (v["kind"] == 14) aderenze.push_back(v["label"]);
  }
  EXPECT_EQ(aderenze, std::vector<std::string>{"aderenza"});
  EXPECT_TRUE(s.risultato(3).empty());  // a value
  // Without snippets the keyword alone.
  const Sessione semplice =
      sessione({apri(nome, testo), richiesta(1, "textDocument/completion", su(nome, 16, 0))});
  for (const Json& v : semplice.risultato(1)) {
    if (v["label"] == "segnale") {
      EXPECT_EQ(v["insertText"], "segnale");
    }
  }
}

TEST_F(Lsp, SchemaDelleSezioniEDeiRecord) {
  const std::string nome = "Prova_11-.txt";
  const Sessione s = sessione(
      {apri(nome, prova::unisci(prova::treno_prova())),
       richiesta(1, "textDocument/documentSymbol", {{"textDocument", {{"uri", uri(nome)}}}})});
  // Groups each section's child symbols under the section's name.
  std::map<std::string, std::vector<std::string>> schema;
  for (const Json& sezione : s.risultato(1)) {
    for (const Json& c : sezione["children"]) schema[sezione["name"]].push_back(c["name"]);
  }
  EXPECT_EQ(schema["[stazioni]"], (std::vector<std::string>{"Alfa", "Beta & <Gamma>"}));
  EXPECT_EQ(schema["[segnali]"], (std::vector<std::string>{"segnale 2500 m"}));
  EXPECT_EQ(schema["[vel_limite]"], (std::vector<std::string>{"velocita 0 m", "velocita 1000 m"}));
}

// Each fix the check suggests is a code action; applied, its diagnostic is gone.
TEST_F(Lsp, AzioniCheCorreggono) {
  linea_su_disco();
  const std::string nome = "Prova_11-.txt";
  struct Caso {
    long riga;          // 0-based
    std::string testo;  // written over that line
    std::string id;
    std::vector<std::string> nuovi;  // the fields the actions write
  };
  const long segnale = prova::kRigaSegnale - 1;
  // The cases: a misspelt keyword gets "segnale", 2530 off the grid gets both neighbours 2500 and
  // 2550, a speed of 103 gets 105, and a misspelt header gets "[stazioni]".
  const std::vector<Caso> casi = {
      {segnale,
       "segnlae,    2500,   1, 4, 1,  0, 0,    0,  0,0,0, 0",
       "chiave-sconosciuta",
       {"segnale"}},
      {segnale,
       "segnale,    2530,   1, 4, 1,  0, 0,    0,  0,0,0, 0",
       "fuori-griglia",
       {"2500", "2550"}},
      {9, "velocita,   1000,   103", "velocita-fuori-passo", {"105"}},
      {10, "[stazoni]", "intestazione-sconosciuta", {"[stazioni]"}},
  };
  for (const Caso& c : casi) {
    prova::Righe treno = prova::treno_prova();
    const long riga = c.riga;
    treno[static_cast<std::size_t>(riga)] = c.testo;
    // An empty range at column 0 with no diagnostics in the context, so the server must find the
    // diagnostics of that line itself.
    const Json dove = {{"textDocument", {{"uri", uri(nome)}}},
                       {"range",
                        {{"start", {{"line", riga}, {"character", 0}}},
                         {"end", {{"line", riga}, {"character", 0}}}}},
                       {"context", {{"diagnostics", Json::array()}}}};
    const Sessione s =
        sessione({apri(nome, prova::unisci(treno)), richiesta(1, "textDocument/codeAction", dove)});
    const Json& azioni = s.risultato(1);
    ASSERT_EQ(azioni.size(), c.nuovi.size()) << c.id << azioni.dump();
    for (std::size_t i = 0; i < c.nuovi.size(); ++i) {
      const Json& a = azioni[i];
      EXPECT_EQ(a["kind"], "quickfix");
      EXPECT_EQ(a["diagnostics"][0]["code"], c.id);
      const Json& modifica = a["edit"]["changes"][uri(nome)][0];
      EXPECT_EQ(modifica["newText"], c.nuovi[i]);
      // The edit applied to the line: the diagnostic is gone.
      std::string r = c.testo;
      const long da = modifica["range"]["start"]["character"];
      const long fine = modifica["range"]["end"]["character"];
      // Character offsets are used as byte offsets here, which holds because the test lines are
      // ASCII.
      r.replace(static_cast<std::size_t>(da), static_cast<std::size_t>(fine - da), c.nuovi[i]);
      prova::Righe corretto = treno;
      corretto[static_cast<std::size_t>(riga)] = r;
      // Opens the corrected text in a fresh session, so the check sees only the corrected text.
      const Sessione dopo = sessione({apri(nome, prova::unisci(corretto))});
      EXPECT_TRUE(dopo.diagnostiche(uri(nome)).empty())
          << r << dopo.diagnostiche(uri(nome)).front().dump();
    }
    // The first action offered is marked preferred in every case.
    EXPECT_EQ(azioni[0]["isPreferred"], true);
  }
}

TEST_F(Lsp, ModificheParzialiEChiusura) {
  linea_su_disco();
  const std::string nome = "Prova_11-.txt";
  // The signal's position written over by a range change: the same fault
  // as the whole text with the double signal.
  const Json parziale =
      notifica("textDocument/didChange",
               {{"textDocument", {{"uri", uri(nome)}, {"version", 2}}},
                {"contentChanges",
                 {{{"range",
                    {{"start", {{"line", 16}, {"character", 0}}},
                     {"end", {{"line", 16}, {"character", 0}}}}},
                   {"text", "segnale,    2500,   2, 2, 3,  1, 0,    0,  0,0,0, 0\r\n"}}}}});
  const Sessione s =
      sessione({apri(nome, prova::unisci(prova::treno_prova())), parziale,
                notifica("textDocument/didClose", {{"textDocument", {{"uri", uri(nome)}}}})});
  // Open, change and close each publish once; the second publication, after the change, holds the
  // one E16.
  int pubblicate = 0;
  for (const Json& m : s.uscita) {
    if (m.value("method", "") != "textDocument/publishDiagnostics" ||
        m["params"]["uri"] != uri(nome)) {
      continue;
    }
    ++pubblicate;
    if (pubblicate == 2) {
      ASSERT_EQ(m["params"]["diagnostics"].size(), 1u);
      EXPECT_EQ(m["params"]["diagnostics"][0]["code"], "E16");
    }
  }
  EXPECT_EQ(pubblicate, 3);
  EXPECT_TRUE(s.diagnostiche(uri(nome)).empty());  // cleared on close
}

TEST_F(Lsp, ProtocolloRispettatoAncheDaMessaggiGuasti) {
  // In order: a hover before initialize, an initialize, an unknown method, an array, a body that
  // is not JSON, a hover with a wrong textDocument, a message with an id but no method, a header
  // with no length, and then two shutdowns.
  std::string in = incornicia(richiesta(1, "textDocument/hover")) +
                   incornicia(richiesta(2, "initialize")) +
                   incornicia(richiesta(3, "workspace/bogus")) + incornicia(Json::array({1, 2})) +
                   "Content-Length: 9\r\n\r\nnon json!" +
                   incornicia(richiesta(4, "textDocument/hover", {{"textDocument", 7}})) +
                   incornicia({{"jsonrpc", "2.0"}, {"id", 5}}) + "Content-Type: x\r\n\r\n" +
                   incornicia(richiesta(6, "shutdown")) + incornicia(richiesta(7, "shutdown"));
  const Sessione s = sessione_grezza(in);
  EXPECT_EQ(s.stato, 0);  // shut down, then the input ended
  // -32002 is the LSP code for a request sent before initialize; -32601, -32602 and -32600 below
  // are the JSON-RPC codes for an unknown method, invalid params and an invalid request.
  EXPECT_EQ((*s.risposta(1))["error"]["code"], -32002);
  EXPECT_TRUE(s.risposta(2)->contains("result"));
  EXPECT_EQ((*s.risposta(3))["error"]["code"], -32601);
  EXPECT_EQ((*s.risposta(4))["error"]["code"], -32602);
  EXPECT_EQ((*s.risposta(5))["error"]["code"], -32600);
  EXPECT_TRUE(s.risultato(6).is_null());
  // A second shutdown is an invalid request.
  EXPECT_EQ((*s.risposta(7))["error"]["code"], -32600);
  std::vector<int> senza_id;
  for (const Json& m : s.uscita) {
    if (m.contains("id") && m["id"].is_null()) senza_id.push_back(m["error"]["code"]);
  }
  // Errors that cannot name a request get a null id: the array is an invalid request, and the
  // unparsable body and the header with no length are each a parse error, in that order.
  EXPECT_EQ(senza_id, (std::vector<int>{-32600, -32700, -32700}));
  // No shutdown: 1.
  EXPECT_EQ(sessione_grezza(incornicia(richiesta(1, "initialize"))).stato, 1);
}

// Line and column numbers that are no integers, in every request that takes
// a place, are invalid parameters; before, 1e300 was cast to long.
TEST_F(Lsp, PosizioniCheNonSonoInteri) {
  linea_su_disco();
  const std::string nome = "Prova_linea.txt";
  const Json intervallo = {
      {"textDocument", {{"uri", uri(nome)}}},
      {"range",
       {{"start", {{"line", 1e300}, {"character", 0}}}, {"end", {{"line", 3}, {"character", 0}}}}},
      {"context", {{"diagnostics", Json::array()}}}};
  std::vector<Json> messaggi_in = {apri(nome, prova::unisci(prova::linea_prova()))};
  int id = 1;
  // Each value goes in the line and then in the character, once for hover and once for completion,
  // giving 16 requests; the code action then makes the ids 1 to 17.
  for (const Json& numero : {Json(1e300), Json(-1e300), Json(2.5), Json("3")}) {
    for (const char* chiave : {"line", "character"}) {
      Json p = su(nome, 1, 3);
      p["position"][chiave] = numero;
      messaggi_in.push_back(richiesta(id++, "textDocument/hover", p));
      messaggi_in.push_back(richiesta(id++, "textDocument/completion", p));
    }
  }
  messaggi_in.push_back(richiesta(id++, "textDocument/codeAction", intervallo));
  const Sessione s = sessione(messaggi_in);
  for (int i = 1; i < id; ++i) {
    ASSERT_NE(s.risposta(i), nullptr) << i;
    const Json& r = *s.risposta(i);
    ASSERT_TRUE(r.contains("error")) << r.dump();
    EXPECT_EQ(r["error"]["code"], -32602) << r.dump();
  }
}

// Thousands of edits leave one check held, and each is answered.
TEST_F(Lsp, MigliaiaDiModifiche) {
  linea_su_disco();
  const std::string nome = "Prova_11-.txt";
  std::vector<Json> ms = {apri(nome, prova::unisci(prova::treno_prova()))};
  // Versions run from 2 after didOpen's 1. Even i writes the double signal, so the last change (i
  // = 1999) writes the valid text and the final diagnostics must be empty.
  for (int i = 0; i < 2000; ++i) {
    prova::Righe t = i % 2 == 0 ? prova::treno_segnale_doppio() : prova::treno_prova();
    ms.push_back(cambia(nome, prova::unisci(t), i + 2));
  }
  const Sessione s = sessione(ms);
  int pubblicate = 0;
  for (const Json& m : s.uscita) {
    pubblicate += m.value("method", "") == "textDocument/publishDiagnostics" &&
                  m["params"]["uri"] == uri(nome);
  }
  // One publication for the open and one for each of the 2000 changes.
  EXPECT_EQ(pubblicate, 2001);
  EXPECT_TRUE(s.diagnostiche(uri(nome)).empty());
}

}  // namespace
}  // namespace progetto1::strumento::lsp

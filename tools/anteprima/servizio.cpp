/*
 * Runs the preview's HTTP server on a single io_context. servi_anteprima binds through
 * Server::ascolta and prints the address; Server::avvia then starts the accept loop and the timer
 * loop giro, and io.run() returns once giro sees fermati() and stops the context. Each accepted
 * socket becomes a Sessione that parses requests with Beast and answers them through rispondi. A
 * request for /eventi hands the raw socket to Server::nuovo_flusso, which keeps it as a Flusso in
 * flussi_. Each turn, giro polls Anteprima::aggiorna, pushes every new compilation and a periodic
 * heartbeat comment to the open streams, and drops the closed ones.
 */
#include "tools/anteprima/servizio.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace progetto1::strumento {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Testo = std::shared_ptr<const std::string>;

// With kGiriPerBattito at 100, a heartbeat goes out every 100 turns of 100 ms, about every 10 s.
constexpr auto kIntervallo = std::chrono::milliseconds(100);
// A comment on every stream now and then, so that a closed one is noticed.
constexpr int kGiriPerBattito = 100;

// A server-sent event: the id line, a data line and a blank line ending the event. The data is one
// line of JSON, so a single data line holds it.
std::string evento(long versione, const std::string& dati) {
  return "id: " + std::to_string(versione) + "\ndata: " + dati + "\n\n";
}

// An open /eventi. Every event carries the whole state, so one waiting
// behind the one being written is replaced by a newer one: a slow page gets
// the latest, never a growing queue.
class Flusso : public std::enable_shared_from_this<Flusso> {
 public:
  explicit Flusso(tcp::socket s) : socket_(std::move(s)) {}
  // coda_ holds at most two texts: the front, being written, and one waiting. While A is written
  // and B waits, a new C replaces B, so C follows A. Only the push that makes the size 1 starts a
  // write, because otherwise one is already in flight.
  void invia(Testo t) {
    if (chiuso_) return;
    if (coda_.size() >= 2) {
      coda_.back() = std::move(t);
      return;
    }
    coda_.push_back(std::move(t));
    if (coda_.size() == 1) scrivi();
  }
  bool chiuso() const { return chiuso_; }
  // Socket errors are ignored through ec. After this, invia drops every text and giro erases the
  // Flusso from flussi_.
  void chiudi() {
    chiuso_ = true;
    boost::system::error_code ec;
    socket_.shutdown(tcp::socket::shutdown_both, ec);
    socket_.close(ec);
  }

 private:
  // The buffer points into the string held by coda_'s front, which stays in the queue until the
  // write completes. The captured self keeps the Flusso alive meanwhile, and a failed write clears
  // the queue and closes the stream.
  void scrivi() {
    asio::async_write(socket_, asio::buffer(*coda_.front()),
                      [self = shared_from_this()](beast::error_code ec, std::size_t) {
                        if (ec) {
                          self->coda_.clear();
                          self->chiudi();
                          return;
                        }
                        self->coda_.pop_front();
                        if (!self->coda_.empty()) self->scrivi();
                      });
  }
  tcp::socket socket_;
  std::deque<Testo> coda_;
  bool chiuso_ = false;
};

class Server;

// One connection: requests read and answered in turn, until the client
// closes it or asks for /eventi, which hands the socket to a Flusso.
class Sessione : public std::enable_shared_from_this<Sessione> {
 public:
  // server is held by reference, so every Sessione relies on the Server that servi_anteprima keeps
  // alive while io.run() runs.
  Sessione(tcp::socket s, Server& server) : flusso_(std::move(s)), server_(server) {}
  void leggi();

 private:
  void letta(beast::error_code ec);
  // Only the sending side is shut down; the socket itself closes when the last shared_ptr to the
  // session goes.
  void chiudi() {
    beast::error_code ec;
    flusso_.socket().shutdown(tcp::socket::shutdown_send, ec);
  }
  beast::tcp_stream flusso_;
  beast::flat_buffer buffer_;
  // leggi emplaces a new parser for each request, so one connection can carry several requests one
  // after another.
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> risposta_;
  Server& server_;
};

class Server {
 public:
  Server(asio::io_context& io, Anteprima& anteprima, std::string pagina, Ascolto ascolto,
         std::function<bool()> fermati)
      : io_(io),
        accettore_(io),
        timer_(io),
        anteprima_(anteprima),
        pagina_(std::move(pagina)),
        ascolto_(std::move(ascolto)),
        fermati_(std::move(fermati)) {}

  // The address, or empty after a message on err.
  std::string ascolta(std::ostream& err) {
    // On success, the port that was actually bound is stored in ascolto_, so host_ammesso checks
    // Host headers against it: port 0 bound as 54321 means "localhost:54321". An IPv6 address is
    // put in brackets in the URL.
    beast::error_code ec;
    const asio::ip::address indirizzo = asio::ip::make_address(ascolto_.indirizzo, ec);
    if (ec) {
      err << "scenario: --address \"" << ascolto_.indirizzo << "\": non è un indirizzo IP\n";
      return "";
    }
    const tcp::endpoint punto(indirizzo, ascolto_.porta);
    // The || stops at the first step that fails, so ec holds that step's error for the message.
    if (accettore_.open(punto.protocol(), ec) || accettore_.bind(punto, ec) ||
        accettore_.listen(asio::socket_base::max_listen_connections, ec)) {
      err << "scenario: non posso ascoltare su " << ascolto_.indirizzo << ":" << ascolto_.porta
          << ": " << ec.message() << "\n";
      return "";
    }
    ascolto_.porta = accettore_.local_endpoint().port();
    const std::string host =
        indirizzo.is_v6() ? "[" + indirizzo.to_string() + "]" : indirizzo.to_string();
    return "http://" + host + ":" + std::to_string(ascolto_.porta) + "/";
  }

  void avvia() {
    accetta();
    giro();
  }

  const Ascolto& ascolto() const { return ascolto_; }
  const std::string& pagina() const { return pagina_; }
  Testo dati() const { return anteprima_.dati(); }

  void nuovo_flusso(tcp::socket s, const Risposta& r) {
    // The status line and headers are written by hand with no Content-Length, so the stream stays
    // open. The first write also carries the current event, so a page that connects gets the state
    // at once.
    std::string testa = "HTTP/1.1 200 OK\r\n";
    for (const auto& [nome, valore] : r.intestazioni) testa += nome + ": " + valore + "\r\n";
    testa += "Connection: keep-alive\r\n\r\n";
    auto f = std::make_shared<Flusso>(std::move(s));
    f->invia(std::make_shared<const std::string>(
        testa + evento(anteprima_.versione(), *anteprima_.dati())));
    flussi_.push_back(std::move(f));
  }

 private:
  void accetta() {
    accettore_.async_accept([this](beast::error_code ec, tcp::socket s) {
      // After a failed accept, the loop goes on only while the acceptor is open; once giro closes
      // it, the loop ends.
      if (ec) {
        if (accettore_.is_open()) accetta();
        return;
      }
      std::make_shared<Sessione>(std::move(s), *this)->leggi();
      accetta();
    });
  }

  // Every interval: stop when asked, else look at the texts.
  void giro() {
    // Stopping closes the acceptor and every stream, then stops io_, so run() returns even with
    // session reads still pending.
    if (fermati_()) {
      beast::error_code ec;
      accettore_.close(ec);
      for (const auto& f : flussi_) f->chiudi();
      io_.stop();
      return;
    }
    if (anteprima_.aggiorna()) {
      const Testo e =
          std::make_shared<const std::string>(evento(anteprima_.versione(), *anteprima_.dati()));
      for (const auto& f : flussi_) f->invia(e);
    }
    // A write to a peer that is gone fails, so Flusso closes itself and the erase below drops it;
    // without this, an idle closed stream would stay in flussi_.
    if (++giri_ % kGiriPerBattito == 0) {
      const Testo battito = std::make_shared<const std::string>(": battito\n\n");
      for (const auto& f : flussi_) f->invia(battito);
    }
    std::erase_if(flussi_, [](const auto& f) { return f->chiuso(); });
    timer_.expires_after(kIntervallo);
    // The lambda captures this, so the Server must outlive the loop. A cancelled or failed wait
    // gives ec and ends the loop without a new turn.
    timer_.async_wait([this](beast::error_code ec) {
      if (!ec) giro();
    });
  }

  asio::io_context& io_;
  tcp::acceptor accettore_;
  asio::steady_timer timer_;
  Anteprima& anteprima_;
  std::string pagina_;
  Ascolto ascolto_;
  std::function<bool()> fermati_;
  std::vector<std::shared_ptr<Flusso>> flussi_;
  long giri_ = 0;
};

void Sessione::leggi() {
  // A header or body above 16 KiB fails the read, and letta then closes the connection.
  parser_.emplace();
  parser_->header_limit(16 * 1024);
  parser_->body_limit(16 * 1024);
  // A connection that sends nothing is not kept for ever.
  flusso_.expires_after(std::chrono::seconds(60));
  http::async_read(
      flusso_, buffer_, *parser_,
      [self = shared_from_this()](beast::error_code ec, std::size_t) { self->letta(ec); });
}

void Sessione::letta(beast::error_code ec) {
  if (ec) {
    chiudi();
    return;
  }
  const http::request<http::string_body>& q = parser_->get();
  const Richiesta r{std::string(q.method_string()), std::string(q.target()),
                    std::string(q[http::field::host])};
  // The shared_ptr keeps this data text alive while rispondi copies it into the body, even if the
  // Anteprima has replaced it since.
  const Testo dati = server_.dati();
  Risposta a = rispondi(r, server_.ascolto(), server_.pagina(), *dati);
  if (a.flusso) {
    // The read timeout must not fire on a stream that is meant to stay open indefinitely.
    flusso_.expires_never();
    server_.nuovo_flusso(flusso_.release_socket(), a);
    return;
  }
  // The response is reset for each request, so no header or body is carried over from an earlier
  // one on the same connection.
  risposta_ = {};
  risposta_.version(q.version());
  risposta_.result(static_cast<unsigned>(a.stato));
  for (const auto& [nome, valore] : a.intestazioni) risposta_.set(nome, valore);
  risposta_.body() = std::move(a.corpo);
  risposta_.keep_alive(q.keep_alive());
  risposta_.prepare_payload();
  http::async_write(flusso_, risposta_,
                    [self = shared_from_this()](beast::error_code e, std::size_t) {
                      // The connection ends after a failed write or when the client did not ask to
                      // keep it alive; otherwise the next request is read.
                      if (e || !self->risposta_.keep_alive()) {
                        self->chiudi();
                        return;
                      }
                      self->leggi();
                    });
}

}  // namespace

int servi_anteprima(Anteprima& anteprima, std::string pagina, Ascolto ascolto, std::ostream& out,
                    std::ostream& err, const std::function<void()>& in_ascolto,
                    const std::function<bool()>& fermati) {
  asio::io_context io;
  Server server(io, anteprima, std::move(pagina), std::move(ascolto), fermati);
  const std::string indirizzo = server.ascolta(err);
  // On failure ascolta has already written its message, and nothing goes to out.
  if (indirizzo.empty()) return 2;
  out << indirizzo << std::endl;
  in_ascolto();
  server.avvia();
  io.run();
  return 0;
}

}  // namespace progetto1::strumento

#include "tools/lsp/uri.h"

#include <string_view>

#include "tools/terminale/percorsi.h"

namespace progetto1::strumento::lsp {

namespace {

int cifra_esadecimale(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::filesystem::path> percorso_uri(const std::string& uri) {
  constexpr std::string_view kSchema = "file://";
  if (!uri.starts_with(kSchema)) return std::nullopt;
  std::string p;
  for (std::size_t i = kSchema.size(); i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() && cifra_esadecimale(uri[i + 1]) >= 0 &&
        cifra_esadecimale(uri[i + 2]) >= 0) {
      p += static_cast<char>(cifra_esadecimale(uri[i + 1]) * 16 + cifra_esadecimale(uri[i + 2]));
      i += 2;
    } else {
      p += uri[i];
    }
  }
  // "/C:/..." on Windows is the drive's path.
  if (p.size() >= 3 && p[0] == '/' && p[2] == ':') p.erase(0, 1);
  // The system ends a path at a NUL, and would read another file than the
  // one named: no file has such a URI.
  if (p.empty() || p.find('\0') != std::string::npos) return std::nullopt;
  return percorso(p).lexically_normal();
}

std::string uri_percorso(const std::filesystem::path& p) {
  const std::u8string g = p.generic_u8string();
  std::string s(g.begin(), g.end());
  if (!s.starts_with('/')) s = "/" + s;
  return "file://" + in_uri(s, "-._~/:");
}

}  // namespace progetto1::strumento::lsp

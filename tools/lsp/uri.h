// The editor names documents by URI; the workspace by path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace progetto1::strumento::lsp {

// "file:///a/b%20c.txt" to the path it names (UTF-8 after decoding; a drive
// letter on Windows, "file:///C:/..." or "file:///c%3A/..."); none for
// another scheme, or a path with a NUL in it.
std::optional<std::filesystem::path> percorso_uri(const std::string& uri);
std::string uri_percorso(const std::filesystem::path& percorso);

}  // namespace progetto1::strumento::lsp

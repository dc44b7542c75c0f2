-- Neovim's language client for this buffer; a Vim that reads Lua ftplugins
-- has no vim.lsp, and keeps the highlighting alone.
if not (vim.lsp and vim.lsp.start_client and vim.api) then
  return
end
require('scenario').aggancia(vim.api.nvim_get_current_buf())

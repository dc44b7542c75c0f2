-- Neovim only (Vim reads no Lua ftplugin): `scenario lsp` for this buffer.
require('scenario').aggancia(vim.api.nvim_get_current_buf())

-- Neovim's own language client against `scenario lsp`: opens the exported
-- train text (its line text is read from disk), waits for the first
-- diagnostics, edits the buffer (a misspelled keyword, two stations in each
-- other's place), waits for the new ones, asks for a hover on a signal's
-- position and for the outline, and writes what it got to LSP_ESITO.
local scenario = os.getenv('LSP_SCENARIO')
local treno = os.getenv('LSP_TRENO')
local esito = io.open(os.getenv('LSP_ESITO'), 'w')
local riga_segnale = tonumber(os.getenv('LSP_RIGA_SEGNALE')) - 1
local riga_stazione = tonumber(os.getenv('LSP_RIGA_STAZIONE')) - 1

vim.cmd('edit ++enc=cp1252 ' .. vim.fn.fnameescape(treno))
local buf = vim.api.nvim_get_current_buf()
local pubblicate = 0
local client = vim.lsp.start_client({
  name = 'scenario',
  cmd = { scenario, 'lsp' },
  root_dir = vim.fn.fnamemodify(treno, ':h'),
  handlers = {
    ['textDocument/publishDiagnostics'] = function(err, result, ctx, config)
      if result.uri == vim.uri_from_bufnr(buf) then pubblicate = pubblicate + 1 end
      return vim.lsp.diagnostic.on_publish_diagnostics(err, result, ctx, config)
    end,
  },
})
vim.lsp.buf_attach_client(buf, client)

vim.wait(20000, function() return pubblicate >= 1 end, 20)
esito:write(string.format('all\'apertura %d pubblicazioni, %d diagnostiche\n', pubblicate,
                          #vim.diagnostic.get(buf)))

local segnale = vim.api.nvim_buf_get_lines(buf, riga_segnale, riga_segnale + 1, true)[1]
vim.api.nvim_buf_set_lines(buf, riga_segnale, riga_segnale + 1, true,
                           { (segnale:gsub('^segnale', 'segnlae')) })
local due = vim.api.nvim_buf_get_lines(buf, riga_stazione, riga_stazione + 2, true)
vim.api.nvim_buf_set_lines(buf, riga_stazione, riga_stazione + 2, true, { due[2], due[1] })

vim.wait(20000, function() return #vim.diagnostic.get(buf) >= 2 end, 20)
for _, d in ipairs(vim.diagnostic.get(buf)) do
  esito:write(string.format('diagnostica %d:%d %s\n', d.lnum + 1, d.col + 1, d.code or ''))
end

-- The signal after the misspelled one, on its position.
local risposte = vim.lsp.buf_request_sync(buf, 'textDocument/hover', {
  textDocument = vim.lsp.util.make_text_document_params(buf),
  position = { line = riga_segnale + 1, character = 12 },
}, 20000) or {}
for _, r in pairs(risposte) do
  if r.result then esito:write('hover ' .. r.result.contents.value:gsub('\n', ' ') .. '\n') end
end

local simboli = vim.lsp.buf_request_sync(buf, 'textDocument/documentSymbol', {
  textDocument = vim.lsp.util.make_text_document_params(buf),
}, 20000) or {}
for _, r in pairs(simboli) do
  for _, s in ipairs(r.result or {}) do
    for _, c in ipairs(s.children or {}) do
      if s.name == '[stazioni]' then esito:write('stazione ' .. c.name .. '\n') end
    end
  end
end
esito:close()
vim.lsp.stop_client(client)
vim.cmd('qall!')

-- Run by editori_neovim.sh inside Neovim with the plugin of editors/vim on
-- the runtime path; writes one line per check to EDITORI_ESITO.
local esito = io.open(os.getenv('EDITORI_ESITO'), 'w')
local function verifica(cosa, avuto, atteso)
  local parola = vim.deep_equal(avuto, atteso) and 'ok' or 'FALLITO'
  esito:write(string.format('%s %s: atteso %s, avuto %s\n', parola, cosa, vim.inspect(atteso),
                            vim.inspect(avuto)))
end

-- The first line matching a pattern, and the column (1-based) of a text in it.
local function riga_di(modello)
  for n, testo in ipairs(vim.api.nvim_buf_get_lines(0, 0, -1, false)) do
    if testo:match(modello) then return n, testo end
  end
  error('nessuna riga come ' .. modello)
end
local function gruppo(riga, colonna)
  return vim.fn.synIDattr(vim.fn.synID(riga, colonna, 1), 'name')
end

vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('EDITORI_TRENO')))
local treno = vim.api.nvim_get_current_buf()
verifica('filetype del treno', vim.bo.filetype, 'scenario')
verifica('fileencoding', vim.bo.fileencoding, 'cp1252')
verifica('fileformat', vim.bo.fileformat, 'dos')

local n, testo = riga_di('^%[stazioni%]')
verifica('intestazione [stazioni]', gruppo(n, 2), 'scenarioHeading')
n, testo = riga_di('ROV')
verifica('stazione con È letta da cp1252', testo:match(',%s*([^,]*)$'), 'ROVÈLLA')
verifica('nome di stazione', gruppo(n, testo:find('ROVÈLLA')), 'scenarioName')
verifica('parola chiave stazione', gruppo(n, 1), 'scenarioKeyword')
verifica('progressiva della stazione', gruppo(n, testo:find('11800') + 2), 'scenarioNumber')
verifica('virgola', gruppo(n, testo:find(',')), 'scenarioSeparator')
local riga_segnale, segnale = riga_di('^segnale')
verifica('parola chiave segnale', gruppo(riga_segnale, 3), 'scenarioKeyword')
verifica('numero del segnale', gruppo(riga_segnale, segnale:find('%d')), 'scenarioNumber')

-- The plugin's client, started with g:scenario_lsp_cmd.
vim.wait(20000, function() return #vim.tbl_values(vim.lsp.buf_get_clients(treno)) > 0 end, 50)
local clienti = vim.tbl_values(vim.lsp.buf_get_clients(treno))
verifica('client agganciati al treno', #clienti, 1)
local client = clienti[1]
if client then
  verifica('nome del client', client.name, 'scenario')
  verifica('comando del client', client.config.cmd, { vim.g.scenario_lsp_cmd, 'lsp' })
  vim.wait(20000, function() return client.initialized end, 50)

  -- The first signal written twice: the check's E16 at the second one.
  vim.api.nvim_buf_set_lines(treno, riga_segnale, riga_segnale, false, { segnale })
  local function e16()
    for _, d in ipairs(vim.diagnostic.get(treno)) do
      if d.code == 'E16' then return d end
    end
  end
  vim.wait(20000, function() return e16() ~= nil end, 50)
  local d = e16()
  verifica('riga della diagnostica E16', d and d.lnum + 1, riga_segnale + 1)
  vim.cmd('silent undo')
  vim.wait(20000, function() return e16() == nil end, 50)
  verifica('E16 sparita dopo undo', e16(), nil)
end
vim.cmd('silent write')

-- The line text of the same folder: highlighting, and the same client.
vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('EDITORI_LINEA')))
local linea = vim.api.nvim_get_current_buf()
verifica('filetype della linea', vim.bo.filetype, 'scenario')
n, testo = riga_di('^ripetizione segnali 4 codici')
verifica('cifra dentro una parola chiave', gruppo(n, testo:find('4')), 'scenarioKeyword')
n, testo = riga_di('^pendenza,.*-%d')
verifica('numero negativo', gruppo(n, testo:find('-', 1, true)), 'scenarioNumber')
n, testo = riga_di('^cartello_indicatore')
verifica('testo di un cartello', gruppo(n, testo:find('%(')), 'scenarioName')
vim.wait(20000, function() return #vim.tbl_values(vim.lsp.buf_get_clients(linea)) > 0 end, 50)
local della_linea = vim.tbl_values(vim.lsp.buf_get_clients(linea))[1]
verifica('stesso client per la cartella', della_linea and della_linea.id, client and client.id)

esito:write('fine\n')
esito:close()
vim.lsp.stop_client(vim.lsp.get_active_clients())
vim.cmd('qall!')

-- The language client of `scenario lsp` for Neovim 0.7 and later: one server
-- per folder, since the server pairs the line and train texts of one folder.
-- Written against 0.7's API (vim.lsp.start_client and buf_attach_client),
-- which later versions keep.
local M = {}

local clienti = {}

-- g:scenario_lsp_cmd: the path of the executable (a string, 'lsp' is added),
-- or the whole command as a list; an empty list turns the server off.
local function comando()
  local c = vim.g.scenario_lsp_cmd
  if c == nil or c == '' then
    return { 'scenario', 'lsp' }
  end
  if type(c) == 'string' then
    return { c, 'lsp' }
  end
  return c
end

local avvisato = false

function M.aggancia(buf)
  local cmd = comando()
  if #cmd == 0 then
    return
  end
  if vim.fn.executable(cmd[1]) ~= 1 then
    if not avvisato then
      avvisato = true
      vim.notify('scenario: non trovo «' .. cmd[1] .. '»; imposta g:scenario_lsp_cmd',
                 vim.log.levels.WARN)
    end
    return
  end
  local nome = vim.api.nvim_buf_get_name(buf)
  if nome == '' then
    return
  end
  local cartella = vim.fn.fnamemodify(nome, ':p:h')
  local id = clienti[cartella]
  local client = id and vim.lsp.get_client_by_id(id)
  if not client or client.is_stopped() then
    id = vim.lsp.start_client({
      name = 'scenario',
      cmd = cmd,
      root_dir = cartella,
    })
    if not id then
      return
    end
    clienti[cartella] = id
  end
  vim.lsp.buf_attach_client(buf, id)
end

return M

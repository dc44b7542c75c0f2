" The line text NOME_linea.txt and the train text NOME_NUMERO-.txt.
" 'set filetype' rather than 'setfiletype': the runtime has already called
" every *.txt "text" by the time ftdetect files run.
autocmd BufNewFile,BufRead *_linea.txt,*-.txt set filetype=scenario

" The package reads and writes these texts as Windows-1252 with CR LF. The
" encoding has to be chosen before the file is read, which no filetype plugin
" can do, hence here: 'fileencodings' and 'fileformats' are global, so they are
" narrowed for the read alone and given back right after it.
augroup scenario_codifica
  autocmd!
  autocmd BufReadPre *_linea.txt,*-.txt
        \ let s:fencs = &fileencodings | let s:ffs = &fileformats |
        \ set fileencodings=cp1252 fileformats=dos
  autocmd BufReadPost,FileReadPost *_linea.txt,*-.txt
        \ if exists('s:fencs') |
        \   let &fileencodings = s:fencs | let &fileformats = s:ffs |
        \   unlet s:fencs s:ffs |
        \ endif
  autocmd BufNewFile *_linea.txt,*-.txt setlocal fileencoding=cp1252 fileformat=dos
augroup END

" Structure only: which words make a keyword is the tool's catalogue's
" business (scenario help), so none is listed here.
if exists('b:current_syntax')
  finish
endif

" A field made only of digits, signs, points and blanks is numeric.
syntax match scenarioHeading /^\s*\[[^]]*\]/
syntax match scenarioKeyword
      \ /^\%(\s*[-+.0-9][-+.0-9[:space:]]*\%(,\|$\)\)\@!\s*\zs[^,[:space:][]\%([^,]*[^,[:space:]]\)\=/
syntax match scenarioName
      \ /,\@<=\%(\s*[-+.0-9][-+.0-9[:space:]]*\%(,\|$\)\)\@!\s*\zs[^,[:space:]]\%([^,]*[^,[:space:]]\)\=/
syntax match scenarioNumber
      \ /\%(^\|[,[:space:]]\)\@<=[-+]\=\%(\d\+\%(\.\d*\)\=\|\.\d\+\)\ze\%([,[:space:]]\|$\)/
syntax match scenarioSeparator /,/

highlight default link scenarioHeading Title
highlight default link scenarioKeyword Keyword
highlight default link scenarioNumber Number
highlight default link scenarioName String
highlight default link scenarioSeparator Delimiter

let b:current_syntax = 'scenario'

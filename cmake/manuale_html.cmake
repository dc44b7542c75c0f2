# The author's manual as HTML pages, for the Windows release, where a
# double click opens them: each docs/*.md rendered by cmark-gfm (GitHub's
# Markdown, tables included), its links to the other .md files turned into
# links to their pages.
#   cmake -DCMARK=cmark-gfm -DDA=docs -DA=cartella -P manuale_html.cmake
file(GLOB documenti ${DA}/*.md)
file(MAKE_DIRECTORY ${A})
foreach(documento ${documenti})
  get_filename_component(nome ${documento} NAME_WE)
  execute_process(COMMAND ${CMARK} --to html --extension table --extension autolink
                          --extension strikethrough ${documento}
                  OUTPUT_VARIABLE corpo
                  RESULT_VARIABLE stato)
  if(NOT stato EQUAL 0)
    message(FATAL_ERROR "${CMARK} ${documento}: stato ${stato}")
  endif()
  string(REGEX REPLACE "href=\"([A-Za-z0-9_-]+)\\.md([#\"])" "href=\"\\1.html\\2" corpo "${corpo}")
  string(REGEX MATCH "<h1>([^<]*)</h1>" _ "${corpo}")
  set(titolo "${CMAKE_MATCH_1}")
  file(WRITE ${A}/${nome}.html.tmp
       "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n"
       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
       "<title>${titolo}</title>\n"
       "<style>body{max-width:50em;margin:2em auto;padding:0 1em;font-family:sans-serif;"
       "line-height:1.5}pre{background:#f4f4f4;padding:.5em;overflow-x:auto}"
       "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:.2em .5em}</style>\n"
       "</head>\n<body>\n${corpo}</body>\n</html>\n")
  file(RENAME ${A}/${nome}.html.tmp ${A}/${nome}.html)
endforeach()

# What a release adds to an install, and how CPack packs it
# (scripts/rilascio.sh runs cpack on both builds):
#   the Windows build: progetto1-VERSIONE-windows.zip, one folder with
#     scenario.exe, Progetto1.exe, LEGGIMI.txt, LICENZA.txt and manuale/ (the
#     Markdown files and their HTML pages); the script adds the VS Code
#     extension;
#   a Linux build: progetto1_VERSIONE_amd64.deb (under /usr) and
#     progetto1-VERSIONE-linux-x86_64.tar.gz (the same tree, relative), with
#     the tool, its bases, the manual, the Debian copyright and changelog, the
#     manual page and the Vim files (tools/CMakeLists.txt).
set(p1_licenza ${CMAKE_SOURCE_DIR}/LICENZA)
if(WIN32)
  set(VERSIONE ${PROJECT_VERSION})
  configure_file(${CMAKE_SOURCE_DIR}/rilascio/LEGGIMI.txt ${CMAKE_BINARY_DIR}/rilascio/LEGGIMI.txt
                 @ONLY NEWLINE_STYLE WIN32)
  configure_file(${p1_licenza} ${CMAKE_BINARY_DIR}/rilascio/LICENZA.txt COPYONLY)
  install(FILES ${CMAKE_BINARY_DIR}/rilascio/LEGGIMI.txt ${CMAKE_BINARY_DIR}/rilascio/LICENZA.txt
          DESTINATION .)
  # The manual's HTML pages where Debian's cmark-gfm is installed.
  find_program(P1_CMARK_GFM cmark-gfm)
  mark_as_advanced(P1_CMARK_GFM)
  if(P1_CMARK_GFM)
    file(GLOB p1_documenti CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md)
    set(p1_html ${CMAKE_BINARY_DIR}/rilascio/manuale_html)
    set(p1_pagine "")
    foreach(d ${p1_documenti})
      get_filename_component(nome ${d} NAME_WE)
      list(APPEND p1_pagine ${p1_html}/${nome}.html)
    endforeach()
    add_custom_command(OUTPUT ${p1_pagine}
      COMMAND ${CMAKE_COMMAND} -DCMARK=${P1_CMARK_GFM} -DDA=${CMAKE_SOURCE_DIR}/docs -DA=${p1_html}
              -P ${CMAKE_SOURCE_DIR}/cmake/manuale_html.cmake
      DEPENDS ${p1_documenti} ${CMAKE_SOURCE_DIR}/cmake/manuale_html.cmake
      COMMENT "Il manuale degli autori in HTML"
      VERBATIM)
    add_custom_target(manuale_html ALL DEPENDS ${p1_pagine})
    install(FILES ${p1_pagine} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  else()
    message(STATUS "cmark-gfm non trovato: il manuale si installa solo in Markdown")
  endif()
else()
  # Debian's copyright file, in its machine-readable form, around the
  # licence; and the changelog of a native package, compressed as Debian's
  # tools do (gzip -9n).
  file(READ ${p1_licenza} p1_testo_licenza)
  string(REGEX REPLACE "\n$" "" p1_testo_licenza "${p1_testo_licenza}")
  string(REGEX REPLACE "\n\n" "\n.\n" p1_testo_licenza "${p1_testo_licenza}")
  string(REPLACE "\n" "\n " p1_testo_licenza " ${p1_testo_licenza}")
  string(REGEX MATCH "^ Copyright \\(c\\) ([^.]*)" _ "${p1_testo_licenza}")
  file(WRITE ${CMAKE_BINARY_DIR}/rilascio/copyright
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       "Upstream-Name: progetto1\n\n"
       "Files: *\nCopyright: ${CMAKE_MATCH_1}\nLicense: other\n${p1_testo_licenza}\n")
  string(TIMESTAMP p1_data "%a, %d %b %Y %H:%M:%S +0000" UTC)
  file(WRITE ${CMAKE_BINARY_DIR}/rilascio/changelog
       "progetto1 (${PROJECT_VERSION}) stable; urgency=medium\n\n"
       "  * Versione ${PROJECT_VERSION}.\n\n"
       " -- Progetto1 maintainers <progetto1@example.org>  ${p1_data}\n")
  execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/rilascio/changelog COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${CMAKE_BINARY_DIR}/rilascio/copyright ${CMAKE_BINARY_DIR}/rilascio/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME progetto1)
set(CPACK_PACKAGE_VENDOR "Progetto1 maintainers")
set(CPACK_PACKAGE_CONTACT "Progetto1 maintainers <progetto1@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scenari per il simulatore di guida: lo strumento scenario")
set(CPACK_RESOURCE_FILE_LICENSE ${p1_licenza})
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME progetto1-${PROJECT_VERSION}-windows)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_PACKAGE_FILE_NAME progetto1-${PROJECT_VERSION}-linux-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # What the programs load, as dpkg-shlibdeps finds it.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Under the summary's line.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Lo strumento degli autori di scenari per il simulatore di guida: compila i\n"
      "testi della linea e del treno con il compilatore del pacchetto, li verifica,\n"
      "ne disegna la linea, li decompila dai file binari e ne fa pacchetti per i\n"
      "macchinisti (Linux e Windows), con un server per l'editor e l'anteprima dal\n"
      "vivo. Con le basi dei pacchetti, il manuale degli autori, la pagina di\n"
      "manuale e i file per Vim e Neovim.")
  string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
  # The tree under /usr in the Debian package, relative in the archive.
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/rilascio_cpack.cmake)
endif()
include(CPack)

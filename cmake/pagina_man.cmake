# Writes the manual page of scenario, compressed as man and Debian want it:
#   cmake -DSCENARIO=scenario -DA=scenario.1.gz -P pagina_man.cmake
# gzip -n leaves out the name and the time, so that the same page gives the
# same bytes.
execute_process(COMMAND ${SCENARIO} help --man
                OUTPUT_FILE ${A}.roff
                RESULT_VARIABLE stato)
if(NOT stato EQUAL 0)
  message(FATAL_ERROR "scenario help --man: stato ${stato}")
endif()
execute_process(COMMAND gzip -9nf ${A}.roff RESULT_VARIABLE stato)
if(NOT stato EQUAL 0)
  message(FATAL_ERROR "gzip: stato ${stato}")
endif()
file(RENAME ${A}.roff.gz ${A})

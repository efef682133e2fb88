# Runs the localisation generator on a broken table and passes only when it refuses the table with the
# expected message.
execute_process(
  COMMAND ${CMAKE_COMMAND} -DTABLE=${TABLE} -DOUTPUT_DIR=${OUTPUT_DIR} -P ${GENERATOR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the generator accepted ${TABLE}")
endif()
string(REGEX REPLACE "[ \n]+" " " output "${output}")
if(NOT output MATCHES "${EXPECTED}")
  message(FATAL_ERROR "the generator refused ${TABLE} for another reason: ${output}")
endif()

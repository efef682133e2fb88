# Runs the layer check on the small tree of base/ with the files of CASE laid over it, and passes only when
# the check fails naming EXPECTED or, without EXPECTED, when it accepts the tree.
file(REMOVE_RECURSE ${WORK})
file(COPY ${TIES}/base/ DESTINATION ${WORK})
if(DEFINED CASE)
  # Each file of the case replaces the base's, whatever their times.
  file(GLOB_RECURSE case_files RELATIVE ${TIES}/${CASE} ${TIES}/${CASE}/*)
  foreach(case_file IN LISTS case_files)
    get_filename_component(case_dir ${WORK}/${case_file} DIRECTORY)
    file(MAKE_DIRECTORY ${case_dir})
    file(COPY_FILE ${TIES}/${CASE}/${case_file} ${WORK}/${case_file})
  endforeach()
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${WORK}/src/app "-DLAYERS=core|features/low|features/high" -P ${CHECK}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
string(REGEX REPLACE "[ \n]+" " " output "${output}")
if(NOT DEFINED EXPECTED)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the check refused a tree whose folders include only those below them: ${output}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "the check missed the tie of ${CASE}")
elseif(NOT output MATCHES "${EXPECTED}")
  message(FATAL_ERROR "the check refused ${CASE} for another reason: ${output}")
endif()

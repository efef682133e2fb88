# Runs the guide import bench on the guides it is given and checks how each run ends: a compressed guide
# is imported, and a guide the import refuses (not XML, a compression bomb) is reported as refused with
# status 1 instead of aborting the program or leaving it waiting.
#   cmake -DPROGRAM=<orvik-bench-epg-import> -DWORK_DIR=<folder> -P refusal_check.cmake
foreach(required PROGRAM WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "refusal_check: -D${required}=... is required")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/plain")

string(TIMESTAMP today "%Y%m%d" UTC)
file(WRITE "${WORK_DIR}/plain/guide.xml"
  "<?xml version=\"1.0\"?><tv><channel id=\"a\"><display-name>A</display-name></channel>"
  "<programme channel=\"a\" start=\"${today}120000 +0000\" stop=\"${today}130000 +0000\"><title>T</title></programme></tv>")
string(REPEAT " " 40000000 blanks)
file(WRITE "${WORK_DIR}/plain/bomb.xml" "<?xml version=\"1.0\"?><tv>${blanks}</tv>")
file(WRITE "${WORK_DIR}/not-a-guide.xml" "this is no guide\n")
foreach(name guide bomb)
  file(ARCHIVE_CREATE OUTPUT "${WORK_DIR}/${name}.xml.gz" PATHS "${WORK_DIR}/plain/${name}.xml" FORMAT raw COMPRESSION GZip)
endforeach()

function(expect_run guide status pattern)
  execute_process(COMMAND "${PROGRAM}" "${WORK_DIR}/${guide}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors
                  TIMEOUT 120)
  if(NOT result STREQUAL "${status}" OR NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "${guide}: ended with ${result} (${status} expected) and printed:\n${output}${errors}")
  endif()
endfunction()
expect_run(guide.xml.gz 0 "\nprogrammes=1 seconds=")
expect_run(not-a-guide.xml 1 "\nrefused=[^\n]+ seconds=")
expect_run(bomb.xml.gz 1 "\nrefused=[^\n]+ seconds=")

# The localisation generator refuses broken tables, so a missing text can never reach a build.
set(l10n_generator ${CMAKE_SOURCE_DIR}/cmake/l10n/generate_app_localizations.cmake)
set(l10n_bad_tables
  "missing_french|entry \"downloadQueued\" has no fr text"
  "missing_english|entry \"downloadQueued\" has no en text"
  "blank_french|entry \"downloadQueued\" has a blank fr text"
  "missing_plural_form|the en text must hold exactly the forms"
  "unknown_placeholder|uses the unknown placeholder {host}"
  "unused_placeholder|declares the placeholder {seconds} but neither text uses it"
  "repeated_key|the key \"downloadQueued\" appears twice"
  "entry_over_two_lines|line 2 is not one whole entry"
  "malformed_key|key \"DownloadQueued\" is not a lower-camel-case name")
foreach(case IN LISTS l10n_bad_tables)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 table)
  list(GET parts 1 expected)
  add_test(NAME l10n.generator_refuses_${table}
    COMMAND ${CMAKE_COMMAND}
      -DGENERATOR=${l10n_generator}
      -DTABLE=${CMAKE_CURRENT_SOURCE_DIR}/l10n/bad_tables/${table}.json
      -DOUTPUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/l10n_refused/${table}
      "-DEXPECTED=${expected}"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/l10n/expect_generator_failure.cmake)
endforeach()

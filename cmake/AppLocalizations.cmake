# Builds the C++ accessors of the French/English text table at build time. A table with a missing text
# stops the build.
set(ORVIK_L10N_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/l10n/generate_app_localizations.cmake)

# Adds to `target` the accessors generated from `table`; they are included as "l10n/<file>.h" from the
# folder `output_root`, which must be on the target's include path.
function(orvik_add_localizations target table output_root)
  set(output_dir ${output_root}/l10n)
  set(outputs
    ${output_dir}/app_localizations.h
    ${output_dir}/app_localizations.cpp
    ${output_dir}/app_text_table.h)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -DTABLE=${table} -DOUTPUT_DIR=${output_dir} -P ${ORVIK_L10N_GENERATOR}
    DEPENDS ${table} ${ORVIK_L10N_GENERATOR}
    COMMENT "Generating the localisation accessors"
    VERBATIM)
  target_sources(${target} PRIVATE ${outputs})
endfunction()

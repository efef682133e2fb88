# The layers of src/app: core/ knows nothing above it, and only the program (main.cpp and app/ itself)
# knows app/, where the start-up, the account sync and the composition of services live.
set(layer_check ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
add_test(NAME layers.core_includes_no_folder_above_it
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_SOURCE_DIR}/src/app/core "-DFORBIDDEN=features|shared|app" -P ${layer_check})
add_test(NAME layers.only_the_program_includes_app
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_SOURCE_DIR}/src/app "-DEXCEPT=^(app/|main\\.cpp$)" -DFORBIDDEN=app -P ${layer_check})

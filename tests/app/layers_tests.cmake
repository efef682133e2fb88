# The layers of src/app: core/ knows nothing above it, and only the program (main.cpp and app/ itself)
# knows app/, where the start-up, the account sync and the composition of services live.
set(layer_check ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
add_test(NAME layers.core_includes_no_folder_above_it
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_SOURCE_DIR}/src/app/core "-DFORBIDDEN=features|shared|app" -P ${layer_check})
add_test(NAME layers.only_the_program_includes_app
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_SOURCE_DIR}/src/app "-DEXCEPT=^(app/|main\\.cpp$)" -DFORBIDDEN=app -P ${layer_check})

# Every layer of src/app from the bottom; a folder includes only the layers below its own, so no two
# folders include each other, even round a circle.
set(app_layers
  "l10n"
  "core"
  "shared,domain"
  "features/auth,features/playlist"
  "features/onboarding,features/profile,features/tmdb"
  "features/categories,features/channels,features/epg,features/offline"
  "features/catalog_v2,features/media_tab"
  "features/history,features/search"
  "features/favorites,features/sources"
  "features/player"
  "features/downloads,features/trailers,features/tv"
  "features/movies,features/sports,features/tv_guide"
  "features/series,features/settings"
  "features/home"
  "app")
list(JOIN app_layers "|" app_layers_argument)
add_test(NAME layers.each_folder_includes_only_the_layers_below_it
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR}/src/app "-DLAYERS=${app_layers_argument}"
    -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerOrder.cmake)

# The check finds a tie in every form the compiler follows, and knows every folder of sources.
set(layer_ties ${CMAKE_CURRENT_SOURCE_DIR}/app/layer_ties)
set(layer_tie_cases
  "relative_path|core/net/socket.h: \\.\\./\\.\\./features/high/screen.h"
  "angle_brackets|core/net/socket.h: features/high/screen.h"
  "through_the_source_root|core/net/socket.h: app/features/high/screen.h"
  "beside_the_includer|features/low/model.h: \\.\\./high/screen.h"
  "moc_include_in_angle_brackets|features/low/model.h: features/high/screen.h"
  "folder_in_no_layer|in no layer: bridge"
  "file_at_the_root|core/net/socket.h: glue.h")
foreach(tie IN LISTS layer_tie_cases)
  string(REPLACE "|" ";" parts "${tie}")
  list(GET parts 0 case)
  list(GET parts 1 expected)
  add_test(NAME layers.check_finds_a_tie_${case}
    COMMAND ${CMAKE_COMMAND} -DTIES=${layer_ties} -DCASE=${case} "-DEXPECTED=${expected}"
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layer_ties/${case} -DCHECK=${CMAKE_SOURCE_DIR}/cmake/CheckLayerOrder.cmake
      -P ${layer_ties}/expect_layer_check.cmake)
endforeach()
add_test(NAME layers.check_accepts_includes_of_the_layers_below
  COMMAND ${CMAKE_COMMAND} -DTIES=${layer_ties} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layer_ties/sound
    -DCHECK=${CMAKE_SOURCE_DIR}/cmake/CheckLayerOrder.cmake -P ${layer_ties}/expect_layer_check.cmake)

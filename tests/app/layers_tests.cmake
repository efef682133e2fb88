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

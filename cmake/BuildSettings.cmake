# Build-time settings of the application. Defaults are placeholders of the valid form so that a default
# build starts; real values are passed with -D at release time and are never committed.
set(ORVIK_API_BASE_URL "https://api.orvik-player.invalid/api" CACHE STRING "Backend base URL, ending in /api")
set(ORVIK_API_KEY "orvik0000000000000000000000000000000000000000000000000000000000000000" CACHE STRING
    "Backend API key: the five-letter prefix then 64 lowercase hexadecimal digits")
set(ORVIK_TMDB_API_KEY "00000000000000000000000000000000" CACHE STRING "TMDB API key (32 hexadecimal digits)")
set(ORVIK_UPDATE_MANIFEST_URL "https://orvik-player.invalid/releases/manifest.json" CACHE STRING
    "Release manifest URL")
set(ORVIK_DEFAULT_USER_AGENT "OrvikPlayer/1.0" CACHE STRING "Default User-Agent of provider requests")
set(ORVIK_API_KEY_PREFIX "orvik" CACHE STRING "Fixed five-letter prefix of the backend API key")
set(ORVIK_APP_VERSION "${PROJECT_VERSION}" CACHE STRING "Version shown to the backend and the updater")
set(ORVIK_APP_BUILD "1" CACHE STRING "Build number joined to the version with +")

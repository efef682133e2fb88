# Build-time settings of the application. Defaults are placeholders of the valid form so that a default
# build starts; real values are passed with -D at release time and are never committed.
# The default backend is the development backend that scripts/run starts (tools/dev-backend); a release
# build passes the real https address.
set(ORVIK_API_BASE_URL "http://127.0.0.1:8787/api" CACHE STRING "Backend base URL, ending in /api")
# Build folders made before the development backend existed still hold the old placeholder.
if(ORVIK_API_BASE_URL STREQUAL "https://api.orvik-player.invalid/api")
  set(ORVIK_API_BASE_URL "http://127.0.0.1:8787/api" CACHE STRING "Backend base URL, ending in /api" FORCE)
endif()
set(ORVIK_API_KEY "orvik0000000000000000000000000000000000000000000000000000000000000000" CACHE STRING
    "Backend API key: the five-letter prefix then 64 lowercase hexadecimal digits")
set(ORVIK_TMDB_API_KEY "00000000000000000000000000000000" CACHE STRING "TMDB API key (32 hexadecimal digits)")
# The default TMDB addresses are the development backend's stand-in; a release build passes TMDB's own.
set(ORVIK_TMDB_API_BASE_URL "http://127.0.0.1:8787/tmdb/3" CACHE STRING "TMDB web API base URL, ending in /3")
set(ORVIK_TMDB_IMAGE_BASE_URL "http://127.0.0.1:8787/tmdb/img/t/p" CACHE STRING "TMDB image base URL, ending in /t/p")
# The trailer stream-manifest host: by default the development backend's stand-in; a release build passes the real one.
set(ORVIK_TRAILER_MANIFEST_BASE_URL "http://127.0.0.1:8787/trailers" CACHE STRING "Base URL of the trailer stream-manifest host")
set(ORVIK_UPDATE_MANIFEST_URL "https://orvik-player.invalid/releases/manifest.json" CACHE STRING
    "Release manifest URL")
set(ORVIK_WEBSITE_HOST "orvik-player.invalid" CACHE STRING "Host of the product web site (update fallback page)")
set(ORVIK_DEFAULT_USER_AGENT "OrvikPlayer/1.0" CACHE STRING "Default User-Agent of provider requests")
set(ORVIK_SKIP_SEGMENTS_BASE_URL "https://skip-segments.orvik-player.invalid" CACHE STRING
    "Base URL of the outside skip-segment service (intro, recap, credits)")
set(ORVIK_PROVIDER_LOGO_HOST "provider-logos.orvik-player.invalid" CACHE STRING
    "HTTPS host of the streaming-service logos of the detail pages")
set(ORVIK_API_KEY_PREFIX "orvik" CACHE STRING "Fixed five-letter prefix of the backend API key")
set(ORVIK_APP_VERSION "${PROJECT_VERSION}" CACHE STRING "Version shown to the backend and the updater")
set(ORVIK_APP_BUILD "1" CACHE STRING "Build number joined to the version with +")

# Feature flag overrides: empty means "not set", so the flag takes its remote or fixed value.
set(ORVIK_FLAG_API_CONNECT_TIMEOUT_MS "" CACHE STRING "Override of apiConnectTimeoutMs")
set(ORVIK_FLAG_PLAYER_CONNECT_TIMEOUT_MS "" CACHE STRING "Override of playerConnectTimeoutMs")
set(ORVIK_FLAG_PLAYER_BUFFER_MS "" CACHE STRING "Override of playerBufferMs")
set(ORVIK_FLAG_PLAYER_PIPELINE_ROLLOUT_PERCENT "" CACHE STRING "Override of playerPipelineRolloutPercent")
set(ORVIK_FLAG_PLAYER_FORCE_COMPATIBILITY_MODE "" CACHE STRING "Override of playerForceCompatibilityMode")
set(ORVIK_FLAG_CATALOG_V2_VOD_ENABLED "" CACHE STRING "Override of catalogV2VodEnabled")
set(ORVIK_FLAG_PLAYER_AFR_BLACKLIST_MODELS "" CACHE STRING "Override of playerAfrBlacklistModelsRaw")
set(ORVIK_REMOTE_CONFIG_ENABLED "true" CACHE STRING "Whether the remote-configuration bootstrap is attempted")
set(ORVIK_PERF_TRACE_FORCED OFF CACHE BOOL "Trace every run instead of one in a hundred")

# The about page: the source revision (a release build passes it; empty takes the git checkout's at each
# build, and "not provided" shows only outside a checkout), whether the sources were modified, and the
# product's web site. By default the site is the development
# backend's stand-in; a release build passes the real https address.
set(ORVIK_GIT_REVISION "" CACHE STRING "Source revision of the build")
set(ORVIK_GIT_DIRTY OFF CACHE BOOL "The build was made from modified sources")
set(ORVIK_WEBSITE_BASE_URL "http://127.0.0.1:8787/site" CACHE STRING "Base address of the product web site")
if(ORVIK_GIT_DIRTY)
  set(ORVIK_GIT_DIRTY_VALUE true)
else()
  set(ORVIK_GIT_DIRTY_VALUE false)
endif()

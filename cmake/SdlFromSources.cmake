# SDL2, SDL2_image, SDL2_ttf and SDL2_mixer for an Android build: the NDK has none of
# them, so they are built here from their release source folders, which the Gradle
# build passes in (docs/android.md lists the versions and where to unpack them). Each
# makes the same imported names as the desktop's find_package (SDL2::SDL2,
# SDL2_image::SDL2_image, ...), as shared libraries, which SDLActivity loads by name.
set(SKY_SDL2_SOURCE_DIR "" CACHE PATH "SDL2 2.26.5 source folder (Android builds)")
set(SKY_SDL2_IMAGE_SOURCE_DIR "" CACHE PATH "SDL2_image 2.6.3 source folder (Android builds)")
set(SKY_SDL2_TTF_SOURCE_DIR "" CACHE PATH "SDL2_ttf 2.20.1 source folder (Android builds)")
set(SKY_SDL2_MIXER_SOURCE_DIR "" CACHE PATH "SDL2_mixer 2.6.2 source folder (Android builds)")

set(sky_sdl_missing "")
foreach(part SDL2 SDL2_IMAGE SDL2_TTF SDL2_MIXER)
  if(NOT EXISTS "${SKY_${part}_SOURCE_DIR}/CMakeLists.txt")
    string(APPEND sky_sdl_missing " SKY_${part}_SOURCE_DIR=\"${SKY_${part}_SOURCE_DIR}\"")
  endif()
endforeach()
if(sky_sdl_missing)
  message(FATAL_ERROR "An Android build with SKY_WITH_SDL=ON builds SDL2 and its libraries from their "
                      "source folders, and these are not source folders:${sky_sdl_missing}. Unpack the "
                      "releases named in docs/android.md and set skymerge.sdl2 (and the others) in "
                      "android/gradle.properties, or build with -DSKY_WITH_SDL=OFF (no game, JNI only).")
endif()

set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${SKY_SDL2_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/third_party/SDL2" EXCLUDE_FROM_ALL)

# Pictures are PNG (stb_image, built in); sounds MP3 and WAV (minimp3, built in); text
# through FreeType from SDL2_ttf's own external/ folder. Nothing else is asked for.
set(BUILD_SHARED_LIBS ON)
set(SDL2IMAGE_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(format AVIF JXL TIF WEBP)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory("${SKY_SDL2_IMAGE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/third_party/SDL2_image" EXCLUDE_FROM_ALL)

set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory("${SKY_SDL2_TTF_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/third_party/SDL2_ttf" EXCLUDE_FROM_ALL)

set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_MINIMP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_MPG123 OFF CACHE BOOL "" FORCE)
foreach(format CMD FLAC MOD MIDI OPUS VORBIS WAVPACK)
  set(SDL2MIXER_${format} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory("${SKY_SDL2_MIXER_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/third_party/SDL2_mixer" EXCLUDE_FROM_ALL)
set(BUILD_SHARED_LIBS OFF)

foreach(target SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "${target} was not made by the SDL source folders given; docs/android.md names "
                        "the releases this build expects")
  endif()
endforeach()

# Copies the checked-in assets into the build's asset folder: run as
#   cmake -DSRC=<repo>/assets -DDST=<asset folder> -P CopyAssets.cmake
# Only the folders the game reads from are copied; anything else under assets/ (layout sources,
# for instance) is input to a generator, not an asset. file(COPY) keeps time stamps and skips
# files that are already up to date.
foreach(folder config res sound)
  if(IS_DIRECTORY "${SRC}/${folder}")
    file(COPY "${SRC}/${folder}" DESTINATION "${DST}")
  endif()
endforeach()

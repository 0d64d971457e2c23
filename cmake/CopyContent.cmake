# Copies the shipped content beside the program, all but the document sources, which
# the build turns into the documents themselves.
file(GLOB entries RELATIVE ${SRC} ${SRC}/*)
foreach(entry ${entries})
  if(entry STREQUAL "source")
    continue()
  endif()
  file(COPY ${SRC}/${entry} DESTINATION ${DST})
endforeach()

# The shipped documents as the build leaves them in the program folder.
kestrune_add_test(NAME tst_shippedcontent SOURCES content/tst_shippedcontent.cpp LIBS kplatform LABELS content)
target_compile_definitions(tst_shippedcontent PRIVATE
  KESTRUNE_PROGRAM_FOLDER="${KESTRUNE_PROGRAM_FOLDER}" KESTRUNE_CONTENT_SOURCE="${CMAKE_SOURCE_DIR}/content/source")
add_dependencies(tst_shippedcontent content_documents)

# Installing the program folder apart from the build, twice, beside a user's records.
kestrune_add_test(NAME tst_install SOURCES install/tst_install.cpp LABELS install TIMEOUT 120)
target_compile_definitions(tst_install PRIVATE
  KESTRUNE_CMAKE="${CMAKE_COMMAND}" KESTRUNE_BUILD_DIR="${CMAKE_BINARY_DIR}"
  KESTRUNE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(tst_install kestrune content content_documents)

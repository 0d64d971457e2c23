# The spelling stand-ins: hunspell as the word list and mythes as the thesaurus, behind
# small classes of our own. QtCore only, so the spelling logic and its tests need no
# widgets; a library of its own for that reason.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
pkg_check_modules(MYTHES REQUIRED IMPORTED_TARGET mythes)
add_library(kplatformspell STATIC
  spelling/WordDictionary.cpp spelling/WordDictionary.h
  spelling/Thesaurus.cpp spelling/Thesaurus.h
)
target_include_directories(kplatformspell PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(kplatformspell PUBLIC Qt6::Core PRIVATE PkgConfig::HUNSPELL PkgConfig::MYTHES)

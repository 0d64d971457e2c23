# The shipped documents as the build leaves them in the program folder.
kestrune_add_test(NAME tst_shippedcontent SOURCES content/tst_shippedcontent.cpp LIBS kplatform kstandards LABELS content)
target_compile_definitions(tst_shippedcontent PRIVATE
  KESTRUNE_PROGRAM_FOLDER="${KESTRUNE_PROGRAM_FOLDER}" KESTRUNE_CONTENT_SOURCE="${CMAKE_SOURCE_DIR}/content/source")
add_dependencies(tst_shippedcontent content_documents)

# The Security Rule's own text and matrix, and every quotation of it in the sources.
kestrune_add_test(NAME tst_ruletext SOURCES content/tst_ruletext.cpp LIBS kplatform kstandards LABELS content)
target_compile_definitions(tst_ruletext PRIVATE
  KESTRUNE_PROGRAM_FOLDER="${KESTRUNE_PROGRAM_FOLDER}" KESTRUNE_CONTENT_SOURCE="${CMAKE_SOURCE_DIR}/content/source")
add_dependencies(tst_ruletext content_documents)

# The build of the shipped documents from their sources, on fixtures of its own.
kestrune_add_test(NAME tst_contentbuild SOURCES content/tst_contentbuild.cpp LIBS kcontentgen LABELS content)
target_compile_definitions(tst_contentbuild PRIVATE KESTRUNE_CONTENTGEN="$<TARGET_FILE:contentgen>")
add_dependencies(tst_contentbuild contentgen)

# The reader's 25 sections: our account of the preamble, the rule, and the composed sections;
# and no source quotes anything but the rule.
kestrune_add_test(NAME tst_rulesections SOURCES content/tst_rulesections.cpp LIBS kplatform LABELS content)
target_compile_definitions(tst_rulesections PRIVATE
  KESTRUNE_PROGRAM_FOLDER="${KESTRUNE_PROGRAM_FOLDER}" KESTRUNE_CONTENT_SOURCE="${CMAKE_SOURCE_DIR}/content/source")
add_dependencies(tst_rulesections content_documents)
# The documents of the Miscellaneous, Omnibus Rule and HITECH screens.
kestrune_add_test(NAME tst_infocontent SOURCES content/tst_infocontent.cpp LIBS kplatform kcontentgen LABELS content)
target_compile_definitions(tst_infocontent PRIVATE
  KESTRUNE_PROGRAM_FOLDER="${KESTRUNE_PROGRAM_FOLDER}" KESTRUNE_CONTENT_SOURCE="${CMAKE_SOURCE_DIR}/content/source")
add_dependencies(tst_infocontent content_documents)

# The Information Advisor's nine document topics.
kestrune_add_test(NAME tst_advisortopics SOURCES content/tst_advisortopics.cpp LIBS kplatform LABELS content)
target_compile_definitions(tst_advisortopics PRIVATE
  KESTRUNE_PROGRAM_FOLDER="${KESTRUNE_PROGRAM_FOLDER}" KESTRUNE_CONTENT_SOURCE="${CMAKE_SOURCE_DIR}/content/source")
add_dependencies(tst_advisortopics content_documents)

# The risk-analysis pages, the blank worksheet and the two worked samples.
kestrune_add_test(NAME tst_riskworksheets SOURCES content/tst_riskworksheets.cpp LIBS kplatform LABELS content)
target_compile_definitions(tst_riskworksheets PRIVATE
  KESTRUNE_PROGRAM_FOLDER="${KESTRUNE_PROGRAM_FOLDER}" KESTRUNE_CONTENT_SOURCE="${CMAKE_SOURCE_DIR}/content/source")
add_dependencies(tst_riskworksheets content_documents)

# The grid wallpapers as the build copies them into the program folder.
kestrune_add_test(NAME tst_wallpapers SOURCES content/tst_wallpapers.cpp LIBS kplatform LABELS content)
target_compile_definitions(tst_wallpapers PRIVATE KESTRUNE_PROGRAM_FOLDER="${KESTRUNE_PROGRAM_FOLDER}")
add_dependencies(tst_wallpapers content)

# The help pages as the build copies them: each topic opens its own page, and their links hold.
kestrune_add_test(NAME tst_helppages SOURCES content/tst_helppages.cpp LIBS kplatform LABELS content TIMEOUT 60)
target_compile_definitions(tst_helppages PRIVATE KESTRUNE_PROGRAM_FOLDER="${KESTRUNE_PROGRAM_FOLDER}")
add_dependencies(tst_helppages content)

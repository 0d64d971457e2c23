# The twips and colour helpers are logic: their test links no widgets.
kestrune_add_test(NAME tst_twips SOURCES platform/threed/tst_twips.cpp LIBS kcommon LABELS threed)
kestrune_add_test(NAME tst_threed SOURCES platform/threed/tst_threed.cpp LIBS kplatform LABELS threed)
kestrune_add_test(NAME tst_elasticrescaler SOURCES platform/threed/tst_elasticrescaler.cpp LIBS kplatform LABELS threed)
kestrune_add_test(NAME tst_fontsubstitutions SOURCES platform/threed/tst_fontsubstitutions.cpp LIBS kplatform LABELS threed)

# The spell checker, its custom dictionary and auto-correct list, and the rules of the
# editing aids. They link no widgets.
kestrune_add_test(NAME tst_spellchecker SOURCES spelling/tst_spellchecker.cpp LIBS kspelling LABELS spelling)
# The correction dialog and the thesaurus window.
kestrune_add_test(NAME tst_spellingdialogs SOURCES spelling/tst_spellingdialogs.cpp LIBS kspellingui LABELS spelling)

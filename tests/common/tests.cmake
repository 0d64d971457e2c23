# Logic tests of the common layer: they link no widgets.
kestrune_add_test(NAME tst_win1252 SOURCES common/tst_win1252.cpp LIBS kcommon LABELS common)
kestrune_add_test(NAME tst_recordfile SOURCES common/tst_recordfile.cpp LIBS kcommon LABELS common)
kestrune_add_test(NAME tst_quotedlist SOURCES common/tst_quotedlist.cpp LIBS kcommon LABELS common)
kestrune_add_test(NAME tst_programfolder SOURCES common/tst_programfolder.cpp LIBS kcommon LABELS common)
kestrune_add_test(NAME tst_safewrite SOURCES common/tst_safewrite.cpp LIBS kcommon LABELS common)
kestrune_add_test(NAME tst_settings SOURCES common/tst_settings.cpp LIBS kcommon LABELS common)
kestrune_add_test(NAME tst_helpers SOURCES common/tst_helpers.cpp LIBS kcommon LABELS common)
kestrune_add_test(NAME tst_readerfuzz SOURCES common/tst_readerfuzz.cpp LIBS kcommon LABELS common)
kestrune_add_test(NAME tst_testsupport SOURCES common/tst_testsupport.cpp LIBS kcommon LABELS common)
kestrune_add_test(NAME tst_programfolderlock SOURCES common/tst_programfolderlock.cpp LIBS kcommon LABELS common)
kestrune_add_test(NAME tst_systemname SOURCES common/tst_systemname.cpp LIBS kcommon LABELS common)
# The one language of the program's dates, under every language Qt knows, and the reader
# of dates written under any of them.
kestrune_add_test(NAME tst_datelanguage SOURCES common/tst_datelanguage.cpp LIBS kcommon LABELS dates)
# Choosing the date language and writing the first date cost the start nothing: a process
# of its own, since what it measures is gathered once per process.
kestrune_add_test(NAME tst_datesatstart SOURCES common/tst_datesatstart.cpp LIBS kcommon LABELS dates)

# Logic tests of the project timeline: its date text, its file, its history and its grid
# rules. They link no widgets.
kestrune_add_test(NAME tst_timelinedates SOURCES timeline/tst_timelinedates.cpp LIBS ktimeline LABELS timeline)
kestrune_add_test(NAME tst_todohistory SOURCES timeline/tst_todohistory.cpp LIBS ktimeline LABELS timeline)
kestrune_add_test(NAME tst_timelinerules SOURCES timeline/tst_timelinerules.cpp LIBS ktimeline LABELS timeline)
# The to-do report drawn into a print document and read back from PDF.
kestrune_add_test(NAME tst_timelinereport SOURCES timeline/tst_timelinereport.cpp LIBS ktimelinereport LABELS timeline TIMEOUT 60)
# The spell check of the to-do items with the correction dialog scripted.
kestrune_add_test(NAME tst_timelinespell SOURCES timeline/tst_timelinespell.cpp LIBS ktimelinespell LABELS timeline spelling)

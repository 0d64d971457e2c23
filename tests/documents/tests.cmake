# The documents layer without a window: titles, templates, stored-document lists,
# incident reports and archive copies.
kestrune_add_test(NAME tst_worksheetlogic SOURCES documents/tst_worksheetlogic.cpp LIBS kdocuments
                  LABELS documents)
kestrune_add_test(NAME tst_incidentlogic SOURCES documents/tst_incidentlogic.cpp LIBS kdocuments
                  LABELS documents)
kestrune_add_test(NAME tst_boxdocuments SOURCES documents/tst_boxdocuments.cpp LIBS kdocuments
                  LABELS documents)
# Archive names and their list under the desktop's languages, the test set by each row
# and the one LANG gives a copy of the test started under it.
kestrune_add_test(NAME tst_archivelanguages SOURCES documents/tst_archivelanguages.cpp LIBS kdocuments
                  LABELS documents)

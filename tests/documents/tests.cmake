# The documents layer without a window: titles, templates, stored-document lists,
# incident reports and archive copies.
kestrune_add_test(NAME tst_worksheetlogic SOURCES documents/tst_worksheetlogic.cpp LIBS kdocuments
                  LABELS documents)
kestrune_add_test(NAME tst_incidentlogic SOURCES documents/tst_incidentlogic.cpp LIBS kdocuments
                  LABELS documents)
kestrune_add_test(NAME tst_boxdocuments SOURCES documents/tst_boxdocuments.cpp LIBS kdocuments
                  LABELS documents)

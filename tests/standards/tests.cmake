# Logic tests of the standards layer: SpecTable and the status file. They
# link no widgets.
kestrune_add_test(NAME tst_spectable SOURCES standards/tst_spectable.cpp LIBS kstandards LABELS standards)
kestrune_add_test(NAME tst_compliancestatus SOURCES standards/tst_compliancestatus.cpp LIBS kstandards
                  LABELS standards)
# The three reference views of every entry and the rule their builders share.
kestrune_add_test(NAME tst_referencetexts SOURCES standards/tst_referencetexts.cpp LIBS kstandards
                  LABELS standards)

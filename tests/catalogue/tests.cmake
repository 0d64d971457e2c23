# The catalogue's logic: its files byte for byte, the rules of its entries, the fitting rule
# (these link no widgets) and the printed pages (on the preview's document).
include_guard(GLOBAL)

kestrune_add_test(NAME tst_cataloguefiles SOURCES catalogue/tst_cataloguefiles.cpp
                  LIBS kcataloguelogic LABELS catalogue TIMEOUT 60)
kestrune_add_test(NAME tst_fitpicture SOURCES catalogue/tst_fitpicture.cpp
                  LIBS kcataloguelogic LABELS catalogue TIMEOUT 60)
kestrune_add_test(NAME tst_cataloguepages SOURCES catalogue/tst_cataloguepages.cpp
                  LIBS kcatalogue LABELS catalogue printing TIMEOUT 60)

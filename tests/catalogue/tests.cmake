# The catalogue's logic: its files byte for byte and the rules of its entries. They link
# no widgets.
include_guard(GLOBAL)

kestrune_add_test(NAME tst_cataloguefiles SOURCES catalogue/tst_cataloguefiles.cpp
                  LIBS kcataloguelogic LABELS catalogue TIMEOUT 60)
kestrune_add_test(NAME tst_fitpicture SOURCES catalogue/tst_fitpicture.cpp
                  LIBS kcataloguelogic LABELS catalogue TIMEOUT 60)

# The grid stand-in.
kestrune_add_test(NAME tst_flexgrid SOURCES platform/grid/tst_flexgrid.cpp LIBS kplatform LABELS grid workarea)

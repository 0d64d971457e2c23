# The month calendar a date is picked from.
kestrune_add_test(NAME tst_monthview SOURCES platform/commoncontrols/tst_monthview.cpp
  LIBS kplatform LABELS platform TIMEOUT 60)

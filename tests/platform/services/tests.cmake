# The real seam services that can run headless.
kestrune_add_test(NAME tst_fontcolordialog SOURCES platform/services/tst_fontcolordialog.cpp
  LIBS kplatform LABELS services TIMEOUT 60)

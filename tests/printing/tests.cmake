# The print options panel that every printing screen carries, with a fake printer.
include_guard(GLOBAL)

kestrune_add_test(NAME tst_printoptionspanel
  SOURCES printing/tst_printoptionspanel.cpp platform/printing/FakePrintService.h
  LIBS kprinting LABELS printpanel TIMEOUT 120)
# The standards status report drawn into a print document, without a window.
kestrune_add_test(NAME tst_standardsreport
  SOURCES printing/tst_standardsreport.cpp
  LIBS kprintreports kstandards LABELS printing TIMEOUT 60)
# A specification's printed page and the print-all run, without a window.
kestrune_add_test(NAME tst_specpage
  SOURCES printing/tst_specpage.cpp
  LIBS kprintreports LABELS printing TIMEOUT 60)

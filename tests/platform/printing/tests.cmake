# The print preview stand-in: the document of pages, its PDF read back, and the preview
# widget with a fake printer.
include_guard(GLOBAL)

kestrune_add_test(NAME tst_printdocument
  SOURCES platform/printing/tst_printdocument.cpp platform/printing/PrintTestSupport.h
  LIBS kplatform LABELS printing TIMEOUT 60)
kestrune_add_test(NAME tst_printpdf
  SOURCES platform/printing/tst_printpdf.cpp platform/printing/PrintTestSupport.h
  LIBS kplatform LABELS printing TIMEOUT 60)
kestrune_add_test(NAME tst_printpreview
  SOURCES platform/printing/tst_printpreview.cpp platform/printing/PrintTestSupport.h
          platform/printing/FakePrintService.h
  LIBS kplatform LABELS printing TIMEOUT 60)
kestrune_add_test(NAME tst_systemprintservice
  SOURCES platform/printing/tst_systemprintservice.cpp
  LIBS kplatform LABELS printing TIMEOUT 60)

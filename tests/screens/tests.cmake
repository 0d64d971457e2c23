# The information screens and the catalogue screen on their own, with a stand-in for the
# Action Area's side of the hand-over.
set(KESTRUNE_SCREENS_SUPPORT screens/FakeNavigation.h)
kestrune_add_test(NAME tst_infoscreens
  SOURCES screens/tst_infoscreens.cpp ${KESTRUNE_SCREENS_SUPPORT} LIBS kinfoscreens LABELS workarea screens TIMEOUT 60)
kestrune_add_test(NAME tst_photoview
  SOURCES screens/tst_photoview.cpp screens/CatalogueRun.h ${KESTRUNE_SCREENS_SUPPORT} LIBS kcatalogue LABELS workarea screens TIMEOUT 60)
kestrune_add_test(NAME tst_photoview_entries
  SOURCES screens/tst_photoview_entries.cpp screens/CatalogueRun.h ${KESTRUNE_SCREENS_SUPPORT}
  LIBS kcatalogue LABELS screens catalogue TIMEOUT 120)
kestrune_add_test(NAME tst_photoview_pictures
  SOURCES screens/tst_photoview_pictures.cpp screens/CatalogueRun.h ${KESTRUNE_SCREENS_SUPPORT}
  LIBS kcatalogue LABELS screens catalogue TIMEOUT 120)
kestrune_add_test(NAME tst_photoview_printing
  SOURCES screens/tst_photoview_printing.cpp screens/CatalogueRun.h ${KESTRUNE_SCREENS_SUPPORT}
          platform/printing/FakePrintService.h platform/printing/PrintTestSupport.h
  LIBS kcatalogue LABELS screens catalogue printpanel TIMEOUT 120)
# The Security Rule reader: its sections and frame, then its tools (search, font
# display, copy and printing).
set(KESTRUNE_RULEREADER_SUPPORT screens/RuleReaderRun.h platform/printing/FakePrintService.h)
kestrune_add_test(NAME tst_rulereader
  SOURCES screens/tst_rulereader.cpp ${KESTRUNE_SCREENS_SUPPORT} ${KESTRUNE_RULEREADER_SUPPORT}
  LIBS kinfoscreens LABELS workarea screens TIMEOUT 60)
kestrune_add_test(NAME tst_rulereadertools
  SOURCES screens/tst_rulereadertools.cpp ${KESTRUNE_SCREENS_SUPPORT} ${KESTRUNE_RULEREADER_SUPPORT}
  platform/printing/PrintTestSupport.h
  LIBS kinfoscreens LABELS workarea screens TIMEOUT 60)
# The Information Advisor's topics and links, and the Miscellaneous, Omnibus Rule and HITECH
# screens' topics, web links, printing and copying, over fixture documents.
set(KESTRUNE_INFOSCREENS_SUPPORT screens/InfoScreenRun.h ${KESTRUNE_SCREENS_SUPPORT})
kestrune_add_test(NAME tst_infoadvisor
  SOURCES screens/tst_infoadvisor.cpp ${KESTRUNE_INFOSCREENS_SUPPORT} LIBS kinfoscreens LABELS workarea screens TIMEOUT 60)
kestrune_add_test(NAME tst_miscscreen
  SOURCES screens/tst_miscscreen.cpp ${KESTRUNE_INFOSCREENS_SUPPORT} LIBS kinfoscreens LABELS workarea screens TIMEOUT 60)
kestrune_add_test(NAME tst_miscprinting
  SOURCES screens/tst_miscprinting.cpp ${KESTRUNE_INFOSCREENS_SUPPORT} platform/printing/FakePrintService.h
  LIBS kinfoscreens LABELS workarea screens TIMEOUT 60)
kestrune_add_test(NAME tst_rulescreens
  SOURCES screens/tst_rulescreens.cpp ${KESTRUNE_INFOSCREENS_SUPPORT} LIBS kinfoscreens LABELS workarea screens TIMEOUT 60)
# The print options panel's title beside the preview and under the enlarged one, on the
# Miscellaneous screen and the Security Rule reader, at both display sizes.
kestrune_add_test(NAME tst_printpaneltitle
  SOURCES screens/tst_printpaneltitle.cpp ${KESTRUNE_INFOSCREENS_SUPPORT} ${KESTRUNE_RULEREADER_SUPPORT}
  LIBS kinfoscreens LABELS screens printpanel TIMEOUT 60)

# What the main screens share: held painting and pictures read by their own format.
kestrune_add_test(NAME tst_screensupport SOURCES platform/screens/tst_screensupport.cpp
  LIBS kplatform LABELS platform TIMEOUT 60)
kestrune_add_test(NAME tst_programstyle SOURCES platform/screens/tst_programstyle.cpp
  LIBS kplatform LABELS platform TIMEOUT 60)
kestrune_add_test(NAME tst_programlook SOURCES platform/screens/tst_programlook.cpp
  LIBS kplatform LABELS platform TIMEOUT 60)

# The picture loader and the image control.
include_guard(GLOBAL)

kestrune_add_test(NAME tst_pictures SOURCES platform/pictures/tst_pictures.cpp
                  LIBS kplatform LABELS pictures TIMEOUT 60)

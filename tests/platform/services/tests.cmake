# The real seam services that can run headless.
kestrune_add_test(NAME tst_fontcolordialog SOURCES platform/services/tst_fontcolordialog.cpp
  LIBS kplatform LABELS services TIMEOUT 60)
# The message boxes of the running program: Esc and the close box by the buttons a box has.
kestrune_add_test(NAME tst_messageboxprompts SOURCES platform/services/tst_messageboxprompts.cpp
  LIBS kplatform LABELS services TIMEOUT 60)

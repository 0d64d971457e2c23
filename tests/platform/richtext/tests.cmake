# The rich-text codec (reader, writer, damaged input) and the document box.
include_guard(GLOBAL)
set(KESTRUNE_RICHTEXT_TEST_SUPPORT platform/richtext/RichTextTestSupport.h)

kestrune_add_test(NAME tst_rtfreader
  SOURCES platform/richtext/tst_rtfreader.cpp ${KESTRUNE_RICHTEXT_TEST_SUPPORT}
  LIBS kplatform LABELS rtfcodec TIMEOUT 60)
kestrune_add_test(NAME tst_rtfwriter
  SOURCES platform/richtext/tst_rtfwriter.cpp ${KESTRUNE_RICHTEXT_TEST_SUPPORT}
  LIBS kplatform LABELS rtfcodec TIMEOUT 60)
kestrune_add_test(NAME tst_rtfbadinput
  SOURCES platform/richtext/tst_rtfbadinput.cpp ${KESTRUNE_RICHTEXT_TEST_SUPPORT}
  LIBS kplatform LABELS rtfcodec TIMEOUT 120)
kestrune_add_test(NAME tst_richtextbox
  SOURCES platform/richtext/tst_richtextbox.cpp ${KESTRUNE_RICHTEXT_TEST_SUPPORT}
  LIBS kplatform LABELS richtextbox TIMEOUT 60)
kestrune_add_test(NAME tst_richtextboxload
  SOURCES platform/richtext/tst_richtextboxload.cpp ${KESTRUNE_RICHTEXT_TEST_SUPPORT}
  LIBS kplatform LABELS richtextbox TIMEOUT 60)

# The same pixels on every desktop: the program started under other desktops' set-ups.
kestrune_add_test(NAME tst_desktoplook SOURCES app/look/tst_desktoplook.cpp LIBS kapp LABELS look XVFB TIMEOUT 600)
add_dependencies(tst_desktoplook content content_documents)

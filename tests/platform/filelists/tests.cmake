# The drive, folder and file lists.
kestrune_add_test(NAME tst_filelistbox SOURCES platform/filelists/tst_filelistbox.cpp LIBS kplatform LABELS filelists)
kestrune_add_test(NAME tst_dirlistbox SOURCES platform/filelists/tst_dirlistbox.cpp LIBS kplatform LABELS filelists)
kestrune_add_test(NAME tst_drivelistbox SOURCES platform/filelists/tst_drivelistbox.cpp LIBS kplatform LABELS filelists)

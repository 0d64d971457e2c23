# Backup and restore: the disk seam and the runs link no widgets; the dialog does.
kestrune_add_test(NAME tst_backupdisk SOURCES backup/tst_backupdisk.cpp LIBS backuptestsupport LABELS backup)
kestrune_add_test(NAME tst_backup1 SOURCES backup/tst_backup1.cpp LIBS kbackup backuptestsupport LABELS backup)
kestrune_add_test(NAME tst_userfilesbackup SOURCES backup/tst_userfilesbackup.cpp LIBS backuptestsupport
                  LABELS backup)
kestrune_add_test(NAME tst_userfilesrestore SOURCES backup/tst_userfilesrestore.cpp LIBS backuptestsupport
                  LABELS backup)
kestrune_add_test(NAME tst_catalogueseries SOURCES backup/tst_catalogueseries.cpp LIBS backuptestsupport
                  LABELS backup)
kestrune_add_test(NAME tst_backupmanifest SOURCES backup/tst_backupmanifest.cpp backup/BackupFixtures.h
                  LIBS backuptestsupport LABELS backup)
kestrune_add_test(NAME tst_restorejournal SOURCES backup/tst_restorejournal.cpp backup/BackupFixtures.h
                  LIBS backuptestsupport LABELS backup)
kestrune_add_test(NAME tst_stagingcopies SOURCES backup/tst_stagingcopies.cpp LIBS kbackuplogic LABELS backup)

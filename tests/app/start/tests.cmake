# The start screen, the splash screen and the about box.
kestrune_add_test(NAME tst_startfrm SOURCES app/start/tst_startfrm.cpp app/start/StartTestSupport.h
  LIBS kapp LABELS start)
kestrune_add_test(NAME tst_startoptions SOURCES app/start/tst_startoptions.cpp app/start/StartTestSupport.h
  LIBS kapp LABELS start)
kestrune_add_test(NAME tst_splash1 SOURCES app/start/tst_splash1.cpp LIBS kapp LABELS start)
kestrune_add_test(NAME tst_about1 SOURCES app/start/tst_about1.cpp LIBS kapp LABELS start)
kestrune_add_test(NAME tst_secondstart SOURCES app/start/tst_secondstart.cpp app/start/StartTestSupport.h
  backup/BackupFixtures.h LIBS kapp backuptestsupport LABELS start backup)
kestrune_add_test(NAME tst_startbarescreen SOURCES app/start/tst_startbarescreen.cpp app/start/StartTestSupport.h
  LIBS kapp LABELS start XVFB)

# Every screen a user reaches: spoken names, the Tab key's reach and nothing cut off.
kestrune_add_test(NAME tst_screenaudit
  SOURCES app/audit/tst_screenaudit.cpp app/audit/ScreenAudit.h app/start/StartTestSupport.h
  app/workarea/WorkAreaRun.h app/workarea/TimelineRun.h LIBS kapp LABELS audit TIMEOUT 300)

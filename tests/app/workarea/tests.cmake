# The Action Area's frame: its load, layouts, activation and the hand-overs between the
# main screens.
set(KESTRUNE_WORKAREA_SUPPORT app/workarea/WorkAreaRun.h)
kestrune_add_test(NAME tst_workarea_load
  SOURCES app/workarea/tst_workarea_load.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 60)
kestrune_add_test(NAME tst_workarea_activation
  SOURCES app/workarea/tst_workarea_activation.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 60)
kestrune_add_test(NAME tst_workarea_navigation
  SOURCES app/workarea/tst_workarea_navigation.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# The area toolbar: the switch between the work areas and the entry of each area.
kestrune_add_test(NAME tst_workarea_areas
  SOURCES app/workarea/tst_workarea_areas.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
kestrune_add_test(NAME tst_workarea_entries
  SOURCES app/workarea/tst_workarea_entries.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 60)
# The specification rows, selecting an entry, the status box and the standards matrix.
kestrune_add_test(NAME tst_workarea_standards
  SOURCES app/workarea/tst_workarea_standards.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# The document box, the documents of an entry, the samples, saving and the save prompt.
kestrune_add_test(NAME tst_workarea_documents
  SOURCES app/workarea/tst_workarea_documents.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# The print options panel opened from the Action Area and a document printed.
kestrune_add_test(NAME tst_workarea_printing
  SOURCES app/workarea/tst_workarea_printing.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# Whole-window sizes and fixed borders, with the start screen as main() puts them together.
kestrune_add_test(NAME tst_workarea_window
  SOURCES app/workarea/tst_workarea_window.cpp app/start/StartTestSupport.h LIBS kapp LABELS workarea TIMEOUT 60)
# The three reference views: their options, the hidden buffers and the shipped files.
kestrune_add_test(NAME tst_workarea_references
  SOURCES app/workarea/tst_workarea_references.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
target_compile_definitions(tst_workarea_references PRIVATE KESTRUNE_PROGRAM_FOLDER="${KESTRUNE_PROGRAM_FOLDER}")
add_dependencies(tst_workarea_references content_documents)
# A full disk, planted links, devices and giant files in the Action Area's documents and lists.
kestrune_add_test(NAME tst_workarea_datasafety
  SOURCES app/workarea/tst_workarea_datasafety.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# The worksheets and other documents: their buttons, titles, statuses and templates.
kestrune_add_test(NAME tst_workarea_worksheets
  SOURCES app/workarea/tst_workarea_worksheets.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# The incident reports, the archive copies and the archive viewer.
kestrune_add_test(NAME tst_workarea_incidents
  SOURCES app/workarea/tst_workarea_incidents.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# The incident picker over a report on show: picks, typed titles and the greyed commands.
kestrune_add_test(NAME tst_workarea_reportpicker
  SOURCES app/workarea/tst_workarea_reportpicker.cpp app/workarea/TimelineRun.h ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# The project timeline: its grid, file and commands; its entry row, history and dates.
set(KESTRUNE_TIMELINE_SUPPORT app/workarea/WorkAreaRun.h app/workarea/TimelineRun.h)
kestrune_add_test(NAME tst_workarea_timeline
  SOURCES app/workarea/tst_workarea_timeline.cpp ${KESTRUNE_TIMELINE_SUPPORT} LIBS kapp LABELS workarea timeline TIMEOUT 120)
kestrune_add_test(NAME tst_workarea_timelineentry
  SOURCES app/workarea/tst_workarea_timelineentry.cpp ${KESTRUNE_TIMELINE_SUPPORT} LIBS kapp LABELS workarea timeline TIMEOUT 120)
# The timeline's spreadsheet export, read back by LibreOffice Calc where it is installed.
kestrune_add_test(NAME tst_workarea_export
  SOURCES app/workarea/tst_workarea_export.cpp ${KESTRUNE_TIMELINE_SUPPORT} LIBS kapp LABELS workarea timeline TIMEOUT 300)
# The standards status report opened from the standards matrix.
kestrune_add_test(NAME tst_workarea_statusreport
  SOURCES app/workarea/tst_workarea_statusreport.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# Spell check, auto-correct and the editing aids of the document box.
kestrune_add_test(NAME tst_workarea_spelling
  SOURCES app/workarea/tst_workarea_spelling.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# The spell check of the timeline's items, the correction dialog scripted.
kestrune_add_test(NAME tst_workarea_timelinespell
  SOURCES app/workarea/tst_workarea_timelinespell.cpp ${KESTRUNE_TIMELINE_SUPPORT} LIBS kapp LABELS workarea timeline spelling TIMEOUT 120)
# The to-do report on the print options panel, with a fake printer.
kestrune_add_test(NAME tst_workarea_todoreport
  SOURCES app/workarea/tst_workarea_todoreport.cpp ${KESTRUNE_TIMELINE_SUPPORT} LIBS kapp LABELS workarea timeline TIMEOUT 120)
# The print options panel as drawn: the options frame of the printout on show, clicked
# where it stands, and the title beside an enlarged preview, at both display sizes.
kestrune_add_test(NAME tst_workarea_printpanel
  SOURCES app/workarea/tst_workarea_printpanel.cpp ${KESTRUNE_TIMELINE_SUPPORT} LIBS kapp LABELS workarea printpanel TIMEOUT 120)
# An entry's printed page and the print-all runs of the Options menu.
kestrune_add_test(NAME tst_workarea_specpage
  SOURCES app/workarea/tst_workarea_specpage.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# The grid background selector and the grid text colour.
kestrune_add_test(NAME tst_workarea_menus
  SOURCES app/workarea/tst_workarea_menus.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 60)
# The rules of the keys and the menu openings, without a window.
kestrune_add_test(NAME tst_actionareacommands
  SOURCES app/workarea/tst_actionareacommands.cpp LIBS kappcommands LABELS workarea TIMEOUT 60)
# The keys, the menus as laid out and as they open, help and web items, the right button.
kestrune_add_test(NAME tst_workarea_keys
  SOURCES app/workarea/tst_workarea_keys.cpp ${KESTRUNE_TIMELINE_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# The restore item over typing not yet saved, a document's and a timeline row's.
kestrune_add_test(NAME tst_workarea_restore
  SOURCES app/workarea/tst_workarea_restore.cpp ${KESTRUNE_TIMELINE_SUPPORT} LIBS kapp LABELS workarea timeline TIMEOUT 120)
# The Action Area as drawn at both display sizes: controls clear of each other and whole.
kestrune_add_test(NAME tst_workarea_layout
  SOURCES app/workarea/tst_workarea_layout.cpp ${KESTRUNE_WORKAREA_SUPPORT} LIBS kapp LABELS workarea TIMEOUT 120)
# Typing not yet saved on the ways out of a document: a save refused on the way back from
# the About box, and a timeline cell still being typed in.
kestrune_add_test(NAME tst_workarea_unsavedtyping
  SOURCES app/workarea/tst_workarea_unsavedtyping.cpp ${KESTRUNE_TIMELINE_SUPPORT} LIBS kapp LABELS workarea timeline TIMEOUT 180)

# Stand-ins for the Windows common controls the screens use.
list(APPEND KPLATFORM_SOURCES
  commoncontrols/MonthView.cpp commoncontrols/MonthView.h
  commoncontrols/UpDown.cpp commoncontrols/UpDown.h
)

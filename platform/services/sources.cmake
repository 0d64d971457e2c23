list(APPEND KPLATFORM_SOURCES
  services/MessageBoxPrompts.cpp services/MessageBoxPrompts.h
  services/DialogChoosers.cpp services/DialogChoosers.h
  services/FontColorDialog.cpp services/FontColorDialog.h
  services/SystemServices.cpp services/SystemServices.h
  services/HelpWindow.cpp services/HelpWindow.h
)

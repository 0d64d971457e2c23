# What every main screen shares: placement by display mode, the screen tab bar,
# letting pending window events run, a window's preview of its keys and Esc on an open
# popup.
list(APPEND KPLATFORM_SOURCES
  screens/ScreenSupport.cpp screens/ScreenSupport.h
  screens/PaintHold.cpp screens/PaintHold.h
  screens/PictureFile.cpp screens/PictureFile.h
  screens/ProgramStyle.cpp screens/ProgramStyle.h
  screens/ProgramLook.cpp screens/ProgramLook.h
  screens/KeyPreview.cpp screens/KeyPreview.h
  screens/PopupEscape.cpp screens/PopupEscape.h
)

# The grid stand-in: one grid widget on QTableWidget.
list(APPEND KPLATFORM_SOURCES
  grid/VSFlexGrid.cpp grid/VSFlexGrid.h
)

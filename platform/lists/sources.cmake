# The sorted list box.
list(APPEND KPLATFORM_SOURCES
  lists/SortedListBox.cpp lists/SortedListBox.h
)

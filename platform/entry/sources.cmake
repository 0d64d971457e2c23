# Entry fields of the list files: the guard on what is typed or pasted, and the combo
# box whose list drops down under an entry box.
list(APPEND KPLATFORM_SOURCES
  entry/ListFieldGuard.cpp entry/ListFieldGuard.h
  entry/DropDownCombo.cpp entry/DropDownCombo.h
)

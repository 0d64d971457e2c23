# The drive, folder and file lists, and the real volume service behind the drive list.
list(APPEND KPLATFORM_SOURCES
  filelists/FolderReading.cpp filelists/FolderReading.h
  filelists/DriveListBox.cpp filelists/DriveListBox.h
  filelists/DirListBox.cpp filelists/DirListBox.h
  filelists/FileListBox.cpp filelists/FileListBox.h
  filelists/SystemVolumes.cpp filelists/SystemVolumes.h
)

# The rich-text stand-in: our own RTF reader and writer (QtCore and QtGui only) and the
# document box built on them.
list(APPEND KPLATFORM_SOURCES
  richtext/RichTextFormat.h
  richtext/RtfReader.cpp richtext/RtfReader.h
  richtext/RtfWriter.cpp richtext/RtfWriter.h
  richtext/RichTextBox.cpp richtext/RichTextBox.h
  richtext/RtfClipboard.cpp richtext/RtfClipboard.h
)

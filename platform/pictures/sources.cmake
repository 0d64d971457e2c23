# The picture loader (QtGui only: the natural size from a file's header, a copy decoded
# no larger than it is shown) and the image control that shows a picture.
list(APPEND KPLATFORM_SOURCES
  pictures/PictureLoader.cpp pictures/PictureLoader.h
  pictures/ImageControl.cpp pictures/ImageControl.h
)

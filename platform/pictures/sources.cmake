# The picture loader (QtGui only: the natural size from a file's header, a copy decoded
# no larger than it is shown), the image control that shows a picture, and the thumbnail
# that is picked by a press and the label whose picture fills it.
list(APPEND KPLATFORM_SOURCES
  pictures/PictureLoader.cpp pictures/PictureLoader.h
  pictures/ImageControl.cpp pictures/ImageControl.h
  pictures/StretchedPicture.cpp pictures/StretchedPicture.h
  pictures/ThumbnailImage.cpp pictures/ThumbnailImage.h
)

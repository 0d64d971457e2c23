# The print preview stand-in: the document of pages (QtCore and QtGui only), its PDF
# output, the preview widget and the system's page setup and printer.
list(APPEND KPLATFORM_SOURCES
  printing/PrintDocument.cpp printing/PrintDocument.h
  printing/PdfExport.cpp printing/PdfExport.h
  printing/PrintPreview.cpp printing/PrintPreview.h
  printing/SystemPrintService.cpp printing/SystemPrintService.h
)

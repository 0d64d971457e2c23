include(platform/threed/tests.cmake OPTIONAL)
include(platform/richtext/tests.cmake OPTIONAL)
include(platform/services/tests.cmake OPTIONAL)
include(platform/printing/tests.cmake OPTIONAL)

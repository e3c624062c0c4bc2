# The product's name and version, stated once: in project() of the program's top CMakeLists.txt.
#
# Sets TARVELIN_PRODUCT_NAME, TARVELIN_VERSION (major.minor.patch) and TARVELIN_SHORT_VERSION
# (major.minor, the form the window and the page show). The program's project takes them from its
# project() and generates generated/Product.h for its code (target tarvelin_product); the page's
# project (web/), which has no version of its own, reads them from that same line.
get_filename_component(TARVELIN_PRODUCT_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

if(PROJECT_SOURCE_DIR STREQUAL TARVELIN_PRODUCT_ROOT)
  set(TARVELIN_PRODUCT_NAME "${PROJECT_NAME}")
  set(TARVELIN_VERSION "${PROJECT_VERSION}")
else()
  file(STRINGS "${TARVELIN_PRODUCT_ROOT}/CMakeLists.txt" project_line REGEX "^project\\(")
  if(NOT project_line MATCHES "^project\\(([A-Za-z]+) VERSION ([0-9]+\\.[0-9]+\\.[0-9]+)")
    message(FATAL_ERROR "No project(NAME VERSION x.y.z) in ${TARVELIN_PRODUCT_ROOT}/CMakeLists.txt")
  endif()
  set(TARVELIN_PRODUCT_NAME "${CMAKE_MATCH_1}")
  set(TARVELIN_VERSION "${CMAKE_MATCH_2}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               "${TARVELIN_PRODUCT_ROOT}/CMakeLists.txt")
endif()
string(REGEX MATCH "^[0-9]+\\.[0-9]+" TARVELIN_SHORT_VERSION "${TARVELIN_VERSION}")

if(PROJECT_SOURCE_DIR STREQUAL TARVELIN_PRODUCT_ROOT)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/Product.h.in"
                 "${PROJECT_BINARY_DIR}/generated/Product.h" @ONLY)
  add_library(tarvelin_product INTERFACE)
  target_include_directories(tarvelin_product INTERFACE "${PROJECT_BINARY_DIR}")
endif()

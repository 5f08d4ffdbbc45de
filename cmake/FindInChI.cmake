# Finds the InChI library (Debian: libinchi-dev), which ships no CMake or
# pkg-config files, and defines the imported target InChI::InChI.
#
# Result variables: InChI_FOUND, InChI_INCLUDE_DIR, InChI_LIBRARY.
find_path(InChI_INCLUDE_DIR inchi_api.h)
find_library(InChI_LIBRARY inchi)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(InChI REQUIRED_VARS InChI_LIBRARY InChI_INCLUDE_DIR)

if(InChI_FOUND AND NOT TARGET InChI::InChI)
  add_library(InChI::InChI UNKNOWN IMPORTED)
  # The library uses libm but does not record it: libm goes after it.
  set_target_properties(InChI::InChI PROPERTIES
    IMPORTED_LOCATION "${InChI_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${InChI_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES m)
endif()
mark_as_advanced(InChI_INCLUDE_DIR InChI_LIBRARY)

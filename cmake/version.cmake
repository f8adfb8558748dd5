# The program's version, from the project's, for --version and the packages.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/roomwise_version.h.in
  ${CMAKE_CURRENT_BINARY_DIR}/generated/roomwise_version.h @ONLY)

# Installing Nebbix as a package: the shared library with its soname link, the
# C header, a pkg-config file, a CMake package (find_package(Nebbix), then
# Nebbix::nebbix) and the nebbix command.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS nebbix EXPORT NebbixTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/nebbix.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(nebbix_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Nebbix)
install(EXPORT NebbixTargets NAMESPACE Nebbix:: DESTINATION ${nebbix_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/NebbixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/NebbixConfig.cmake INSTALL_DESTINATION ${nebbix_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/NebbixConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/NebbixConfig.cmake ${PROJECT_BINARY_DIR}/NebbixConfigVersion.cmake
  DESTINATION ${nebbix_cmake_dir})

# The prefix is found from the file's own place, so that --prefix at install time holds.
file(RELATIVE_PATH nebbix_pc_vers_prefixe /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" nebbix_pc_vers_prefixe "${nebbix_pc_vers_prefixe}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/nebbix.pc.in ${PROJECT_BINARY_DIR}/nebbix.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/nebbix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(TARGET nebbix_commande)
  install(TARGETS nebbix_commande RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

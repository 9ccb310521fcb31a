# Installing the pack for other projects: the libraries with their sonames, every public header
# below one include folder, the tools, a CMake package (find_package(Solvane)) and pkg-config
# files. Everything installed is relocatable: the libraries and programs find each other through
# $ORIGIN, the package and pkg-config files find the prefix from where they are.
#
#   vog_install_library(<target> NAME <name> DESCRIPTION <text> [REQUIRES <module>...]
#                       [REQUIRES_PRIVATE <module>...])
#     installs a shared library as Solvane::<name> with the pkg-config module solvane-<name>
#     (REQUIRES are pkg-config modules its headers need, REQUIRES_PRIVATE the ones only its
#     binary needs). The headers are the *.h files of the folders the target gives its users.
#   vog_install_programs(<target>...)  installs programs that find the libraries installed.
#   vog_install_package()              writes the package files; called once, after the targets.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VOG_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/solvane)
set(VOG_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Solvane)
set(VOG_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# The library folder seen from the program folder, for the programs' RPATH and package search.
file(RELATIVE_PATH VOG_INSTALL_LIBDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
# The prefix seen from the pkg-config folder, so that a moved prefix still works.
file(RELATIVE_PATH VOG_PKGCONFIG_TO_PREFIX ${CMAKE_INSTALL_PREFIX}/${VOG_INSTALL_PKGCONFIGDIR} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" VOG_PKGCONFIG_TO_PREFIX "${VOG_PKGCONFIG_TO_PREFIX}")
set(VOG_PKGCONFIG_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/solvane.pc.in)

function(vog_install_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME;DESCRIPTION" "REQUIRES;REQUIRES_PRIVATE")
  if(NOT arg_NAME OR NOT arg_DESCRIPTION)
    message(FATAL_ERROR "vog_install_library: ${target} needs NAME and DESCRIPTION")
  endif()
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
    EXPORT_NAME ${arg_NAME} INSTALL_RPATH "$ORIGIN")
  target_compile_features(${target} INTERFACE cxx_std_20)

  # The include folders the target has in the tree are for the build only; installed, all its
  # headers are in the one include folder.
  get_target_property(folders ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set(interface "")
  foreach(folder IN LISTS folders)
    if(folder MATCHES "^\\$<")
      list(APPEND interface "${folder}")
    else()
      list(APPEND interface "$<BUILD_INTERFACE:${folder}>")
      install(DIRECTORY ${folder}/ DESTINATION ${VOG_INSTALL_INCLUDEDIR} COMPONENT Development
              FILES_MATCHING PATTERN "*.h")
    endif()
  endforeach()
  list(APPEND interface "$<INSTALL_INTERFACE:${VOG_INSTALL_INCLUDEDIR}>")
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${interface}")

  install(TARGETS ${target} EXPORT SolvaneTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development)

  set(PC_NAME solvane-${arg_NAME})
  set(PC_DESCRIPTION "${arg_DESCRIPTION}")
  list(JOIN arg_REQUIRES " " PC_REQUIRES)
  list(JOIN arg_REQUIRES_PRIVATE " " PC_REQUIRES_PRIVATE)
  set(PC_LIBS "-L\${libdir} -l$<TARGET_FILE_BASE_NAME:${target}>")
  set(PC_CFLAGS "-I\${includedir}/solvane")
  vog_install_pkgconfig()
endfunction()

# Writes the pkg-config file PC_NAME.pc from the PC_* variables of the caller.
macro(vog_install_pkgconfig)
  configure_file(${VOG_PKGCONFIG_TEMPLATE} ${PROJECT_BINARY_DIR}/pkgconfig/${PC_NAME}.pc.in @ONLY)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/pkgconfig/${PC_NAME}.pc
       INPUT ${PROJECT_BINARY_DIR}/pkgconfig/${PC_NAME}.pc.in)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${PC_NAME}.pc DESTINATION ${VOG_INSTALL_PKGCONFIGDIR}
          COMPONENT Development)
endmacro()

function(vog_install_programs)
  set_target_properties(${ARGN} PROPERTIES INSTALL_RPATH "$ORIGIN/${VOG_INSTALL_LIBDIR}")
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tools)
endfunction()

function(vog_install_package)
  install(EXPORT SolvaneTargets NAMESPACE Solvane:: DESTINATION ${VOG_INSTALL_CMAKEDIR}
          COMPONENT Development)
  configure_package_config_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/SolvaneConfig.cmake.in
    ${PROJECT_BINARY_DIR}/SolvaneConfig.cmake
    INSTALL_DESTINATION ${VOG_INSTALL_CMAKEDIR}
    PATH_VARS VOG_INSTALL_INCLUDEDIR)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/SolvaneConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  # vog_add_resources comes with the package: the very file the pack's own build uses.
  install(FILES ${PROJECT_BINARY_DIR}/SolvaneConfig.cmake ${PROJECT_BINARY_DIR}/SolvaneConfigVersion.cmake
                ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Resources.cmake
          DESTINATION ${VOG_INSTALL_CMAKEDIR} COMPONENT Development)

  # solvane: what an application uses, the components and the class library under them.
  set(PC_NAME solvane)
  set(PC_DESCRIPTION "The Solvane component pack and the class library it stands on")
  set(PC_REQUIRES solvane-pack)
  set(PC_REQUIRES_PRIVATE "")
  set(PC_LIBS "")
  set(PC_CFLAGS "")
  vog_install_pkgconfig()

  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)
  if(NOT VOG_DEBIAN)  # there the licence is each package's copyright file
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)
  endif()
endfunction()

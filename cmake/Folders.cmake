# One folder, one static library, one test program.
#
# fs_library(NAME target [QT] [LINKS ...])
#   Builds every .cpp of the calling folder (not of its tests/) into a static library.
#   QT turns on Qt's moc; only platform/ui and the window modules pass it.
# fs_tests(NAME target [GUI] [LINKS ...])
#   Builds every .cpp of the folder's tests/ into one GoogleTest program and registers its
#   tests (nothing with BUILD_TESTING off). GUI tests run on the offscreen platform with a main that makes a QApplication.
function(fs_library)
  cmake_parse_arguments(A "QT" "NAME" "LINKS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    # A folder of records only: a header-only library.
    add_library(${A_NAME} INTERFACE)
    target_include_directories(${A_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${A_NAME} INTERFACE ${A_LINKS})
    return()
  endif()
  add_library(${A_NAME} STATIC ${_src} ${_hdr})
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${A_NAME} PUBLIC ${A_LINKS})
  if(A_QT)
    set_target_properties(${A_NAME} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

function(fs_tests)
  cmake_parse_arguments(A "GUI" "NAME" "LINKS" ${ARGN})
  if(NOT BUILD_TESTING)
    return()  # a build of the programs only
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(NOT _src)
    return()  # no tests yet
  endif()
  add_executable(${A_NAME} ${_src} ${_hdr})
  target_link_libraries(${A_NAME} PRIVATE ${A_LINKS} GTest::gtest GTest::gmock)
  target_compile_definitions(${A_NAME} PRIVATE
    FS_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  if(A_GUI)
    set_target_properties(${A_NAME} PROPERTIES AUTOMOC ON)
    target_link_libraries(${A_NAME} PRIVATE platform_ui_testmain)
    gtest_discover_tests(${A_NAME}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      DISCOVERY_TIMEOUT 60)
  else()
    target_link_libraries(${A_NAME} PRIVATE GTest::gtest_main)
    gtest_discover_tests(${A_NAME} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

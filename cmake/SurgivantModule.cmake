# One library per subsystem folder, one executable per test; both stay a few lines each.

# surgivant_module(<name> [DEPENDS <targets>...] [SOURCES <files>...])
# The folder of the calling CMakeLists is the module's public include directory.
function(surgivant_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SOURCES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# surgivant_test(<name> [GUI] [DEPENDS <targets>...] [SOURCES <files>...])
# GUI tests run on the offscreen platform, so they need no display.
function(surgivant_test name)
  cmake_parse_arguments(ARG "GUI" "" "DEPENDS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE test_support Qt6::Test ${ARG_DEPENDS})
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  if(ARG_GUI)
    set_tests_properties(${name} PROPERTIES LABELS gui)
  endif()
endfunction()

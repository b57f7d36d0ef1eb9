# bridge_library(<target> [QT] DEPS <targets...>)
# One library per folder; sources are the folder's .cpp files (subfolders named ui/ are left
# to their own Qt target). DEPS is also the table of what the folder may include, which
# scripts/check_layers reads.
function(bridge_library target)
  cmake_parse_arguments(BL "QT" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${BL_DEPS} Threads::Threads)
  if(BL_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
  # Every object of the library linked against its DEPS alone: a function it calls but only
  # a higher library defines is an undefined reference here, not a surprise at the top.
  add_executable(${target}_link_check ${CMAKE_SOURCE_DIR}/cmake/link_check_main.cpp)
  target_link_libraries(${target}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endfunction()

# g++ 12 under -fsanitize reports -Wmaybe-uninitialized inside libstdc++'s std::regex (the
# sanitizer's instrumentation hides the initialisation from the warning's analysis; the code
# is the system header's, not ours), which -Werror turns into a stopped build. Only in
# sanitizer builds, only for the files that include <regex>, that one warning is left out.
function(bridge_regex_under_sanitizers files)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  foreach(f ${files})
    file(STRINGS ${f} uses_regex REGEX "#include <regex>")
    if(uses_regex)
      set_property(SOURCE ${f} APPEND PROPERTY COMPILE_OPTIONS -Wno-maybe-uninitialized)
    endif()
  endforeach()
endfunction()

# bridge_tests(<folder> DEPS <targets...>)
# Every tests/<folder>/*_test.cpp goes into one executable per label (with tests/support, which
# points BRIDGE_ROOT at a scratch folder so no test touches a real data folder):
#   *_ui_test.cpp -> label ui, *_net_test.cpp -> label net, *_e2e_test.cpp -> label e2e (the whole
#   program driven through its windows and peers), *_readme_test.cpp -> label readme (README's
#   walk-throughs, checked against README's text), the rest -> label unit.
#
# REFERENCE <gtest filter>: the unit tests it names (slow comparisons with a reference
# implementation) carry the label "reference" instead of "unit", so a long run such as the
# sanitizer suite can leave them out with -LE reference.
function(bridge_tests folder)
  cmake_parse_arguments(BT "" "REFERENCE" "DEPS" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fixture.cpp)
  set(unit "")
  set(ui "")
  set(net "")
  set(e2e "")
  set(readme "")
  foreach(f ${all})
    # README's own walk-throughs: `ctest -L readme`.
    if(f MATCHES "_readme_test\\.cpp$")
      list(APPEND readme ${f})
    elseif(f MATCHES "_e2e_test\\.cpp$")
      list(APPEND e2e ${f})
    elseif(f MATCHES "_ui_test\\.cpp$")
      list(APPEND ui ${f})
    elseif(f MATCHES "_net_test\\.cpp$")
      list(APPEND net ${f})
    else()
      list(APPEND unit ${f})
    endif()
  endforeach()
  foreach(label unit ui net e2e readme)
    if(${label})
      set(exe test_${folder}_${label})
      add_executable(${exe} ${${label}} ${helpers} ${CMAKE_SOURCE_DIR}/tests/support/test_root.cpp)
      if(BRIDGE_SANITIZE)
        target_sources(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/sanitizer_options.cpp)
        bridge_regex_under_sanitizers("${${label}}")
        # Qt loads libthai when it first breaks a Thai line; the leak checker's tracer cannot read
        # the thread storage of a library loaded after start and stops the program at its end.
        # Loaded at start, that storage is the program's own.
        if(BRIDGE_LIBTHAI)
          target_link_options(${exe} PRIVATE -Wl,--no-as-needed ${BRIDGE_LIBTHAI} -Wl,--as-needed)
        endif()
      endif()
      target_link_libraries(${exe} PRIVATE ${BT_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
      target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_SOURCE_DIR}/tests/support)
      # Small files the tests read as a director's files would be (tests/fixtures).
      target_compile_definitions(${exe} PRIVATE BRIDGE_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures/")
      set_target_properties(${exe} PROPERTIES AUTOMOC ON)
      if(BT_REFERENCE AND label STREQUAL "unit")
        gtest_discover_tests(${exe} TEST_FILTER "-${BT_REFERENCE}"
          PROPERTIES LABELS unit ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
          DISCOVERY_TIMEOUT 60)
        gtest_discover_tests(${exe} TEST_FILTER "${BT_REFERENCE}"
          PROPERTIES LABELS reference ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
          DISCOVERY_TIMEOUT 60)
      else()
        gtest_discover_tests(${exe}
          PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
          DISCOVERY_TIMEOUT 60)
      endif()
    endif()
  endforeach()
endfunction()
include(GoogleTest)

# Sources that must not build, each for its own reason: in the calling folder's compile_fail/,
# every "name|refusal" of PLANTS is compiled alone and passes only when the compiler refuses it
# with a message matching the refusal; compile_fail/control.cpp (or the CONTROL named), written
# the allowed way, must build. The tests are named <prefix>.ControlBuilds and <prefix>.Refuses_<name>. With QT the
# sources may reach the windows (Qt's headers are found).
function(bridge_compile_fail_tests prefix)
  cmake_parse_arguments(CF "QT" "CONTROL" "PLANTS" ${ARGN})
  if(NOT CF_CONTROL)
    set(CF_CONTROL control)
  endif()
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/compile_fail)
  # An answer that must be used is an error here as in the build, where every warning is one.
  set(command ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Werror=unused-result -I${CMAKE_SOURCE_DIR})
  set(include_dirs ${JSONCPP_INCLUDE_DIRS})
  if(CF_QT)
    foreach(module IN ITEMS Core Gui Widgets PrintSupport Multimedia)
      get_target_property(module_dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
      list(APPEND include_dirs ${module_dirs})
    endforeach()
    list(APPEND command -fPIC)
  endif()
  list(REMOVE_DUPLICATES include_dirs)
  foreach(include_dir IN LISTS include_dirs)
    list(APPEND command -I${include_dir})
  endforeach()
  add_test(NAME ${prefix}.ControlBuilds COMMAND ${command} ${dir}/${CF_CONTROL}.cpp)
  set_tests_properties(${prefix}.ControlBuilds PROPERTIES LABELS unit)
  foreach(planted IN LISTS CF_PLANTS)
    string(REPLACE "|" ";" parts "${planted}")
    list(GET parts 0 name)
    list(GET parts 1 refusal)
    add_test(NAME ${prefix}.Refuses_${name} COMMAND ${command} ${dir}/${name}.cpp)
    set_tests_properties(${prefix}.Refuses_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${refusal}" LABELS unit)
  endforeach()
endfunction()

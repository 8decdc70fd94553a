# almanacco_test: the one way a test is added, whatever kind it is.
#
#   almanacco_test(<name> [QT | X11] LABEL <label> SOURCES <files...> [LIBS <targets...>])
#       A GoogleTest program from an explicit list of files; its cases are
#       registered with ctest one by one, carrying the label, so that groups
#       can be run apart. QT: the program runs a QApplication on the offscreen
#       platform (tests/ui/main_qt.cpp). X11: the program brings its own main and
#       starts its own X server; left out where the XCB library is missing.
#   almanacco_test(<name> LABEL <label> COMMAND <command> [<arg>...])
#       A test that is a command (a script), passed when it exits 0, skipped
#       when it exits 77 (a tool it needs is missing).
#
# A case that GoogleTest skips shows as skipped in ctest's report, not passed.
find_package(GTest REQUIRED)
include(GoogleTest)
find_package(X11 QUIET)

set(almanacco_gtest_saltato "\\[  SKIPPED \\]")

function(almanacco_test nome)
    cmake_parse_arguments(T "QT;X11" "LABEL" "SOURCES;LIBS;COMMAND" ${ARGN})
    if(NOT T_LABEL)
        message(FATAL_ERROR "almanacco_test(${nome}): LABEL is missing")
    endif()
    if(T_COMMAND)
        add_test(NAME ${nome} COMMAND ${T_COMMAND})
        set_tests_properties(${nome} PROPERTIES LABELS ${T_LABEL} SKIP_RETURN_CODE 77)
        return()
    endif()
    if(T_X11 AND NOT X11_xcb_FOUND)
        message(STATUS "${nome} left out: the XCB library was not found")
        return()
    endif()
    add_executable(${nome} ${T_SOURCES})
    set(ambiente)
    if(T_QT)
        target_sources(${nome} PRIVATE ${PROJECT_SOURCE_DIR}/tests/ui/main_qt.cpp)
        target_include_directories(${nome} PRIVATE ${PROJECT_SOURCE_DIR}/tests/ui)
        target_link_libraries(${nome} PRIVATE ${T_LIBS} Qt6::Test GTest::gtest)
        set(ambiente ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    elseif(T_X11)
        target_include_directories(${nome} PRIVATE ${PROJECT_SOURCE_DIR}/tests/ui)
        target_link_libraries(${nome} PRIVATE ${T_LIBS} X11::xcb Qt6::Test GTest::gtest)
    else()
        target_link_libraries(${nome} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    endif()
    gtest_discover_tests(${nome} NO_PRETTY_VALUES PROPERTIES LABELS ${T_LABEL} ${ambiente}
                         SKIP_REGULAR_EXPRESSION ${almanacco_gtest_saltato} DISCOVERY_TIMEOUT 60)
endfunction()

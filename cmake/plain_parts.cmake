# The parts that are plain C++ (no Qt), built alone: the Windows build, made with the MinGW-w64
# toolchain beside this file and tested under Wine (scripts/windows_tests.sh), is such a build.
# Included from the top-level CMakeLists.txt when PLOTARIS_PLAIN_ONLY is on.
#
# What is built: the libraries of PLOTARIS_PLAIN_FOLDERS that a suite links, and every test
# program of PLOTARIS_PLAIN_TEST_FOLDERS, each registered with CTest: the engine, the byte rules
# of the list and settings files, and the file rules with the side of the platform (on Windows
# their own suite, file_access_windows_tests; the POSIX suite is left to POSIX builds by
# tests/lists/CMakeLists.txt). windows/rules uses Qt's core types (QString, QLocale, the code
# page's converters) and the list glue and the windows Qt Widgets, so they need Qt for Windows.
set(PLOTARIS_PLAIN_FOLDERS engine lists)
set(PLOTARIS_PLAIN_TEST_FOLDERS tests/engine tests/lists)

# Where the build's platform is known to differ, each with its reason: left out there, named by
# the verdict and README, until mended.
#   PLOTARIS_PLAIN_LEFT_OUT_<suite>: GoogleTest names or patterns.
if(WIN32)
    # The record holds the bits of glibc's maths functions; MinGW's own differ in the last bits
    # of some values (224 of the 2628 texts) and in the large arguments below.
    set(PLOTARIS_PLAIN_LEFT_OUT_engine_record_tests Record.EveryOutcomeIsReproducedBitForBit)
    # sin(1e20) and tg(1e20): MinGW's sinl and tanl reduce an argument beyond 2^63 by the x87's
    # 66-bit pi, which leaves an error of the order of the result itself.
    set(PLOTARIS_PLAIN_LEFT_OUT_engine_tests LargeArguments/Values.*)
endif()

foreach(folder IN LISTS PLOTARIS_PLAIN_FOLDERS)
    # Only what a suite links is built: a folder's other libraries need not build here.
    add_subdirectory(${folder} EXCLUDE_FROM_ALL)
endforeach()

if(NOT BUILD_TESTING)
    return()
endif()

# GoogleTest from its sources, built for the target: a cross-build finds no library of the build
# machine's. Debian's googletest package puts them here.
set(PLOTARIS_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
if(NOT EXISTS ${PLOTARIS_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's sources are not in ${PLOTARIS_GOOGLETEST_SOURCE} (Debian: googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${PLOTARIS_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
enable_testing()
include(GoogleTest)

# A cross-built test runs through the emulator the project is given (Wine for Windows), when
# CTest lists and runs it, so building needs no emulator.
#   plotaris_test_suite(NAME SOURCES file... LIBRARIES target... [PROPERTIES name value...])
# PROPERTIES are set on every test of the program.
function(plotaris_test_suite name)
    cmake_parse_arguments(PARSE_ARGV 1 SUITE "GUI" "" "SOURCES;LIBRARIES;PROPERTIES")
    if(SUITE_GUI)
        message(FATAL_ERROR "${name} drives windows and cannot be built without Qt")
    endif()
    add_executable(${name} ${SUITE_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${SUITE_LIBRARIES} GTest::gtest GTest::gtest_main)
    set(filter "*")
    if(PLOTARIS_PLAIN_LEFT_OUT_${name})
        list(JOIN PLOTARIS_PLAIN_LEFT_OUT_${name} ":" leftOut)
        set(filter "*-${leftOut}")
        message(STATUS "${name}: left out here: ${leftOut}")
    endif()
    set(properties)
    if(SUITE_PROPERTIES)
        set(properties PROPERTIES ${SUITE_PROPERTIES})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
        TEST_FILTER ${filter} ${properties})
endfunction()

foreach(folder IN LISTS PLOTARIS_PLAIN_TEST_FOLDERS)
    add_subdirectory(${folder})
endforeach()

# canzo_add_test_suites(<target> [LOCKED <regex>] [DISPLAY <regex>] [SHORT <regex>] [SECRETS <regex>] [SERIAL
# <regex>] [SPLIT <regex>] [SHARED <regex>] [LABELS <label>]): registers one CTest test per GoogleTest suite of
# <target>. Suites whose names match LOCKED share one resource lock and so never run side by side; suites
# matching DISPLAY run on a virtual X server of their own with a window manager (scripts/xserver.sh), so that
# no other test's window takes their keys or leaves anything behind on it; suites matching SHORT
# fail after 120 seconds (they read hostile input that must not hang); suites matching SECRETS run on a D-Bus
# session of their own with an unlocked throw-away keyring (scripts/secretsession.sh); suites matching SERIAL
# run alone (they measure sound in real time, which a loaded machine delays); every suite gets the CTest label
# when one is given. Each test process runs every test of its suite, so start-up is paid once per suite; but
# each test of a suite matching SPLIT is an entry of its own (named Suite.Test), and a test matching SHARED
# (Suite.Test) is CANZO_TEST_SHARES entries (Suite.Test/1 ...), each of which checks its share of the test's
# cases (CvTest::testShare), so that ctest runs the parts of a long suite side by side. Every entry ends after
# CANZO_TEST_SECONDS, naming the test it waited for. The list is taken when CTest starts, from the built
# program; a program that is missing or cannot list its tests gives one failing test instead of none. Every
# test runs in a home and a temporary folder of its own (scripts/testenv.sh).
function(canzo_add_test_suites target)
  cmake_parse_arguments(ARG "" "LOCKED;DISPLAY;SHORT;SECRETS;SERIAL;SPLIT;SHARED;LABELS" "" ${ARGN})
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${ctest_file}" CONTENT
"set(_exe \"$<TARGET_FILE:${target}>\")
set(_settings \"${ctest_file}\")
set(_list \"${CMAKE_CURRENT_BINARY_DIR}/${target}_suitelist.cmake\")
set(_dir \"${CMAKE_CURRENT_BINARY_DIR}\")
set(_locked \"${ARG_LOCKED}\")
set(_display \"${ARG_DISPLAY}\")
set(_x_server \"${CMAKE_SOURCE_DIR}/scripts/xserver.sh\")
set(_short \"${ARG_SHORT}\")
set(_secrets \"${ARG_SECRETS}\")
set(_serial \"${ARG_SERIAL}\")
set(_split \"${ARG_SPLIT}\")
set(_shared \"${ARG_SHARED}\")
set(_shares ${CANZO_TEST_SHARES})
set(_entry_seconds ${CANZO_TEST_SECONDS})
set(_secret_session \"${CMAKE_SOURCE_DIR}/scripts/secretsession.sh\")
set(_test_env \"${CANZO_TEST_ENV_SCRIPT}\")
set(_labels \"${ARG_LABELS}\")
set(CANZO_GTEST_SUITES_SCRIPT \"${CANZO_GTEST_SUITES_SCRIPT}\")
include(\"${CANZO_GTEST_SUITES_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${ctest_file}")
endfunction()

# canzo_add_test(<name> <seconds> <command> [<argument>...]): a CTest test that runs the command in a home and
# a temporary folder of its own (scripts/testenv.sh) and fails, saying so, when it has not ended after the
# seconds; CTest's own limit, a minute later, is the last resort. These entries walk whole folders and take
# minutes: where CTest knows no times yet (a fresh build, as on CI) they start before the short ones, after
# the locked chain, instead of running last with the other jobs idle.
function(canzo_add_test name seconds)
  add_test(NAME ${name} COMMAND bash ${CANZO_TEST_ENV_SCRIPT} --seconds ${seconds} ${ARGN})
  math(EXPR backstop "${seconds} + 60")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${backstop} COST 500)
endfunction()

set(CANZO_GTEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/GTestSuitesList.cmake")
set(CANZO_TEST_ENV_SCRIPT "${CMAKE_SOURCE_DIR}/scripts/testenv.sh")
# how long an entry may run, well inside the hour and a half a CI run has for the build and every test
set(CANZO_TEST_SECONDS 900)
# the parts a shared test is run in
set(CANZO_TEST_SHARES 4)

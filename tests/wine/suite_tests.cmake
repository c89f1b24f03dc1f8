# Run by ctest before the tests (a TEST_INCLUDE_FILE): makes one test of each
# test suite of a Windows test program, which runs that suite's cases in one
# process, for machines where every Wine start is expensive (the emulated one).
# The program is listed once, under the emulator, and again only when rebuilt.
# Set by the include file: program, emulator (a list), prefix, properties (a
# list of name-value pairs), listing (the file kept here).
if(NOT EXISTS "${listing}" OR "${program}" IS_NEWER_THAN "${listing}")
  execute_process(COMMAND ${emulator} "${program}" --gtest_list_tests
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 3600)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} could not list its tests (status ${status}):\n${output}${errors}")
  endif()
  string(REPLACE "\r" "" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(suites "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  endforeach()
  set(text "")
  foreach(suite IN LISTS suites)
    # Each case keeps the time it would have alone (110 s, scaled by wine-run.sh).
    math(EXPR limit "110 * ${count_${suite}}")
    string(APPEND text "add_test([==[${prefix}${suite}]==] ${emulator} [==[${program}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${prefix}${suite}]==] PROPERTIES ${properties} ENVIRONMENT QV_WINE_RUN_LIMIT=${limit})\n")
  endforeach()
  file(WRITE "${listing}" "${text}")
endif()
include("${listing}")

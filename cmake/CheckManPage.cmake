# Renders the manual page as man shows it and fails on a warning or on a
# word run together from several (a macro such as .BR that alternates its
# arguments without blanks, given words meant to stand apart): no word of
# the page is longer than 24 letters.
# Run as: cmake -DPAGE=<file.1> -P CheckManPage.cmake
cmake_minimum_required(VERSION 3.25)

find_program(MAN man)
if(NOT MAN)
  message(STATUS "No man program here: the manual page is not rendered")
  return()
endif()
set(ENV{MANWIDTH} 2000)  # one paragraph a line: no word hyphenated at a line end
execute_process(COMMAND ${MAN} --warnings -l ${PAGE}
                OUTPUT_VARIABLE page ERROR_VARIABLE warnings RESULT_VARIABLE failed)
if(failed OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man cannot render ${PAGE} cleanly (${failed}):\n${warnings}")
endif()
string(REGEX MATCHALL "[A-Za-z]+" words "${page}")
set(long "")
foreach(word IN LISTS words)
  string(LENGTH "${word}" length)
  if(length GREATER 24)
    list(APPEND long "${word}")
  endif()
endforeach()
if(long)
  list(JOIN long "\n" shown)
  message(FATAL_ERROR "Words run together in ${PAGE}:\n${shown}")
endif()
message(STATUS "The manual page renders cleanly")

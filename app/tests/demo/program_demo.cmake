# The program as a new user runs it through scripts/run.sh: the demo unit made by mkdataset --demo, the program
# folder made by mkdataset --program-files plus the program's cursor rules (nothing is written beside the built
# program), offscreen, --grab.
set(work "${WORK_DIR}/program_demo")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/program")
execute_process(COMMAND "${MKDATASET}" --program-files "${work}/program" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkdataset --program-files failed: ${rc}")
endif()
file(COPY "${RULE_SCRIPT}" DESTINATION "${work}/program")
execute_process(COMMAND "${MKDATASET}" "${work}/demo" --demo RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkdataset --demo failed: ${rc}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "LHP_PROGRAM_DIR=${work}/program"
          "${LHP}" --data "${work}/demo/ZDROJ" --grab "${work}/window.png"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lhp ended with ${rc}\n${out}\n${err}")
endif()
if(NOT EXISTS "${work}/window.png")
  message(FATAL_ERROR "no picture of the window")
endif()
# The PNG header: width and height, big-endian, at bytes 16 and 20.
file(READ "${work}/window.png" head LIMIT 24 HEX)
string(SUBSTRING "${head}" 32 8 w)
string(SUBSTRING "${head}" 40 8 h)
math(EXPR width "0x${w}")
math(EXPR height "0x${h}")
if(NOT width EQUAL 735 OR NOT height EQUAL 520)
  message(FATAL_ERROR "window picture is ${width} x ${height}, not 735 x 520")
endif()
# A display that does not answer: the program's own message and exit code 1 (not Qt's abort).
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=QT_QPA_PLATFORM --unset=WAYLAND_DISPLAY DISPLAY=:97
          "LHP_PROGRAM_DIR=${work}/program" "${LHP}" --data "${work}/demo/ZDROJ"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "lhp on a display that does not answer ended with ${rc}, not 1\n${out}\n${err}")
endif()
string(FIND "${err}" "Program potřebuje grafický displej" said)
if(said EQUAL -1)
  message(FATAL_ERROR "lhp on a display that does not answer did not say so:\n${err}")
endif()
# Offscreen a start that cannot open the data says why on standard error and ends with exit code 1: no message box
# waits for an answer nobody can give.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "LHP_PROGRAM_DIR=${work}/program"
          "${LHP}" --data "${work}/missing/ZDROJ" --grab "${work}/missing.png"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "lhp offscreen on a missing data folder ended with ${rc}, not 1\n${out}\n${err}")
endif()
string(FIND "${err}" "neexistuje" said)
if(said EQUAL -1)
  message(FATAL_ERROR "lhp offscreen on a missing data folder did not say why:\n${err}")
endif()
if(EXISTS "${work}/missing.png" OR EXISTS "${work}/missing")
  message(FATAL_ERROR "a start on a missing data folder made files")
endif()
# Offscreen without --data nobody could choose the folder in the folder dialog: the program says so and ends.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "LHP_PROGRAM_DIR=${work}/program" "${LHP}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "lhp offscreen without --data ended with ${rc}, not 1\n${out}\n${err}")
endif()
string(FIND "${err}" "volbou --data" said)
if(said EQUAL -1)
  message(FATAL_ERROR "lhp offscreen without --data did not say what it needs:\n${err}")
endif()

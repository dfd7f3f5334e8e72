cmake_policy(SET CMP0007 NEW)
# mkdataset as a planner calls it for each kind of data: the kinds the program only reads are given the demo unit
# when neither --demo nor --large is named, --demo works with each of them, and --help says so.
set(work "${WORK_DIR}/mkdataset_kinds")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
execute_process(COMMAND "${MKDATASET}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkdataset --help ended with ${rc}")
endif()
string(FIND "${out}" "without --large the demo unit is made" said)
if(said EQUAL -1)
  message(FATAL_ERROR "mkdataset --help does not say which unit a read-only kind gets:\n${out}")
endif()
# Arguments, then a file the demo unit in that kind holds and a text in it.
set(cases
  "older|--older-layout|ZDROJ/ODDELENI.DB|"
  "older_demo|--demo,--older-layout|ZDROJ/ODDELENI.DB|"
  "fst|--fst=98|ISHUL/PP.FST|Smrkov"
  "fst_demo|--demo,--fst=2000|ISHUL/PP.FST|Smrkov"
  "lhp160|--lhp160|LHP160/1.01V|SM"
  "lhp160_demo|--demo,--lhp160|LHP160/1.01V|SM")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 args)
  list(GET parts 2 file)
  list(LENGTH parts n)
  set(text "")
  if(n GREATER 3)
    list(GET parts 3 text)
  endif()
  string(REPLACE "," ";" args "${args}")
  execute_process(COMMAND "${MKDATASET}" "${work}/${name}" ${args} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "mkdataset ${args} ended with ${rc}: ${err}")
  endif()
  # The demo unit comes with its map's area table, which an empty unit has not.
  if(NOT EXISTS "${work}/${name}/${file}" OR NOT EXISTS "${work}/${name}/GIS/P0110.dbf")
    message(FATAL_ERROR "mkdataset ${args} made no demo unit in ${name}")
  endif()
  if(text)
    file(READ "${work}/${name}/${file}" content)
    string(FIND "${content}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}/${file} holds no \"${text}\"")
    endif()
  endif()
endforeach()

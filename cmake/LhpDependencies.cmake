# Every external library the project links, found in one place.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Sql Test PrintSupport)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PXLIB REQUIRED IMPORTED_TARGET pxlib)
pkg_check_modules(SHAPELIB REQUIRED IMPORTED_TARGET shapelib)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(GIF REQUIRED)
find_package(JPEG REQUIRED)

find_library(QSCINTILLA_LIBRARY NAMES qscintilla2_qt6 REQUIRED)
find_path(QSCINTILLA_INCLUDE_DIR Qsci/qsciscintilla.h
  HINTS ${Qt6Core_INCLUDE_DIRS} /usr/include/x86_64-linux-gnu/qt6 /usr/include/qt6
  REQUIRED)
add_library(qscintilla2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(qscintilla2 INTERFACE ${QSCINTILLA_LIBRARY} Qt6::Widgets Qt6::PrintSupport)
target_include_directories(qscintilla2 INTERFACE ${QSCINTILLA_INCLUDE_DIR})

# Also outside test builds: the testsupport library (test doubles) links gtest.
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
# SQLite is only a benchmark peer (the condition benchmark).
find_package(SQLite3 QUIET)
# Lua 5.4 likewise (the line-command benchmark).
pkg_check_modules(LUA QUIET IMPORTED_TARGET lua5.4)

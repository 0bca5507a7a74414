# The fuzz targets and what each one compiles besides fuzz/<target>.cpp: the parser sources of
# the host and the platform layer are compiled in directly, so that no target needs a display
# (only the driver's command parser needs Qt Core, for its JSON strings). Every target links the core. Shared by the libFuzzer build (fuzz/) and the corpus
# replay tests (tests/fuzz/).
set(DRILLBOOK_FUZZ_TARGETS rules_script setting_values settings_file driver_command
  panel_script lesson_startup)
set(DRILLBOOK_FUZZ_SOURCES_rules_script lessonfolder/LessonFileReaders.cpp)
set(DRILLBOOK_FUZZ_SOURCES_setting_values)
set(DRILLBOOK_FUZZ_SOURCES_settings_file lessonfolder/LessonFileReaders.cpp)
set(DRILLBOOK_FUZZ_SOURCES_driver_command host/DriverCommandParser.cpp host/JsonText.cpp)
# The tool on the inert controls and manager (fakes/).
file(GLOB DRILLBOOK_FUZZ_SOURCES_lesson_startup RELATIVE ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/fakes/*.cpp)
list(APPEND DRILLBOOK_FUZZ_SOURCES_lesson_startup lessonfolder/LessonFileReaders.cpp)
set(DRILLBOOK_FUZZ_SOURCES_panel_script platform/qt/PanelScript.cpp platform/qt/SafePath.cpp)

# Adds executable `name` built from fuzz/<target>.cpp, the target's parser sources and `extra`.
function(drillbook_add_fuzz_executable name target)
  set(sources ${PROJECT_SOURCE_DIR}/fuzz/${target}.cpp)
  foreach(source ${DRILLBOOK_FUZZ_SOURCES_${target}})
    list(APPEND sources ${PROJECT_SOURCE_DIR}/${source})
  endforeach()
  add_executable(${name} ${sources} ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE drillbook_core)
  # The driver's JSON strings are read by Qt.
  if(target STREQUAL "driver_command")
    find_package(Qt6 REQUIRED COMPONENTS Core)
    target_link_libraries(${name} PRIVATE Qt6::Core)
  endif()
endfunction()

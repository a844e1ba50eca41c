# add_program(name SOURCE file LIBS lib...)
# Builds one console program into ${CMAKE_BINARY_DIR}/bin/<name> and records it in CONSOLE_PROGRAMS.
set_property(GLOBAL PROPERTY CONSOLE_PROGRAMS "")

function(add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE" "LIBS")
  add_executable(${name} ${arg_SOURCE})
  target_compile_features(${name} PRIVATE cxx_std_20)
  set_target_properties(${name} PROPERTIES
    CXX_EXTENSIONS OFF
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  set_property(GLOBAL APPEND PROPERTY CONSOLE_PROGRAMS ${name})
endfunction()

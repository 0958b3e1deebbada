# The program's Traditional texts come from one table, translations/texts.tsv, which
# translations/texts.py turns into what each part reads. Made when the build is configured, and
# again whenever the table or the script changes.
find_program(SHOP_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# shop_texts(KIND ARGUMENT...): runs texts.py KIND ARGUMENT... (see texts.py); a file the kind
# fills in is named with INPUT FILE, before the other arguments.
function(shop_texts kind)
  cmake_parse_arguments(PARSE_ARGV 1 texts "" INPUT "")
  set(script ${PROJECT_SOURCE_DIR}/translations/texts.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/translations/texts.tsv ${script} ${texts_INPUT})
  execute_process(COMMAND ${SHOP_PYTHON} ${script} ${kind} ${texts_INPUT} ${texts_UNPARSED_ARGUMENTS}
    RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "translations/texts.py ${kind}: ${error}")
  endif()
endfunction()

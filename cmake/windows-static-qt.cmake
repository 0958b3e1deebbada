# Cross-building for Windows against the static Qt that script/build-windows-qt builds once into
# the user's cache: Qt's own toolchain file, over MinGW-w64's. Neither the source folder nor the
# Qt's folder reaches the program's bytes.
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../script/build-windows-qt --cached
  OUTPUT_VARIABLE qt_prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "There is no static Qt for Windows in the cache yet: script/build-windows-qt "
                      "builds it once, in about 40 minutes on two cores")
endif()
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
# Mapped by the project (SHOP_MAPPED_FOLDERS), which passes each as one argument whatever its characters.
set(SHOP_MAPPED_FOLDERS "${source_dir}/=" "${qt_prefix}/=qt/")
set(QT_CHAINLOAD_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
include(${qt_prefix}/lib/cmake/Qt6/qt.toolchain.cmake)

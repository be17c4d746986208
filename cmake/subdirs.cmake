# Adds every immediate subfolder of the current source folder that has a CMakeLists.txt,
# so that each area of tests/, bench/ and fuzz/ can grow on its own.
macro(vorn_add_all_subdirectories)
  file(GLOB _vorn_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _vorn_children)
  foreach(_child ${_vorn_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()

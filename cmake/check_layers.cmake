# Fails when a file of a layered folder includes a header of a folder whose
# layer is not below its own. Run by the build before anything compiles:
#   cmake -DSOURCE_DIR=... -DLAYERS="base;numbers;..." -DSTAMP=... -P check_layers.cmake
# LAYERS lists the layers bottom up; folders of one layer are joined by "+"
# (app+cli) and may not include each other. A folder may always include
# its own headers.
cmake_minimum_required(VERSION 3.21)

set(rank 0)
set(folders)
foreach(layer IN LISTS LAYERS)
  string(REPLACE "+" ";" members "${layer}")
  foreach(folder IN LISTS members)
    set(rank_of_${folder} ${rank})
    list(APPEND folders ${folder})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

set(faults)
foreach(folder IN LISTS folders)
  file(GLOB files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" included "${line}")
      if(included STREQUAL folder)
        continue()
      endif()
      file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
      if(NOT DEFINED rank_of_${included})
        list(APPEND faults "${where} includes a header of ${included}/, which is no layer of the product")
      elseif(NOT rank_of_${included} LESS rank_of_${folder})
        list(APPEND faults "${where} (layer of ${folder}/) includes a header of ${included}/, not a lower layer")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layering check failed (layers bottom up: ${LAYERS}):\n  ${text}")
endif()
file(TOUCH ${STAMP})

# Writes salon.sizes.json into OUT: the byte size of each file the page downloads, so
# its progress bar knows the whole even when a server sends them compressed (and the
# lengths it gives are the compressed ones).
#   cmake -DOUT=folder -P WriteSizes.cmake
set(parts)
foreach(name salon.js salon.wasm salon.data.js salon.data)
  if(NOT EXISTS "${OUT}/${name}")
    message(FATAL_ERROR "No ${OUT}/${name} to measure")
  endif()
  file(SIZE "${OUT}/${name}" size)
  list(APPEND parts "\"${name}\": ${size}")
endforeach()
list(JOIN parts ", " body)
file(WRITE "${OUT}/salon.sizes.json.tmp" "{${body}}\n")
file(RENAME "${OUT}/salon.sizes.json.tmp" "${OUT}/salon.sizes.json")

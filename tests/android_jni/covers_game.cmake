# Fails when the game's libraries call a member of the Android classes that the phone's
# back-end (platform_android_jni) does not define: the phone's build would not link.
# The desktop build never links the two together, so nothing else would notice.
#   -DNM=... -DJNI_LIB=... -DGAME_LIBS=a.a|b.a|...
string(REPLACE "|" ";" game_libs "${GAME_LIBS}")
execute_process(COMMAND ${NM} -C --undefined-only ${game_libs} OUTPUT_VARIABLE undefined RESULT_VARIABLE rc1)
execute_process(COMMAND ${NM} -C --defined-only ${JNI_LIB} OUTPUT_VARIABLE defined RESULT_VARIABLE rc2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "nm failed on the libraries")
endif()

function(android_symbols text pattern out)
  string(REGEX MATCHALL "${pattern} android::[^\n]*" found "${text}")
  list(TRANSFORM found REPLACE "^${pattern} " "")
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
android_symbols("${undefined}" " U" needed)
android_symbols("${defined}" " [TWV]" provided)

if(NOT needed)
  message(FATAL_ERROR "the game's libraries call none of the Android classes: is the list of libraries right?")
endif()
set(missing ${needed})
if(provided)
  list(REMOVE_ITEM missing ${provided})
endif()
if(missing)
  list(JOIN missing "\n  " lines)
  message(FATAL_ERROR "the phone's Android classes lack what the game calls:\n  ${lines}")
endif()
list(LENGTH needed n)
message(STATUS "the phone's back-end defines all ${n} members of the Android classes that the game calls")

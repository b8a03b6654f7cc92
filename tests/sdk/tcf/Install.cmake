# Installs the IAB Tech Lab's TC string decoder into the build folder for tcf_test, as
# package-lock.json pins it (version and sha512), with `npm ci` from the npm registry.
# Install scripts stay off: nothing downloaded runs at install time. Without npm, or
# when the install fails (no network), the build goes on with a warning and tries again
# next time; the decoder's test then says how to install it.
#   cmake -DSOURCE=<tests/sdk/tcf> -DDEST=<build folder> -DNPM=<npm or empty> -P Install.cmake
foreach(file package.json package-lock.json)
  configure_file("${SOURCE}/${file}" "${DEST}/${file}" COPYONLY)
endforeach()
if(NOT NPM)
  message(WARNING "npm was not found, so the consent tests' TC string decoder is not installed into ${DEST}: "
                  "install npm (bash scripts/install-deps.sh does) and build again")
  return()
endif()
execute_process(COMMAND "${NPM}" ci --ignore-scripts --no-audit --no-fund --loglevel=error
                WORKING_DIRECTORY "${DEST}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(WARNING "npm ci of the consent tests' TC string decoder failed (${result}) in ${DEST}; "
                  "the next build tries again")
  file(REMOVE "${DEST}/node_modules/.package-lock.json")
endif()

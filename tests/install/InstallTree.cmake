cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh prefix and checks that the tree is usable:
#   cmake -DBUILD=DIR -DPREFIX=DIR -DBINDIR=bin -DDATADIR=share -P InstallTree.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected
  "${BINDIR}/tintwave"
  "${BINDIR}/tintwave-cli"
  "${BINDIR}/pngtool"
  "${DATADIR}/applications/tintwave.desktop")
foreach(size 16 32 48 256)
  list(APPEND expected "${DATADIR}/icons/hicolor/${size}x${size}/apps/tintwave.png")
endforeach()
foreach(path IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "missing from the installed tree: ${path}")
  endif()
endforeach()

# The entry must name the installed program and icon, or menus show nothing that starts.
file(STRINGS "${PREFIX}/${DATADIR}/applications/tintwave.desktop" entry)
foreach(line "Exec=tintwave" "Icon=tintwave")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()

# The installed command line program runs from its new place.
execute_process(COMMAND "${PREFIX}/${BINDIR}/tintwave-cli" --no-line-break Hi
                OUTPUT_VARIABLE markup RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT markup MATCHES "<FONT COLOR=\"#FF0000\">H</FONT>")
  message(FATAL_ERROR "installed tintwave-cli did not write markup (${status}): ${markup}")
endif()

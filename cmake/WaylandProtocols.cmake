# Wayland protocol code, generated from a protocol's XML by the system's wayland-scanner.

# mv_wayland_protocols(ATARGET KINDS <kind>... XML <protocol.xml>...): the object library ATARGET
# of the files of each kind (client-header, server-header, private-code) for each protocol, in
# the protocols/ folder of the calling folder's build tree, named as wayland-scanner's users
# include them (<name>-client-protocol.h, <name>-server-protocol.h, <name>-protocol.c); that
# folder is on its users' include path. The caller enables C, which CMake allows only at folder
# scope, and links the client or the server library.
function(mv_wayland_protocols ATARGET)
  cmake_parse_arguments(PARSE_ARGV 1 Arg "" "" "KINDS;XML")
  if(NOT MV_WAYLAND_SCANNER)
    find_package(PkgConfig REQUIRED)
    pkg_get_variable(Scanner wayland-scanner wayland_scanner)
    if(NOT Scanner)
      message(FATAL_ERROR "wayland-scanner not found (scripts/bootstrap installs it)")
    endif()
    set(MV_WAYLAND_SCANNER ${Scanner} CACHE INTERNAL "wayland-scanner")
  endif()
  set(Dir ${CMAKE_CURRENT_BINARY_DIR}/protocols)
  file(MAKE_DIRECTORY ${Dir})
  set(Sources)
  foreach(Xml ${Arg_XML})
    get_filename_component(Name ${Xml} NAME_WE)
    set(Outputs)
    set(Commands)
    foreach(Kind ${Arg_KINDS})
      if(Kind STREQUAL client-header)
        set(File ${Dir}/${Name}-client-protocol.h)
      elseif(Kind STREQUAL server-header)
        set(File ${Dir}/${Name}-server-protocol.h)
      elseif(Kind STREQUAL private-code)
        set(File ${Dir}/${Name}-protocol.c)
      else()
        message(FATAL_ERROR "mv_wayland_protocols: no kind ${Kind}")
      endif()
      list(APPEND Outputs ${File})
      list(APPEND Commands COMMAND ${MV_WAYLAND_SCANNER} ${Kind} ${Xml} ${File})
    endforeach()
    add_custom_command(OUTPUT ${Outputs} ${Commands} DEPENDS ${Xml} VERBATIM)
    list(APPEND Sources ${Outputs})
  endforeach()
  add_library(${ATARGET} OBJECT ${Sources})
  target_include_directories(${ATARGET} PUBLIC ${Dir})
endfunction()

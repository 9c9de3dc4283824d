# Run by CPack on the package's staged files, before the package is made: the programs move from
# usr/bin to usr/games, where Debian keeps games.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
if(NOT programs)
  message(FATAL_ERROR "GamesFolder.cmake: no programs in ${CPACK_TEMPORARY_DIRECTORY}/usr/bin")
endif()
file(MAKE_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}/usr/games")
foreach(program ${programs})
  get_filename_component(name ${program} NAME)
  file(RENAME ${program} "${CPACK_TEMPORARY_DIRECTORY}/usr/games/${name}")
endforeach()
file(REMOVE_RECURSE "${CPACK_TEMPORARY_DIRECTORY}/usr/bin")

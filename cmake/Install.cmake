# What `cmake --install` puts where, in the standard folders of GNUInstallDirs:
# the executables, the sample list, the man pages (compressed as Debian ships
# them), the desktop entry with its icons, the AppStream metadata, and the
# copyright and changelog the Debian package carries.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(KESTREL_INSTALLED_PROGRAMS
  kestrel-headless kestrel-check kestrel-route kestrel-chart kestrel-export kestrel-import
  kestrel-heard)
if(KESTREL_WINDOW)
  list(PREPEND KESTREL_INSTALLED_PROGRAMS kestrel)
endif()
install(TARGETS ${KESTREL_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/sample/digimap.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrel)

# Every hand-written page of docs/man, and the Debian changelog, gzip -9n:
# the best compression and no name or time stamp, so that the same page
# gives the same bytes on every build.
find_program(GZIP_PROGRAM gzip REQUIRED)
file(GLOB KESTREL_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1)
set(KESTREL_COMPRESSED)
foreach(source ${KESTREL_MAN_PAGES} ${CMAKE_SOURCE_DIR}/desktop/changelog)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
    COMMAND ${GZIP_PROGRAM} -9n -c ${source} > ${compressed}
    DEPENDS ${source} VERBATIM)
  list(APPEND KESTREL_COMPRESSED ${compressed})
  if(name MATCHES "\\.1$")
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
add_custom_target(kestrel_compressed_docs ALL DEPENDS ${KESTREL_COMPRESSED})

install(FILES ${CMAKE_SOURCE_DIR}/desktop/kestrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/kestrel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/desktop/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/kestrel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/compressed/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
  RENAME changelog.Debian.gz)
